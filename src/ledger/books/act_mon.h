#pragma once
// The month-wise balances `act_mon`, without windows: the accounts of one nature
// (tag act_type) with their opening as stored and the net movement of each
// calendar month, April to March, each account's legs read in one run of tag
// acdtn. The book-closing legs (origin tag "AT") are left out, as a period
// figure. Sales accounts (nature 1600) count credits positive, every other
// nature debits; the opening stays as stored, debit positive. Accounts whose
// opening and months are all zero are dropped; the rest are in name and town
// order, numbered from 1. Tables are opened shared when not open; nothing is
// written.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::ledger::books {

// A row of the cursor tmpexp.
struct month_row {
  int srn = 0;
  std::string code, actname, town;  // actname cut to 40
  base::decimal op_bal;
  std::array<base::decimal, 12> months;  // April first
  base::decimal total;                   // op_bal and every month
};

inline constexpr std::string_view sales_nature = "1600";

// The program act_mon: the rows of tmpexp for the nature `am_type` (none without one).
std::vector<month_row> act_mon_rows(table::session& s, std::string_view am_type);

// The range a cell of the list opens: `month` 0 (April) to 11 (March) of the year
// whose first calendar year is `first_year`, or, without a month, from its first
// day to the date of the last voucher leg of the whole table by tag vtdtypno
// (empty when there is none).
struct month_range {
  base::date from, to;
};
month_range cell_range(table::session& s, int first_year, std::optional<int> month);

// The month columns of tmpexp, April first.
inline constexpr std::array<const char*, 12> month_columns = {
    "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec", "jan", "feb", "mar"};
// The cursor tmpexp (srn, code, actname, town, op_bal, the months, total; the
// amounts N(16,2), so that a larger amount is held in full) emptied, made when
// missing, and filled with `rows`, on its first row.
table::area& fill_tmpexp(table::session& s, const std::vector<month_row>& rows);

}  // namespace vemo::ledger::books
