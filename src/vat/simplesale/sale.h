#pragma once
// The simple tax-free sale bill (`sale`): bills of kind "R" with sale type "RTF"
// in billmst/billdata, numbered with the retail invoices of the VAT bill form,
// each posted as one "SL" voucher of two to four legs (party, sale, cartage,
// round-off) through the one document posting. No series, no tax, no stock rows
// of its own; a retail invoice changed or deleted here loses its stock rows too.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/sales/bill.h"
#include "gst/sales/sale_posting.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::simplesale {

inline constexpr const char* sale_type = "RTF";
inline constexpr const char* sale_type_missing = "Sale Type RTF Not Found";
inline constexpr const char* no_elimination = "You Are Not Authorised to Elimiate This Bill";
inline constexpr const char* no_right = "You Are Not Authorised to Use This Command";
inline constexpr const char* not_found = "Invoice Not Found";

// The figures of the lines on screen and the cartage.
struct figures {
  base::decimal qty;      // sum of the quantities
  base::decimal goods;    // sum of the amounts, not rounded
  base::decimal cartage;  // as typed
  base::decimal net;      // goods rounded to whole rupees, plus cartage
  base::decimal ro;       // net less (goods + cartage)
};
figures figures_of(table::area& lines, const base::decimal& cartage);

// The header values the form takes (the rest of a modified bill's row stays).
struct entry {
  int mode = 1;       // 1 adding, 2 modifying
  table::row stored;  // the modified bill's billmst row (upper-case names)
  // That row as the form showed it: a modify (or its removal) is refused when the
  // stored row is no longer these bytes.
  ledger::shown_row shown;
  long num = 0;
  base::date date;
  std::string ccode, pty, bc = "B", vehicle;
  base::decimal lastbal, cartage;
};

enum class saved { bill, nothing, removed };

// billmst in bill-number order, limited to the kind; the row stays.
table::area& bills(table::session& s, std::string_view kind);
// Refills `lines` (tmpsale) with the lines of bill `num`, each item name taken
// afresh from the item master and oldcd its code; the cursor on its first line.
void load_lines(table::session& s, std::string_view kind, long num, table::area& lines);
// The party name a bill shows: the account's name, the bill's own for the cash
// account, empty when the account is missing.
std::string party_name(table::session& s, const runtime::context& ctx, const table::row& head);

// The number Add proposes: the kind's highest + 1, retail invoices included.
long next_number(table::session& s, std::string_view kind);
// Whether the kind already has bill `num` (empty series).
bool bill_exists(table::session& s, std::string_view kind, long num);

// Saves the bill of `e` with the lines of `lines` (tmpsale). A total quantity of 0
// saves nothing when adding and removes the stored bill when modifying (refused
// without the delete right). Refused with base::failure, nothing written: the
// sale type "RTF" missing, a leg without an account, a voucher that does not
// balance, a failed write. On success billmst stands on the saved bill and
// `e.num` is the number it took (the kind's highest + 1 when the typed one was
// taken meanwhile).
saved save(table::session& s, runtime::context& ctx, std::string_view kind, entry& e,
           table::area& lines, table::filesystem& fs = table::disk());

// The legs the stored simple sale `bill` (its billmst header) gives when posted
// again, as save() posts it: nothing written, no stock rows (the repost).
gst::detail::rebuilt_bill stored_rows(table::session& s, runtime::context& ctx,
                                      gst::sale_bill& bill, std::vector<table::row> lines,
                                      table::filesystem& fs = table::disk());

// Removes bill `num` of the kind: header, lines, voucher, and the stock rows and
// challan marks of a retail invoice. Refused without the delete right, when the
// bill is missing and when its header is no longer the row `shown` (nothing
// shown: not checked).
void remove(table::session& s, runtime::context& ctx, std::string_view kind, long num,
            const ledger::shown_row& shown = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::vat::simplesale
