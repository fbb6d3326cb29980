#pragma once
// The month-wise stock and the minimum-level list, each filling its cursor
// without widgets, items in name order:
//   stkmon  tmp: for each item not hidden from stock (showstk "N"), the running
//           stock from item_oqty at the end of each month April to March, the
//           rows of each month told by the month's number alone (mrt_io in
//           capitals "I" adds, "O" takes off); an item is left out only when
//           each of its twelve figures is 0;
//   minstk  tmpcomm: the items not hidden (item_hide "Y") with a minimum level
//           whose stock on a date (mrt_io "I" and "O" as stored) is below it,
//           with the quantity short.
// An empty group code covers every group.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::stock::lists {

table::area& stkmon(table::session& s, const std::string& grpcd);
table::area& minstk(table::session& s, base::date dt1, const std::string& grpcd);

// The month columns of tmp, April to March.
inline constexpr const char* month_columns[12] = {"apr", "may", "jun", "jul", "aug", "sep",
                                                  "oct", "nov", "dec", "jan", "feb", "mar"};

}  // namespace vemo::stock::lists
