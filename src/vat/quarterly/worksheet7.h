#pragma once
// Work-sheet 7: the input tax credit by rate on local purchases, less the
// credit held back on the goods still in stock. One row per rate label; the
// quarter's rows kept in the year's table `vat15stk` (its columns added to an
// older table, its rows kept), stored through the one document posting. No widgets.
#include <array>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::quarterly {

struct stock_row {
  int vatq = 0;
  std::string vat_rt;
  base::decimal op_stk, op_vat, purc, pur_itc, tot_stk, tot_itc, sale, pur_int, gp_rt, cost,
      bal_stk, itc_resv, itc_util;
};

// The 20 rate labels, "0.00%" to "28.00%" and "RETAIL".
const std::vector<std::string>& rate_labels();

// The row's derived columns: 5 = 1 + 3, 6 = 2 + 4, the cost from Gp% when it is
// not 0 (else as typed), the closing stock 5 - 9 and the credit claimed 6 - 10.
void calculate(stock_row& r);

// The sheet's twelve totals: 1, 2, 3, 4, 5, 6, 7, 8, 9, closing stock, 10, claimed.
std::array<base::decimal, 12> sheet_totals(const std::vector<stock_row>& rows);

// Adds the worksheet's columns to vat15stk when missing.
void ensure_worksheet_table(table::session& s);

// "Get From Save Data": the 20 rows of quarter `q`, filled from its saved rows
// whose trimmed label is one of them.
std::vector<stock_row> saved_worksheet(table::session& s, int q);

// "Save & Close": the quarter's saved rows replaced by `rows`; an empty sheet
// keeps them (returns false).
bool save_worksheet(table::session& s, int q, const std::vector<stock_row>& rows,
                    table::filesystem& fs = table::disk());

}  // namespace vemo::vat::quarterly
