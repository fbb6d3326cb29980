#pragma once
// The screen ledger of one account, without windows: the builder `actdet` fills
// the display cursor `actdet` (narr C(120), vou_no, vou_date, vou_type; made
// empty when missing) and the print cursor `tmplgr` (made anew) from the
// account's legs in vou_trn by tag acdtn, under an opening balance from am_obal
// and the legs before the first date. It reads actmst and vou_trn (opened shared
// when not open), writes no table, and leaves actmst on the account.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/voucher.h"
#include "table/session.h"

namespace vemo::ledger {

struct statement {
  base::decimal tot_dr, tot_cr;  // the opening on its side plus the period's sums
  std::string tot_bal;           // the closing balance, as balance_text
  std::string actname;           // name, a blank, town; empty for a missing account
  std::string sub, name, town;   // am_sub, am_name, am_town, trimmed
};

// The builder `actdet`: the ledger of `code` from `from` to `to`; `opening` false ("N" of preop)
// starts it at zero.
statement build_actdet(table::session& s, std::string_view code, base::date from, base::date to,
                       bool opening);

// A running balance in 15 characters: 12 with two decimals and " DR" or " CR",
// or three blanks and "- NIL -" centred in 12 at zero.
std::string balance_text(const base::decimal& x);

// Words of `text` in lines of at most `width` characters (a longer word is cut).
std::vector<std::string> wrap(std::string_view text, std::size_t width);

// The other-legs panel of a voucher of the ledger of `own`: up to four lines of
// the legs on other accounts (the cash account `cash` passed over), the fifth
// with the clearing date of the own leg.
std::array<std::string, 5> other_legs(table::session& s, const voucher_key& k, std::string_view own,
                                      std::string_view cash);

}  // namespace vemo::ledger
