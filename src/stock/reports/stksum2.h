#pragma once
// `stksum2`, the packing-wise stock summary over ctx.doc.fdt to ctx.doc.tdt: the
// summary's per-item computation (valuation.h) with the packing options (rows
// tagged "NO" counted, no free goods, "SR" rows setting the last purchase rate,
// the average starting at the opening times item_rate4), valued by
// ctx.report.choice (1 to 5), kept by the stock kind choice2 (1 running, 2 nil,
// 3 both, 4 below zero), as item rows (choice4 1) with the closing split into
// cases of item_pack and loose units, or group rows (choice4 2). With grp 2 only
// the group grpcd is walked. Items coded "0000" are never listed; items with
// showstk "N" are, and those of no known group last, under no_group_name. Empties and refills `stk` (packing layout,
// left on its first row), fills empty stock dates of the rows it reads, writes
// "STKBAL.PRN" dated with the period end, leaves grpcd and grpnm at the last
// group walked, and neither clears nor writes item_cval.
#include "base/decimal.h"
#include "runtime/context.h"
#include "stock/reports/valuation.h"
#include "table/session.h"

namespace vemo::stock::reports {

// The valuation of the packing summary for method `method` over the period.
valuation packing_valuation(int method, base::date from, base::date to);

// Whole cases of `pack` in `closing` (closing / pack rounded to one decimal,
// then taken toward zero) and what is left over; both 0 when pack is 0.
struct cases_loose {
  base::decimal cases, loose;
};
cases_loose packing_cases(const base::decimal& closing, const base::decimal& pack);

// Whether the stock kind `choice2` lists an item of these figures. "Running
// Stock" leaves out only an item whose opening, received and issued are each 0.
bool packing_keeps(int choice2, const item_figures& f);

void stksum2(table::session& s, runtime::context& ctx);

}  // namespace vemo::stock::reports
