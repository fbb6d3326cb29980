#pragma once
// The item-wise amounts `itmpf1` and the pieces-wise stock `pcsstk`, each
// filling tmpcomm without widgets from the lines of billdata (sales), srdata
// (sale notes: kind "C" takes off, any other adds), purdata (purchases) and
// prdata (purchase notes: kind "D" takes off, any other adds), items in name
// order. Cancelled lines (id_cancel "Y") of billdata and srdata are left out. A
// sale's value is id_taxable, or id_amt where that is 0; every other value is
// id_amt.
//   itmpf1  quantities and values sold and bought in the period; an item is
//           left out only when its value sold and its value bought are each 0;
//   pcsstk  the same counted in pieces (id_pcs on billdata, id_bags on the
//           others): the opening at the From date from item_oqty and the lines
//           before it, the period's pieces and values, and the closing pieces in
//           `pl`; an item is left out only when its opening, its pieces sold and
//           its pieces bought are each 0.
// An empty group code covers every group.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::stock::lists {

struct amounts_request {
  base::date dt, dt1;
  std::string grpcd;
};

table::area& itmpf1(table::session& s, const amounts_request& r);
table::area& pcsstk(table::session& s, const amounts_request& r);

}  // namespace vemo::stock::lists
