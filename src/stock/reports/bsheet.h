#pragma once
// "Send Stk to B.Sheet": the total value shown goes into bstk of the current row
// of bsheet (opened when it is not open; its first row when it stands on none),
// under the row's lock. Nothing changes when bsheet has no row or is not found.
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::stock::reports {

// True when a row was written.
bool send_to_bsheet(table::session& s, const base::decimal& total);

}  // namespace vemo::stock::reports
