#pragma once
// `stkupdt`, the full rebuild of the stock totals of every item from its stock
// rows. Closes every open table and cursor, opens `printset`, `items` and
// `mr_trn` of the open year and, for each item in name order (tag
// `item_desc`), reads its rows through tag `mrticdt`:
//   rows tagged "NO" in `mrt_sptag` are passed over; a row whose `mrt_io` is
//   "I" (either case) adds its quantity to `item_add`; any other row adds its
//   quantity to `item_sale` and its free quantity to `item_fsale`;
//   `item_cls` = `item_oqty` + `item_add` - `item_sale`, less the free quantity
//   in packs (free / `item_pack` rounded to 3 decimals, free itself when the
//   packing is 0) when `gluto` of `printset` is "Y".
// An item with `showstk` "N" gets 0 in the four totals and in `item_oqty`.
// A column the table lacks is read as blank or zero and not written. The
// totals are a function of the stock rows, so a rebuild cut short is mended by
// running it again. Leaves the three tables open: `items` in order
// `item_desc` past its last row, `mr_trn` in order `mrticdt`.
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::stock {

inline constexpr const char* stock_wait = "Please Wait for Stock Processing.....";
inline constexpr const char* stock_done = "Stock Updated....";

void stkupdt(table::session& s, runtime::messages& msg);

}  // namespace vemo::stock
