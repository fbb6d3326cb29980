#pragma once
// The group-wise stock lists, each filling its cursor without widgets:
//   stkgpit   tmpstk: each item's stock as on a date, by group (name order) and
//             item code, valued on a rate, with the group's discount (rounded
//             to whole rupees) taken off; items with zero stock are left out;
//   stkgpit1  tmpstk (with mrp): the net quantity and amount sold in a period
//             per group, item (code order) and MRP (order of first appearance,
//             sale lines before note lines), credit notes taken off, cancelled
//             lines left out, the average rate kept with 2 decimals;
//   grpmlstk  tmpml: per group (name order) the stock as on a date of its
//             items spread over the columns 1 to 8 of exl_col; an item with a
//             blank column is left out, any other value makes the group's row
//             without adding to it.
// A group chosen by its code ("Selective") covers that group alone; an empty
// code covers every group.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::stock::lists {

// "Value On": 1 Rate1, 2 Rate2, 3 M.R.P, 4 Last Pur.Rate.
struct stkgpit_request {
  base::date dt;
  std::string grpcd;
  int choice2 = 1;
};
// Empty tmpstk of the stock list (with_mrp false) or of the MRP-wise list.
table::area& create_tmpstk(table::session& s, bool with_mrp);
// Fills tmpstk (made when missing) from items, grp_mst and mr_trn.
table::area& stkgpit(table::session& s, const stkgpit_request& r);

struct stkgpit1_request {
  base::date dt, dt1;
  std::string grpcd;
};
// Fills tmpstk (with mrp) from items, grp_mst, billdata and srdata.
table::area& stkgpit1(table::session& s, const stkgpit1_request& r);

// Makes tmpml anew and fills it from items, grp_mst and mr_trn.
table::area& grpmlstk(table::session& s, base::date dt1);

}  // namespace vemo::stock::lists
