#pragma once
// The repost of sale bills (`repost`): the sale vouchers ("SL" legs and heads)
// and, when the company keeps stock, the sale stock rows of a date range are
// taken out, whatever wrote them, and every bill of billmst dated in the range
// is posted again from its header and billdata lines through the bill
// posting's own legs: the single-tax way (invpost1's legs; the round-off may
// join the VAT leg) or the multi-tax way (invpost2's legs over the per-rate
// figures of the multi-tax calculation, the bill's special discount and its
// surcharge rate, the round-off by the sale type's round_inv), in imvrnum
// order. With client-side billing each bill's party is found again by TIN, or
// by name and TIN (the bill row keeps its own code).
//
// The whole range is one posting of the one document posting, holding the
// append locks of vou_trn, vou_mst, mr_trn and billmst to its end: it is
// rebuilt whole or not at all, also when the process is killed, and the
// balances and stock totals of every code it touched are recomputed. Every
// bill is checked before anything is taken out: a bill without its sale type,
// a leg without an account or a voucher that does not balance refuses the
// repost (repost_refused, with the bills for the list `unmatch`).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/failure.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

inline constexpr const char* repost_mismatch = "Following Bill Are Mismatch with Account Head";
inline constexpr const char* repost_correct = "Correct These Account Then Repost Bill";
inline constexpr const char* repost_wait = "Please Wait....Reposting Under Progress .....";
inline constexpr const char* repost_done = "completed ";
inline constexpr const char* repost_no_type = "Invoice Type Not found for Inv.No. ";
inline constexpr const char* repost_not_posted = "Hence bill not Posted";
inline constexpr const char* repost_nothing =
    "Nothing was reposted: correct these bills, then repost.";

struct repost_options {
  base::date from, to;
  bool ro_in_vat = false;    // "Adjust R/off In VAT" "Y"
  bool multi_tax = false;    // "Multi Tax Billing"
  bool client_side = false;  // parties found again ("Client Side Billing")
};

// A row of `tmp`, the list `unmatch`.
struct unmatched_bill {
  base::date date;
  std::string vr;
  long long bno = 0;
  std::string pty, tin, town;
};

// The bills of the range whose party the client-side check does not find: by
// TIN when the bill has one, else by trimmed name and TIN (a cash memo of party
// 0001 passes), in imvrnumdt order.
std::vector<unmatched_bill> repost_check(table::session& s, base::date from, base::date to,
                                         table::filesystem& fs = table::disk());

// The cursor `tmp` (date, vr, bno, pty, tin, town) holding `bills`.
table::area& unmatch_cursor(table::session& s, const std::vector<unmatched_bill>& bills);

// The repost refused before any write: `what()` the first problem's message,
// `second` its second line, `bills` every bill that keeps it from running.
struct repost_refused : base::failure {
  repost_refused(const std::string& first, std::string second_line,
                 std::vector<unmatched_bill> refused)
      : base::failure(first), second(std::move(second_line)), bills(std::move(refused)) {}
  std::string second;
  std::vector<unmatched_bill> bills;
};

struct repost_result {
  size_t bills = 0;     // bills posted again
  size_t vouchers = 0;  // vouchers written
  size_t removed = 0;   // sale legs taken out
};

using repost_progress = std::function<void(std::string_view)>;

// Refused with repost_refused as said above, and with base::failure for dates
// outside the open year or a From date after the To date, and for a failed write
// (the books as they were).
repost_result repost(table::session& s, runtime::context& ctx, const repost_options& o,
                     const repost_progress& wait = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::vat
