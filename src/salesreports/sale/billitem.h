#pragma once
// The bill-wise listings of the sale lines of a period, one row per line, into
// the cursor `billitem` (tag bdtsrnum: bill date as yyyymmdd, bsr, bno in five
// characters), numbered into srn in that order (the lines of one bill in the
// order read):
//   billitem  amounts, taxes, discounts and the bill's net amount on its first
//             row (the row of a bill-wise line: kind, series and number);
//   salewgt   each line's quantity, weight per unit and net weight.
// Both read billdata once in kind, number and date order, leaving out lines
// outside the period and lines marked id_cancel "Y", and narrow them by item
// group, party and item. A line whose item or party is missing has blank names
// and is dropped by a Selective item or party choice.
#include <functional>
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

enum class billwise { billitem, salewgt };

// The family's calling contract: the period, the one group (salewgt: blank for
// all groups), the mode letter, the party and item choices (1 all, 2 marked)
// and the group choice of billitem (2: groups marked grp_yn "Y").
struct billwise_request {
  base::date dt, dt1;
  std::string grpcd, grpnm;
  char mode = 'P';
  int choice1 = 1, choice2 = 1, choice3 = 1;
};

// The form's cursor `billitem` of the report, made anew and empty.
table::area& create_billitem(table::session& s, billwise k);
// The report program: the cursor (made when missing) emptied, filled from the
// open tables (items, grp_mst, actmst, billdata, billmst) and numbered; on its
// first row. `progress` is told each line's date taken.
table::area& billwise_report(table::session& s, billwise k, const billwise_request& r,
                             const std::function<void(base::date)>& progress = {});

// The layout of the report, which is also its file name in \xlsfile\.
const char* billwise_name(billwise k);

}  // namespace vemo::salesreports::sale
