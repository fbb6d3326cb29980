#pragma once
// `stksum`, the stock summary over ctx.doc.fdt to ctx.doc.tdt: opening, inward,
// outward and closing of each item valued by ctx.report.choice (1 to 6), kept by
// the stock option choice2 (1 running, 2 nil, 3 both, 4 below zero, 5 above
// zero), as item rows (choice4 1; under "Both" an item without opening or
// movement is left out), group rows (2) or HSN rows (3). A group is passed over
// when grpcd is not blank and differs, and group-wise also when grp is 2 and it
// differs. Items with showstk "N" or a name beginning "a." are never listed;
// items of no known group are listed last, under no_group_name (walk.h). Sets
// hdrcap; empties and refills `stk` (left on its first row); writes item_cval of
// each item it values (methods 2 to 6; the value shown, the FIFO value under
// FIFO), the others keeping theirs; fills empty stock dates of the rows it reads
// and writes "STKBAL.PRN" dated with the period end. Under FIFO item rows take
// the FIFO rate; group and HSN rows the sum of their items' FIFO values.
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::stock::reports {

void stksum(table::session& s, runtime::context& ctx);

}  // namespace vemo::stock::reports
