#pragma once
// The party-wise item-wise sale list `pitlist`: for each party (accounts in
// name order), group by group (groups in name order), each item's quantity,
// amount after the bill discounts (V1), free quantity (V5) and the references
// of its bill lines, with group totals, as the text report STKREP.<org_prn>.
// Each item's lines are read once along idicdt and split by party in memory.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "salesreports/frame/text_road.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct pitlist_request {
  base::date dt, dt1;
  bool screen = true;        // psf 1, else the printer's codes
  bool party_marks = false;  // choice1 2: accounts with select "Y"
  bool item_marks = false;   // choice2 2: items with it_sel "Y"
  std::string grpcd;         // one group, or all when empty
};

// STKREP.<org_prn>, 100 wide in the viewer at font 12; a page breaks above line 60.
frame::text_road pitlist_road();

// Writes the report over the open tables (actmst, grp_mst, items, billdata,
// billmst); its path.
std::filesystem::path pitlist_report(table::session& s, const runtime::context& ctx,
                                     const pitlist_request& r);

}  // namespace vemo::salesreports::sale
