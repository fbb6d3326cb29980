#pragma once
// `stkrep4`, the rows of the item ledger in the cursor `tmprep2`: for each item
// taken (items in name order; choice1 2: only the group of grp_mst's current
// row; choice2 2: only those whose it_sel is "Y", each mark cleared once done;
// showstk not consulted) an opening row and then its rows by stock date from
// ctx.doc.fdt to ctx.doc.tdt, receipts before issues on a day, then by
// narration (tag mrticst, rows tagged "NO" left out, empty stock dates filled
// first). Quantities are mrt_qty alone; "O" (any case) is an issue.
//   opening: item_oqty and, when it is not 0, item_opval, plus the receipts less
//   the issues (quantity and mrt_amt) of the rows dated before the start; a
//   positive quantity in purqty, otherwise its magnitude in saleqty; balqty the
//   quantity itself;
//   particulars: the narration alone when the line description is the name of
//   an account, else the narration, a blank and the description, cut at 150.
// Opens actmst when it is not open. The last column `vvr` holds mrt_vr, so that
// a stock entry's row ("SR" with a blank kind) is known.
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/field.h"
#include "table/session.h"

namespace vemo::stock::reports {

table::structure tmprep2_layout();

struct ledger_totals {
  base::decimal purqty, puramt, saleqty, saleamt;
  base::decimal balance() const { return purqty - saleqty; }
};

// The sums of the rows of tmprep2, the opening rows included.
ledger_totals totals_of(table::area& tmprep2);

// Builds `tmprep2` (left on its first row) and answers its totals.
ledger_totals stkrep4(table::session& s, runtime::context& ctx);

// The mark of the item `code` for the item ledger: it_sel "Y" under the row's
// lock (the filter of items cleared); false when no item has the code.
bool mark_item(table::session& s, std::string_view code);

// Whether a ledger row names a voucher: vno not 0 and not a stock entry's row.
bool names_voucher(long vno, std::string_view vtyp, std::string_view vvr);

}  // namespace vemo::stock::reports
