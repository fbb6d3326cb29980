#pragma once
// The discount report `td_rep`: bill by bill, the trade and cash discounts of
// the sale bills of a period at the rates asked, as the text report
// TDCD.<org_prn> ("TD+CD"; bills along imvrnum, their lines in one pass), or
// the bills that carry a display (packing) amount into the cursor `dispdisc`
// ("Display"; bills along imvrsrnum, cancelled ones too). The claim report
// `clm_rep` on the same page frame: for one item group, item by item (items in
// name order, each item's lines along idicdt), the lines given free or, with
// "Trade%", those at that trade discount rate, as CLAIMREP.<org_prn>.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "salesreports/frame/text_road.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

struct td_rep_request {
  base::date dt, dt1;
  bool screen = true;  // psf 1, else the printer's codes
  base::decimal td1;   // "TD%": 0 leaves TD out
  base::decimal cd1;   // "CD%": 0 leaves CD out
};

// TDCD.<org_prn>, 136 wide in "REPORT VIEWER"; a page breaks above line 58.
frame::text_road td_rep_road();

// "TD+CD": writes the report over the open billmst, billdata and actmst; its path.
std::filesystem::path td_rep_report(table::session& s, const runtime::context& ctx,
                                    const td_rep_request& r);

// "Display": the cursor dispdisc made anew and filled; on its first row.
table::area& td_rep_display(table::session& s, base::date dt, base::date dt1);

struct clm_rep_request {
  base::date dt, dt1;
  bool screen = true;  // psf 1, else the printer's codes
  base::decimal td;    // "Trade%": 0 takes every rate and no TD amount
  std::string grp;     // the item group's code
};

// CLAIMREP.<org_prn>, 120 wide in "REPORT VIEWER"; a page breaks above line 58.
frame::text_road clm_rep_road();

// Writes the report over the open items, billdata, billmst and actmst; its path.
std::filesystem::path clm_rep_report(table::session& s, const runtime::context& ctx,
                                     const clm_rep_request& r);

}  // namespace vemo::salesreports::analysis
