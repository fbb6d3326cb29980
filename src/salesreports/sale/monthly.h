#pragma once
// The month-wise sale reports, filling the cursor `tmp` (one row per item or
// account, April to March, each addition rounded to 2 decimals when stored,
// rows whose months add up to zero removed, then numbered into sr):
//   monlisti  items in name order, line amounts id_amt (one group by code);
//   monlist   items in name order, line quantities id_qty (the groups marked
//             sel "Y"; an item whose group is not in grp_mst is taken);
//   monpamt   accounts in name order, bill net amounts im_net_amt of the bills
//             not cancelled by their header;
//   monpqty   accounts in name order, line quantities id_qty (one item group).
// Lines marked id_cancel "Y" are left out; with an agent, a line (bill) whose
// header has another agent is left out, one without a header kept. The party
// reports read the headers or lines once, parted by party; the item reports
// each item's lines once.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

enum class monthly { monlisti = 1, monpamt, monlist, monpqty };

struct monthly_request {
  monthly kind = monthly::monlisti;
  base::date dt, dt1;
  std::string grpcd;   // monlisti: the group; monpqty: the item group (itmgrp)
  bool marked = false; // monlist: the groups marked sel "Y"
  std::string agtcd;
  bool sub_group = false;  // party reports: accounts of am_grp == grpnm
  std::string grpnm;
  long beat = 0;           // party reports: accounts of that beat (0 all)
  bool by_beat = false;    // party reports: accounts of `beat`, 0 included
};

table::area& monthly_sale(table::session& s, const monthly_request& r);

// The layout (and form) name of a report.
const char* monthly_name(monthly k);

}  // namespace vemo::salesreports::sale
