#pragma once
// The screen ledger of one account, without windows: the builder `actdet` fills
// the display cursor `actdet` (narr C(120), vou_no, vou_date, vou_type; made
// empty when missing) and the print cursor `tmplgr` (made anew) from the
// account's legs in vou_trn by tag acdtn, under the opening balance of the one
// balance routine (ledger/balance.h, the book-closing legs counted). It reads
// actmst and vou_trn (opened shared when not open), writes no table, and leaves
// actmst on the account.
//
// Amounts take 12 characters with two decimals; one of more than nine digits
// before the point is written in full and widens its field. tmplgr's amounts
// (dr, cr, netbal) are N(16,2), so that such an amount is held in full.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/voucher.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::ledger::books {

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

// An amount in 12 characters with two decimals, in full when longer.
std::string amount_text(const base::decimal& x);
// A running balance in 15 characters: its absolute value as amount_text and " DR"
// or " CR", or three blanks and "- NIL -" centred in 12 at zero.
std::string balance_text(const base::decimal& x);

// Words of `text` in lines of at most `width` characters (a longer word is cut).
std::vector<std::string> wrap(std::string_view text, std::size_t width);
// The same into `lines`, whose strings keep their room from call to call.
void wrap(std::string_view text, std::size_t width, std::vector<std::string>& lines);

// The other-legs panel of a voucher of the ledger of `own`: up to four lines of
// the legs on other accounts (the cash account `cash` passed over), the fifth
// with the clearing date of the own leg. Over the open year's vou_trn and
// actmst, or over the areas given (another year's); the areas' orders are set.
std::array<std::string, 5> other_legs(table::session& s, const voucher_key& k, std::string_view own,
                                      std::string_view cash);
std::array<std::string, 5> other_legs(table::area& vou, table::area& act, const voucher_key& k,
                                      std::string_view own, std::string_view cash);

}  // namespace vemo::ledger::books
