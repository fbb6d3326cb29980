#pragma once
// `stkhsn`, the HSN stock report: for each HSN code the opening at the start of
// the period (the items' opening stock carried by the sales, purchases and notes
// dated before it), the period's purchases and sales net of their notes, and the
// closing, each as a quantity and a value, into the cursor `stk`. Opening and
// closing are valued at cost, never at selling price: the opening at the average
// cost of the opening stock and the purchases before the period, the closing
// (rate and stkval) at the average cost of the opening and the period's
// purchases. Sales show their taxable value.
//
// Rows come as the passes make them: first the codes with an opening stock,
// then pass by pass (sales, sale notes, purchases, purchase notes before
// the period; the same within it) the codes first met, each pass in ascending
// code order. A pass whose sums (quantity and value) for a code are 0 makes no
// row. Codes are compared trimmed and exactly; `hsnnm` is as wide as the lines'
// HSN (15), so no code is cut or merged. Cancelled sale and sale-note lines are left out; purchase-side
// note lines count whether cancelled or not.
//
// Opens what it needs by name (items, billdata, srdata, purdata, prdata).
#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

// A code's opening and closing at cost: from the quantity and value that came
// in before the period (opening stock and purchases), the quantity gone before
// it, and the period's purchases and sold quantity. Without an opening or
// purchase quantity the values stand as they are.
struct hsn_cost {
  base::decimal opqty, opval, rate, stkqty, stkval;
};
hsn_cost hsn_closing(const base::decimal& base_qty, const base::decimal& base_val,
                     const base::decimal& gone_qty, const base::decimal& purqty,
                     const base::decimal& purval, const base::decimal& saleqty);

// The cursor stk, empty (made when missing, emptied when there).
table::area& create_stk(table::session& s);

table::area& stkhsn(table::session& s, base::date from, base::date to);

}  // namespace vemo::gst
