#pragma once
// The party-wise freight report `frtrep`: per party, the net amounts of its
// bills that carry freight, the freight entered in the bills (im_frtamt) and
// the freight to pay (im_frtpay) split into the positive amounts and the
// negative ones taken as positive, into the cursor `tmpcomm` numbered in
// party-name order. billmst is read once along imvrnum; cash and cancelled
// bills, and bills whose two freight amounts add up to 0, do not count.
#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

// The cursor tmpcomm (tag pname) made anew, empty.
table::area& create_freight_cursor(table::session& s);

// tmpcomm (made when missing) emptied and filled from the open billmst and
// actmst; on its first row in party-name order.
table::area& frtrep_report(table::session& s, base::date dt, base::date dt1);

}  // namespace vemo::salesreports::analysis
