#pragma once
// The copy of a cash or journal voucher to another date: its legs and header
// only, written through the posting interface under the next number of the new
// date, with the checks an Add makes. It recomputes the closing balances of
// the accounts it wrote and leaves their running totals as they are.
#include <string>
#include <string_view>

#include "base/date.h"
#include "entry/lines.h"
#include "entry/vousave.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::entry {

inline constexpr const char* only_cash_journal = "Only Cash Or Journal Voucher Can Be Copied";
inline constexpr const char* nothing_to_copy = "Nothing To Copy ";
inline constexpr const char* no_add_right = "You Are Not Allowed to Add Voucher";

// The two-letter type of the copy: "CV" or "JV" for a type (or typed letter)
// beginning with C or J, else empty.
std::string copy_type(std::string_view type);

// Why the dialog may not open on these lines, or empty.
std::string copy_refusal(std::string_view type, const state& st);

// Writes the copy dated `d`. Refused with its message (and nothing written) for
// a date outside the year, without the Add right, while the book-closing journal
// exists, or in a locked period.
save_result copy_voucher(table::session& s, runtime::context& ctx, runtime::messages& m,
                         std::string_view type, const state& st, base::date d);

}  // namespace vemo::entry
