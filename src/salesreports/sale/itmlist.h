#pragma once
// The item-wise sale list `itmlist`: a period's sale quantities, free
// quantities and values, less or plus the returns and notes, per item (items
// in group-name and item-name order), per item group (groups in name order)
// or per party (accounts in name order), into the cursor `itemlst`. Sale lines
// are valued by V1, V2 (and V3 with tax), returns by V4; cancelled bills,
// notes and lines (V6) are left out of every grouping, a line's header found
// by kind, series and number. Each item's (group's, party's) lines are read once; a run
// over two years makes two passes into one row set.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "salesreports/frame/rows.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

using base::decimal;

enum class grouping { item = 1, group, party };

struct itmlist_request {
  base::date dt, dt1;
  grouping by = grouping::item;
  bool group_marks = false;  // "Group" Selective: groups with grp_yn "Y"
  bool item_marks = false;   // "Item" Selective: items with it_sel "Y"
  std::string ptycd;         // "Party" Selective: that party alone
  std::string agtcd;         // "Agent" Selective: bills of that agent
  bool top_first = false;    // "Top Sale Item First", else "Alphabatically"
  bool add_tax = false;      // "Add Tax "
  bool less_returns = true;  // "Less Goods Return"
  bool mrp_avg = false;      // "MRP & Avg. Rate"
};

struct itmlist_row {
  std::string icode, itemnm, unit;
  decimal itemqty, itemamt, free, pack, cases, mrp;
};

using itmlist_rows = frame::row_set<itmlist_row>;

// The items in name order (tag item_desc) and the groups in name order (tag
// group_name), each read once.
struct item {
  std::string code, desc, grpcd, grpnm, unit, disyn, sel;
  decimal pack, mrp;
};
std::vector<item> items_by_name(table::session& s);
struct group {
  std::string code, name, yn;
};
std::vector<group> groups_by_name(table::session& s);

// One pass over the open tables (items, grp_mst, billdata, billmst, srdata,
// srmst, actmst, printset) into `rows`. A group-wise pass blanks grp_yn of
// every group at its end.
void itmlist_pass(table::session& s, const itmlist_request& r, itmlist_rows& rows);

// The cursor itemlst (tags itemnm, itemqty) made anew, empty.
table::area& create_itemlst(table::session& s);
// The rows written into itemlst in the order chosen, numbered into srn, with
// the packs and (with "MRP & Avg. Rate") the average rate; on its first row.
table::area& write_itemlst(table::session& s, const itmlist_request& r, itmlist_rows& rows);

}  // namespace vemo::salesreports::sale
