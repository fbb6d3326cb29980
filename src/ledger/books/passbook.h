#pragma once
// The bank pass book `passbook` without windows: an account's cleared legs as
// the bank sees them, in clearing-date order (one run of accldtn; legs never
// cleared skipped), sides reversed, under the opening balance of the legs
// cleared before the period, each row with the voucher's other party (the
// voucher's legs by vtdtypno). Fills the cursor `led`; nothing else is written.
//
// led: vdate D, date D, ty C(2), num N(6), debit N(15,2), credit N(15,2),
// party C(50), narration C(80), dc C(2), balance N(15,2).
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* passbook_caption = "Bank Pass Book";

// The empty cursor `led` (made anew).
table::area& create_led(table::session& s);

struct passbook_totals {
  base::decimal debit, credit;  // the opening row included
  base::decimal balance;        // the last row's, without its sign
  std::string dc;
};

// `led` emptied and filled for account `code` from `from` to `to`, at its first
// row (made when it does not exist).
passbook_totals build_passbook(table::session& s, std::string_view code, base::date from,
                               base::date to);

}  // namespace vemo::ledger::books
