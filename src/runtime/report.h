#pragma once
// The options that a report's option form hands to its program and grid.
#include <string>

#include "base/date.h"

namespace vemo::runtime {

struct report_vars {
  base::date dt, dt1;  // the as-on date, or the first and last date of the period
  int choice = 0;   // valuation method
  int choice1 = 0;  // item ledger: 1 all groups, 2 the group of grp_mst's current row
  int choice2 = 0;  // stock option; item ledger: 1 all items, 2 the marked ones
  int choice3 = 0;  // 1 "All Group", 2 "Selective Group"
  int choice4 = 0;  // kind: 1 item-wise, 2 group-wise, 3 HSN-wise
  int grp = 1;      // 1 all groups, 2 the group grpcd
  std::string grpcd, grpnm;
  std::string itemcd, itemnm, ptycd, ptynm, agtcd, agtnm;  // one-row picks
  bool grpwise = false, grpwise1 = false;
  std::string hdrcap;  // heading of the valuation method
};

}  // namespace vemo::runtime
