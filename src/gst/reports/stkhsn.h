#pragma once
// `stkhsn`, the HSN stock report: for each HSN code the opening value at the
// start of the period (the items' opening stock values carried by the sales,
// purchases and notes dated before it), the period's purchases and sales net of
// their notes, and the closing value, into the cursor `stk`.
//
// Rows come as the passes make them: first the codes with an opening stock
// value, then pass by pass (sales, sale notes, purchases, purchase notes before
// the period; the same within it) the codes first met, each pass in ascending
// code order. A pass whose sum for a code is 0 makes no row. Codes are compared
// trimmed and exactly; `hsnnm` is as wide as the lines' HSN (15), so no code is
// cut or merged. Cancelled sale and sale-note lines are left out; purchase-side
// note lines count whether cancelled or not.
//
// Opens what it needs by name (items, billdata, srdata, purdata, prdata).
#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

// The cursor stk, empty (made when missing, emptied when there).
table::area& create_stk(table::session& s);

table::area& stkhsn(table::session& s, base::date from, base::date to);

}  // namespace vemo::gst
