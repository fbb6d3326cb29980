#pragma once
// The exempted sale profit `exmpsale`: per item, the period's bills of one
// sale type in imvrnum order (cancelled bills and lines left out), each line's id_amt less the
// bill discounts whatever the item's switch, and its quantity; less the
// item's inward "SR" stock rows of the period (mrticdt); the cost of the net
// quantity at the rate of the item's last inward stock row with a rate that
// is not "SR" and is dated up to the period's end, else item_rate4. Rows
// without a sale value are dropped; into tmpexp in item-name order, numbered
// into sn.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

table::area& exmpsale_report(table::session& s, base::date from, base::date to,
                             const std::string& slcode);

}  // namespace vemo::salesreports::sale
