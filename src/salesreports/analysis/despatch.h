#pragma once
// The despatch reports, both into the cursor desp (tag pdno on party name,
// date and the bill number text, which sort as text), the accounts in name
// order (the cash account "0001" passed over; with `marked` those with select
// "Y" alone), each account's bills of the period in imvrnum order, cancelled
// ones passed over, from one pass of billmst:
//   ptydesp  one row per bill with its transport details; `tpt` (trimmed, as
//            the bill's) limits it to one transporter;
//   desprep  one row per line of the credit bills (im_bc not "C") with the
//            bill's net amount; `agtcd` limits it to one salesman.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

table::area& ptydesp_report(table::session& s, base::date from, base::date to, bool marked,
                            const std::string& tpt);
table::area& desprep_report(table::session& s, base::date from, base::date to, bool marked,
                            const std::string& agtcd);

}  // namespace vemo::salesreports::analysis
