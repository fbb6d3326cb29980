#pragma once
// The period lock of `lock`: one row per voucher type with the first and last
// date the administrator locked.
#include <string_view>

#include "base/date.h"
#include "table/session.h"

namespace vemo::ledger {

// Whether `d` lies in the locked period of voucher type `type` ("CV", "JV",
// "SV", "PV", ...): the first row of the type, both dates set. False without
// the table. The table's current row stays.
bool period_locked(table::session& s, std::string_view type, base::date d);

}  // namespace vemo::ledger
