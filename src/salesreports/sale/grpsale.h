#pragma once
// The group-wise sale summary `grpsale`: the groups of grp_mst in name order
// (with `marked` only those of grp_yn "Y"), each group's items in name order,
// each item's live lines of the period (id_cancel not "Y") along idicdt,
// valued by V1 with all four discounts from the line's own bill header (the
// stored id_amt for an item of item_disyn "N"); no taxable value, tax or
// returns. V5 on the value. A group whose value is 0 gets no row; every group
// read has its grp_yn blanked. A pass adds into `rows` by group code, so a
// two-year run makes two passes into one set.
#include "base/date.h"
#include "salesreports/sale/topitem.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct grpsale_request {
  base::date dt, dt1;
  bool marked = false;  // "ITEM GROUP" Selective
};

// One pass over the open items, grp_mst, billdata and billmst.
void grpsale_pass(table::session& s, const grpsale_request& r, top_rows& rows);

}  // namespace vemo::salesreports::sale
