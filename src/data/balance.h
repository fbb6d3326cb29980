#pragma once
// The one balance of an account: its opening balance am_obal (signed, debit
// positive) and its legs in vou_trn, read in one prefix run of acdtn. Legs dated
// before the period's first day go to the opening, legs within it to the period's
// debit and credit sums, later legs nowhere. The book-closing legs (vou_sptag
// "AT") are counted or left out as the caller says. Every report, statement and
// check that needs an account's balance asks here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Whether the legs of `asked` accounts of the `accounts` of the master are read
// sooner in one pass of vou_trn than by a run of acdtn each: beyond a quarter.
inline bool one_pass_pays(size_t asked, size_t accounts) { return asked * 4 > accounts; }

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

  // An account of many read together: its code and opening balance.
  struct account {
    std::string code;
    base::decimal obal;
  };
  // What over() gives each of `accounts`, in their order, from one pass of the
  // table (every row read once, in record order, under one read hold) in place
  // of a run of acdtn each: for the year's reports over most accounts. Given the
  // count of accounts of the master, a few of them go by their runs (see
  // one_pass_pays).
  std::vector<period_balance> over_all(const std::vector<account>& accounts, const period& p,
                                       closing_legs legs, size_t of_accounts = 0) const;
  // Rows kept by the one pass: for each account whose `wanted` is set, the
  // record numbers of all its rows (whatever the period), in record order, in
  // `rows`; `read` false when the accounts went by their runs and nothing was kept.
  // When `each` is set, the pass also hands it every row of a wanted account:
  // `part` below base::pass_threads(), parts running side by side, the rows of
  // a part in record order and those of part p before those of part p + 1;
  // `account` the first index of `accounts` wanted with the row's code.
  struct kept_rows {
    std::vector<bool> wanted;
    std::vector<std::vector<uint32_t>> rows;
    bool read = false;
    std::function<void(size_t part, size_t account, std::string_view rec)> each;
    // When set, the one pass is made whatever the count of accounts, and hands
    // `every` each row of the table, of whatever account, `part` as for `each`.
    std::function<void(size_t part, std::string_view rec)> every;
  };
  std::vector<period_balance> over_all(const std::vector<account>& accounts, const period& p,
                                       closing_legs legs, size_t of_accounts,
                                       kept_rows& kept) const;

 private:
  struct columns;
  struct rule;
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
