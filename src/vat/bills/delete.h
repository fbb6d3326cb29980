#pragma once
// Deleting stored VAT sale bills, without windows: one bill (`delinv`), a run of
// numbers one bill at a time (`delmul`) and a range in bulk (`bulkdel`). Every
// bill goes through the delete of the VAT sale posting (invpost1 in mode 3),
// which removes header, lines, voucher legs and headers, stock rows and challan
// marks as one whole posting and recomputes the balances and stock it touched;
// a multi-tax bill is stored in the same rows, so the same delete serves it.
// Refusals are messages through `msg` and leave the tables untouched; a failure
// of the posting propagates with its message.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gst/sales/bill_changes.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

inline constexpr const char* period_locked_msg = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* invalid_range_msg = "Invalid Invoice Range ";

// The delete posting of the VAT sale bill: invpost1 in mode 3 on the bill given.
gst::post_fn delete_posting(table::session& s, runtime::context& ctx,
                            table::filesystem& fs = table::disk());

// Whether the sale lock refuses the bill of `header` (its date inside the first
// "SV" row of `lock`): the alert shown, false.
bool delete_allowed(table::session& s, runtime::messages& msg, const table::row& header);

// Where the single delete was started (`delchoice`).
enum class delete_from { bill_form = 1, sale_list = 2 };

// `delinv`: the right, the sale lock, the question, then the bill of kind, series
// and number (the bill form: the bill billmst stands on; the list: the row's
// number) deleted. billmst is then limited to the kind (and the series with
// printset.mul_sr "Y") and stands on the bill numbered one less, else on the
// first one. The number it stands on (0: none left), or nullopt when nothing
// was deleted (billmst not moved). From the bill form, the posting refuses a bill
// that is no longer the one the form `shown`.
std::optional<long> delinv(table::session& s, runtime::context& ctx, runtime::messages& msg,
                           delete_from from, std::string_view kind, std::string_view series,
                           long num, const gst::post_fn& post, const ledger::shown_row& shown = {});

// `delmul`'s run: the bills `from` to `to`, each passing delinv's right and lock
// checks, one question before the run; a missing or refused bill stops it.
gst::range_outcome delete_run(table::session& s, runtime::context& ctx, runtime::messages& msg,
                              std::string_view kind, std::string_view series, long from,
                              long to, const gst::post_fn& post);

// `bulkdel`'s deletion of every bill of kind and series numbered `from` to `to`
// (whatever its date, party or cash/credit), each through the delete posting;
// without `with_stock` the bills' stock rows and the item totals stay. Each bill
// is whole or gone whatever stops the run. The balances and stock of the codes
// the bills touch are recomputed once, after the last bill (ledger::totals_later:
// a run stopped midway has them recomputed too). The number of bills deleted.
struct bulk_request {
  std::string kind, series;
  long from = 0, to = 0;
  bool with_stock = true;
};
int bulk_delete(table::session& s, runtime::context& ctx, const bulk_request& r,
                table::filesystem& fs = table::disk());

// The heading of the bulk form by kind ("VAT INVOICE", ...; blank for another).
std::string bulk_heading(std::string_view kind);

}  // namespace vemo::vat
