#pragma once
// `stkrep1`, the stock list: each item's balance as on ctx.doc.tdt, valued by
// ctx.report.choice (1 to 5), kept by the stock option choice2 (1 running,
// 2 nil, 3 both, 4 below zero, 5 below the minimum level, 6 above zero), item by
// item (choice4 1) or as group totals (2), all groups or the group grpcd (grp 2).
// Empties and refills the cursor `stk` (left on its first row), leaves grpcd and
// grpnm on the last group walked, writes item_cval of each item it values
// (methods 2 to 5; the others keep theirs), fills empty stock dates of the rows
// it reads, and writes "STKBAL.PRN". Items of code "0000" or showstk "N" are
// never listed; those of no known group come last, under no_group_name
// (walk.h). Needs `stk` open; opens items, mr_trn, grp_mst and printset.
#include <string>

#include "base/decimal.h"
#include "runtime/context.h"
#include "stock/reports/valuation.h"
#include "table/session.h"

namespace vemo::stock::reports {

// Whether a closing passes the stock option.
bool keeps_list(int choice2, const decimal& balance, const decimal& min);
bool keeps_summary(int choice2, const decimal& closing);

// printset.gluto "Y" (the table's current row and the selected area kept).
bool free_goods_mode(table::session& s);

void stkrep1(table::session& s, runtime::context& ctx);

}  // namespace vemo::stock::reports
