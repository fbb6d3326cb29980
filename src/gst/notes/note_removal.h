#pragma once
// Deleting and cancelling a stored note, without windows: the checks and questions
// of the sale-side deletion `delcr` and cancel form `cancr`, and of the purchase-side
// find form `finddeb` and cancel form `cannote`, in front of the postings crpost2
// (mode 3 delete, 7 cancel) and debpost2 (mode 7), which do all the table work.
// Every refusal is a message through `msg` and leaves the tables untouched; a
// failure of a posting propagates with its message. A note whose stored net amount
// is 0 is neither deleted nor cancelled (said, nothing written). Nothing brings a
// cancelled note back.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::notes {

inline constexpr const char* delete_not_authorised = "You Are Not Authorised to Use This Command";
inline constexpr const char* cancelled_no_deletion =
    "This Note Already Cancelled Hence No Deletion Can Done";
inline constexpr const char* einvoice_no_edit = "E-INVOICE Generated Hence This Note Can't Edit";
inline constexpr const char* zero_net_not_cancelled = "Net Amount is 0: the note is not cancelled.";
inline constexpr const char* want_yes_no = "Want to CANCEL  Y o N";
inline constexpr const char* reason_needed = "Enter Reason for Cancel Invoice";
inline constexpr const char* debit_not_found = "Debit Note Not Found";
inline constexpr const char* debit_already_cancelled = "This Note Already Canceled.....";

// The delete choice `delchoice`: the entry form's note (the row srmst stands on),
// or the note of the current row of the note list's cursor salelst (kind ctx.doc.vr).
enum class delete_from { form = 1, list = 2 };

// `delcr`: the note is checked (delete right, found, cancelled, IRN, "SV" lock, net
// amount), the user asked, and crpost2 erases it. srmst then stands on the note of
// the kind with the next lower number, else on the kind's first note (past the last
// row when none is left). The result: the number srmst stands on afterwards (0 for
// none), or nullopt when nothing was erased (srmst where it was).
std::optional<long> delcr(table::session& s, runtime::context& ctx, runtime::messages& msg,
                          delete_from from, table::filesystem& fs = table::disk());

// "Want To Cancel :" left: "Y" or "N", else refused with its message.
bool want_ok(runtime::messages& msg, std::string_view want);
// "Reason :" left: nullopt refuses (the focus stays), else whether the cancel button
// is enabled.
std::optional<bool> reason_ok(runtime::messages& msg, std::string_view want,
                              std::string_view reason);

// `cancr` at opening on the note srmst stands on: the message it closes with (the
// note already cancelled, or none shown), else empty.
std::string sale_cancel_refusal(const table::area& sr);
// `cancr`'s cancel button: after the question the note srmst stands on is
// cancelled with `reason`. True when it was cancelled (srmst on it again).
bool cancel_sale_note(table::session& s, runtime::context& ctx, runtime::messages& msg,
                      const std::string& reason, table::filesystem& fs = table::disk());

// `finddeb`'s number left: true with prmst on note `num` of `kind` (ctx.doc.num set);
// otherwise "Debit Note Not Found", prmst on the kind's last note and ctx.doc.num its
// number (0 when none). A number of 0 does nothing and gives false.
bool find_debit_number(table::session& s, runtime::context& ctx, runtime::messages& msg,
                       std::string_view kind, long long num);
// The title and heading of `finddeb` for the kind.
inline const char* finddeb_title(std::string_view kind) {
  return kind == "C" ? "CREDIT NOTE" : "Find Debit Note";
}

// `cannote` at opening on the note prmst stands on: the message it closes with
// ("This Note Already Canceled....."), else empty.
std::string debit_cancel_refusal(const table::area& pr);
// `cannote`'s "Cancel Note": after the question the note prmst stands on is
// cancelled with `reason` by debpost2. True when it was cancelled.
bool cancel_debit_note(table::session& s, runtime::context& ctx, runtime::messages& msg,
                       const std::string& reason, table::filesystem& fs = table::disk());

}  // namespace vemo::gst::notes
