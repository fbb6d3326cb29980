#pragma once
// Deleting, cancelling and renumbering a stored GST sale bill, without windows:
// the checks and questions in front of the sale posting, which does the work in
// its modes 3 (delete), 7 (cancel) and 6 (change of number). Every refusal is a
// message through `msg` and leaves the tables untouched. `post` runs the posting
// on the bill it is given, with its lines for a change of number (the forms pass the registered
// `gstpost1`; tests call gstpost1 itself); a failure of the posting propagates with its message.
// `shown` is the bill's header as the calling form showed it: the posting refuses a bill
// that is no longer that row (nothing shown: nothing checked).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "gst/sales/bill.h"
#include "gst/sales/findinv.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::gst {

using post_fn = std::function<void(sale_bill&, table::area* lines)>;

inline constexpr const char* not_authorised_msg = "You Are Not Authorised to Use This Command";
inline constexpr const char* cancelled_no_delete =
    "This invoice Cancelled Hence no Deletion can Done";
inline constexpr const char* einvoice_no_delete =
    "E-INVOICE Generated Hence This Invoice Can't Deleted";
inline constexpr const char* data_locked = "Data Lock for This Period";
inline constexpr const char* already_cancelled = "This Invoice Already Canceled.....";
inline constexpr const char* number_exists = "This Number Already Exist ";
inline constexpr const char* old_not_found = "Old Invoice Not Found....";
inline constexpr const char* cancelled_no_renumber =
    "This Invoice Cancelled Hence Number Can't Change";
inline constexpr const char* einvoice_no_renumber = "E-INVOICE Generated Hence Number Can't Change";

// The number of a bill as the questions name it: the printed book number of
// kind M, trimmed; otherwise kind + series as stored + "-" + number.
std::string display_number(const table::row& header);

// Whether `d` lies inside the first sale lock ("SV") of the table `lock`, both
// ends included (false without the table or a lock row).
bool in_sale_lock(table::session& s, base::date d);

// The bill's refusal of a delete (cancelled, e-invoiced, locked period), shown
// through msg; false when refused.
bool delete_allowed(table::session& s, runtime::messages& msg, const table::row& header);

// `delgst`: the bill of kind, series and number is checked, the user asked, and
// the bill erased. billmst is then restricted to the kind and series (series only
// with printset.mul_sr "Y") and stands on the nearest lower bill, else on the
// first one. The result: the number billmst stands on afterwards, or nullopt
// when nothing was erased (billmst not moved).
std::optional<long> delete_bill(table::session& s, runtime::context& ctx, runtime::messages& msg,
                                std::string_view kind, std::string_view series, long num,
                                const post_fn& post, const ledger::shown_row& shown = {});

// `delmul`: the bills `from` to `to` (ascending) erased with the single delete's
// checks but one question before the run. A number without a bill, or a bill
// refused, stops the run with its message; the bills erased before stay erased.
// The run shows no bill, so no bill is checked against a shown row. `allowed`
// is the single delete's check of a bill, shown through msg (empty:
// delete_allowed).
struct range_outcome {
  bool asked = false;  // the right was there and the question put
  bool answered_yes = false;
  int erased = 0;
  bool stopped = false;  // a missing or refused bill ended the run early
};
range_outcome delete_range(table::session& s, runtime::context& ctx, runtime::messages& msg,
                           std::string_view kind, std::string_view series, long from, long to,
                           const post_fn& post,
                           const std::function<bool(const table::row&)>& allowed = {});

// `caninv`: the bill billmst stands on, cancelled with `reason` after the
// question. True when it was cancelled (billmst on it again).
bool cancel_bill(table::session& s, runtime::context& ctx, runtime::messages& msg,
                 const std::string& reason, const post_fn& post,
                 const ledger::shown_row& shown = {});

// Whether another bill of the kind and series has number `num`.
bool number_taken(table::session& s, std::string_view kind, std::string_view series, long num);

// The refusal of a change of number for this bill (cancelled, or carrying an
// IRN): its message, empty when allowed.
std::string renumber_refusal(const table::row& header);

// `chgnum`: bill `old_num` posted again as `new_num`, its lines taken from the
// stored lines (into tmpbill, which is made in the kind's layout when missing).
// True when renumbered (billmst on it).
bool renumber_bill(table::session& s, runtime::context& ctx, runtime::messages& msg,
                   std::string_view kind, std::string_view series, long old_num, long new_num,
                   const post_fn& post, const ledger::shown_row& shown = {});

}  // namespace vemo::gst
