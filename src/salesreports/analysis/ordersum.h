#pragma once
// The items billed against one buyer's order: the chosen party's bills (by
// imcdedt) dated within the period whose trimmed im_order is the order number,
// in imvrnum order (kind, series where the key holds it, number), cancelled
// ones taken; into `ordrep` a heading row (party, order, the first bill's
// im_orddt), then one row per item in the order first met, bill after bill,
// adding id_qty and id_taxable (id_amt when that is 0).
#include <string>
#include <vector>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

// `tmpord`: the distinct non-empty im_order of the party's bills, ascending.
table::area& party_orders(table::session& s, const std::string& pcd);

struct ordersum_request {
  base::date dt, dt1;
  std::string pcd, pnm, ordnm;
};
table::area& order_summary(table::session& s, const ordersum_request& r);

}  // namespace vemo::salesreports::analysis
