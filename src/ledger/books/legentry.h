#pragma once
// The direct two-leg entry `legentry` without windows: the narration shortcuts,
// cash in hand, the number proposed, the cash limit, and the save of one cash
// ("CV") or journal ("JV") voucher against the statement's account through the
// one voucher posting (ledger/voucher.h): its vou_mst row and two legs written
// whole, the number drawn at save (the date's highest + 1), then updtbal over
// both accounts. After a save org_tdt and the report's tdt become the last
// voucher date, read at the end of vtdtypno.
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* legentry_caption = "Direct Entry Module";
inline constexpr const char* date_out_of_range = "Date is Out of Ranage";
inline constexpr const char* cash_or_journal = "C-cash Voucher or J-Journal Voucher";
inline constexpr const char* period_is_locked = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* enter_narration = "Enter Narration";
inline constexpr const char* enter_contra = "Enter Contra A/c Code";

// The amount "Pay/Rec" in cash may reach in a year starting on `year_start`, and
// the warning above it.
base::decimal cash_limit(base::date year_start);
std::string cash_limit_message(base::date year_start);
// Whether a cash amount of type `type` needs the warning.
bool over_cash_limit(std::string_view type, const base::decimal& amt, base::date year_start);

// The cash in hand of the cash account `cash`: every leg ("C.I.H."), and the legs
// dated on or before `d` (`cih2`, "Date Cash"), from the one balance routine.
base::decimal cash_in_hand(table::session& s, std::string_view cash);
base::decimal cih2(table::session& s, std::string_view cash, base::date d);
// STR(amount,12,2), a blank and the side: "C.I.H." says DR above zero, else CR;
// "Date Cash" says CR below zero, else DR.
std::string cih_text(const base::decimal& amt);
std::string date_cash_text(const base::decimal& amt);

// The number proposed for a voucher of `d`: the highest of the date over all
// types, the closing journal left out, + 1.
long long proposed_number(table::session& s, base::date d);

// The three-letter English weekday of `d` ("Mon").
std::string weekday(base::date d);

// A narration as it leaves its box: the expanded text, the text the duplicate
// check runs on (empty: none), or refused ("Enter Narration").
struct narration_shortcut {
  std::string text;
  std::string check;
  bool refused = false;
};
// `stdnar` may be null (no standard narrations). `last` is the last saved one.
narration_shortcut leave_narration(table::area* stdnar, std::string_view typed, std::string_view last);

// What the form keeps between entries.
struct entry_memory {
  std::string oldnar;  // the last saved narration
  char jc = 'C';       // the last saved type
};

struct direct_entry {
  base::date day;
  char type = 'C';      // 'C' cash, 'J' journal
  std::string account;  // newac: the statement's account
  std::string contra;   // type 'J'
  std::string narration;
  base::decimal debit, credit;
};

enum class direct_outcome { refused, nothing, saved };
struct direct_saved {
  direct_outcome what = direct_outcome::refused;
  long long number = 0;
  std::string line1, line2;  // the refusal
};

// Save, in the order of the form: a journal needs another existing contra
// account, a cash voucher another account than the cash account; the type and
// narration are kept; a zero amount writes nothing; then the date within the
// year, the period lock of the type and the book-closing journal are tested
// again, and the voucher is posted. A failed posting throws base::failure and
// writes nothing.
direct_saved save_direct(table::session& s, runtime::context& ctx, entry_memory& m,
                         const direct_entry& e, table::filesystem& fs = table::disk());

}  // namespace vemo::ledger::books
