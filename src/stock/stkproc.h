#pragma once
// `stkproc`, the recompute of the items listed in the work list `tmpcode`
// (column code C(4)), in its order, after each save and delete of a stock
// in/out entry. For a listed code found in items:
//   item_add = the quantities of all its "I" rows, item_sale = those of all its
//   other rows (every row counted, "NO" ones too, through mrticdt);
//   item_cls and item_fsale as updtstk stores them (free goods off in packs when
//   printset.gluto is "Y", item_cls 0 for showstk "N").
// A code not in items changes nothing. Each item's sums and store run under its
// record lock. Opens and closes nothing but what updtstk opens; leaves items in
// order item_code, mr_trn in mrticdt and tmpcode past its last row.
#include <string>
#include <vector>

#include "table/file.h"
#include "table/session.h"

namespace vemo::stock {

// The work list tmpcode, created empty (replacing any).
table::area& create_tmpcode(table::session& s);

void stkproc(table::session& s, table::filesystem& fs = table::disk());

// The store of item_add and item_sale for one code (the first step above);
// false when the code is not in items.
bool store_running_totals(table::session& s, const std::string& code,
                          table::filesystem& fs = table::disk());

}  // namespace vemo::stock
