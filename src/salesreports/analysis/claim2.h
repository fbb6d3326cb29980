#pragma once
// Two members of the bill-wise family over the sale lines, each the bill-wise
// row (V8) of a line into the form's cursor `billitem` (tag bdtsrnum: bill date
// as yyyymmdd, bsr, bno in five characters), numbered into srn in that order:
//   claim2   the lines with a discount to claim (td, cd, discrs, the special
//            trade discount and special discounts 1 and 2), at the TD% and CD%
//            asked (0 for any rate); rows whose own discount columns add up to
//            0 are removed after the walk, so a bill's net amount may stand on
//            none of its rows;
//   mrpwise  each line's quantity at its MRP (the item's when the line's is 0),
//            the buyer's order number after the item text.
#include <functional>

#include "salesreports/sale/billitem.h"

namespace vemo::salesreports::analysis {

using sale::billwise_request;

table::area& create_claim2(table::session& s);
table::area& create_mrpwise(table::session& s);

// The programs: the form's cursor (made when missing) emptied and filled from
// the open items, grp_mst, actmst, billdata and billmst; on its first row.
table::area& claim2_report(table::session& s, const billwise_request& r,
                           const std::function<void(base::date)>& progress = {});
table::area& mrpwise_report(table::session& s, const billwise_request& r,
                            const std::function<void(base::date)>& progress = {});

}  // namespace vemo::salesreports::analysis
