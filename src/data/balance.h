#pragma once
// The one balance of an account: its opening balance am_obal (signed, debit
// positive) and its legs in vou_trn, read in one prefix run of acdtn. Legs dated
// before the period's first day go to the opening, legs within it to the period's
// debit and credit sums, later legs nowhere. The book-closing legs (vou_sptag
// "AT") are counted or left out as the caller says. Every report, statement and
// check that needs an account's balance asks here.
#include <memory>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::data {

enum class closing_legs { counted, left_out };

struct period_balance {
  base::decimal opening;        // am_obal and the legs before the period
  base::decimal debit, credit;  // the period's legs, each side positive
  int legs = 0;                 // the legs counted, before the period and within it
  base::decimal closing() const { return opening + debit - credit; }
};

// A period: legs from `from` to `to`, both included; an empty `from` starts with
// the first leg (the opening is then am_obal alone), an empty `to` runs to the last.
struct period {
  base::date from, to;
};

// The balances of many accounts over one open vou_trn (its acdtn tag), the
// columns found once. Opening balances come from the caller.
class balance_reader {
 public:
  explicit balance_reader(table::area& vou_trn);
  ~balance_reader();
  balance_reader(const balance_reader&) = delete;
  balance_reader& operator=(const balance_reader&) = delete;

  // The account `code` with opening balance `obal`.
  period_balance over(std::string_view code, const base::decimal& obal, const period& p,
                      closing_legs legs) const;

 private:
  struct columns;
  table::area& vou_;
  std::unique_ptr<const columns> cols_;
};

// The balance of `code` over `p`, am_obal read from actmst (zero when the account
// is missing). actmst and vou_trn are opened shared when they are not open; their
// orders are left as they were.
period_balance balance_of(table::session& s, std::string_view code, const period& p,
                          closing_legs legs, table::filesystem& fs = table::disk());

// The balance of `code` to the end of `to` (debit positive).
base::decimal balance_to(table::session& s, std::string_view code, base::date to,
                         closing_legs legs, table::filesystem& fs = table::disk());

}  // namespace vemo::data
