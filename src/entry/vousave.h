#pragma once
// Save and delete of voucher entry: the checks run before anything is written,
// then the lines become one voucher written through the posting interface
// (ledger/voucher.h), whole or not at all. A modify replaces the old voucher as
// one unit; a modify whose amounts were all cleared removes it.
#include <string>

#include "base/date.h"
#include "entry/lines.h"
#include "ledger/voucher.h"
#include "runtime/messages.h"

namespace vemo::entry {

inline constexpr const char* not_equal = "Debit Credit Not Equal";
inline constexpr const char* same_account = "Debit Credit Can't be Same";
inline constexpr const char* empty_code = "Empty Account Code Not Accepted";
inline constexpr const char* record_saved = "Record Saved....";
inline constexpr const char* number_moved = "Voucher number %1 was taken meanwhile; saved as %2.";

// The first refusal of the lines, or empty when they may be saved.
std::string refusal(const state& st);

// The voucher the lines make, of the date; the number is the posting's.
ledger::voucher voucher_of(const state& st, base::date day, const std::string& cash_code);

enum class saved { refused, written, removed, nothing };
struct save_result {
  saved what = saved::nothing;
  ledger::voucher_key key;  // of the written voucher
  bool number_changed = false;
};

// Whether a save adds to the running totals (am_tdr, am_tcr and the item
// totals) besides recomputing the balances, or only recomputes them.
enum class totals { added, balances_only };

// Checks, then writes: a new voucher under `proposed` (taken again now), or the
// voucher in place of `old`, which must be the rows as they were loaded when the
// voucher was shown: the posting refuses (ledger::voucher_changed, thrown) when
// they changed since. A refusal of the lines is shown through alert and writes
// nothing. When the number proposed (for a modify: the one shown for its date)
// was taken meanwhile the user is told the new one.
save_result save(ledger::postings& p, runtime::messages& m, const state& st, base::date day,
                 long long proposed, const ledger::stored_voucher* old,
                 const std::string& cash_code, totals running = totals::added);

}  // namespace vemo::entry
