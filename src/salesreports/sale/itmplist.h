#pragma once
// The item-wise purchase list `itmplist`: a period's purchased quantity, free
// quantity and line amounts per item (items in name order), per item group
// (groups in name order, each group's items in name order) or per supplier
// (accounts in name order, those without a purchase skipped), into the cursor
// `itemlst`, ordered by purchased quantity (largest first) or by name. Every
// purchase line counts, orders of kind "O" too; the amount is id_amt and
// id_free is not read. A line's quantity is free when its rate is 0 (per
// supplier: when its amount is 0). Each item's lines are read once, as one run
// of its code; the supplier grouping is filed from those runs.
#include <functional>
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

enum class purchase_grouping { item = 1, group, party };

struct itmplist_request {
  base::date dt, dt1;
  purchase_grouping by = purchase_grouping::item;
  std::string grpcd;      // "Group" Selective: that group alone
  std::string itemcd;     // "Item" Selective: that item alone
  std::string ptycd;      // "Party" Selective: that party's lines alone
  std::string agtcd;      // "Agent" Selective: lines of that agent's purchases
  bool top_first = true;  // "Top Sale Item First", else "Alphabatically"
};

// The cursor itemlst (tags itemnm, itemqty) made anew, empty.
table::area& create_itmplist(table::session& s);

// itemlst (made when missing) emptied and filled from the open items,
// grp_mst, actmst, purdata and purmst, numbered into srn; on its first row.
// `progress` is told each account's name of the supplier grouping, then
// "Completed.....".
table::area& itmplist_report(table::session& s, const itmplist_request& r,
                             const std::function<void(const std::string&)>& progress = {});

}  // namespace vemo::salesreports::sale
