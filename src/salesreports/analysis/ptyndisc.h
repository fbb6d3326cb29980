#pragma once
// The party-wise net discount report `ptyndisc`: per party, the net and
// taxable amounts and the first three bill discount amounts of the sale bills
// of a period that carry one (cash sales of account 0001 and cancelled bills
// left out), into the cursor `tmpcomm` in party-name order. One pass of the
// bills along imvrnum.
#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

// The cursor tmpcomm (tag pname) made anew, empty.
table::area& create_tmpcomm(table::session& s);
// Fills tmpcomm from the open billmst and actmst; on its first row.
table::area& ptyndisc_pass(table::session& s, base::date dt, base::date dt1);

}  // namespace vemo::salesreports::analysis
