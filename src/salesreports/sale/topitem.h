#pragma once
// The work cursor `topitem` of the ranked sale summaries (grpsale, ptytop,
// grpptsum): one row per group or party, made on first use by its code and
// merged across passes, then written largest amount first (equal amounts in
// the order made) and numbered into srn. With the bill columns it also holds
// the bills' net, taxable and discount sums (grpptsum).
#include <string>

#include "base/decimal.h"
#include "salesreports/frame/rows.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct top_row {
  std::string pcode, it_name;
  base::decimal it_qty, it_amount, free, bamt, txbamt, discamt;
};
using top_rows = frame::row_set<top_row>;

// The cursor made anew and empty, with the tags it_amount (descending) and pcode.
table::area& create_topitem(table::session& s, bool bill_columns = false);
// The rows written in descending it_amount order, numbered; on its first row.
table::area& write_topitem(table::session& s, top_rows& rows, bool bill_columns = false);

// The names of the groups marked grp_yn "Y", trimmed and joined by "," in the
// master's current order.
std::string marked_group_names(table::area& grp_mst);
// grp_yn "Y" on every group whose code is not "0000" ("All" groups).
void mark_all_groups(table::area& grp_mst);

}  // namespace vemo::salesreports::sale
