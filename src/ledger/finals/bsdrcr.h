#pragma once
// bsdrcr: the debtors ("D") or the creditors ("C") as on a date for the
// final-accounts viewer, into its open cursor `detail` (code, name, town,
// amount): the accounts of natures 1004 and 0602 by name, placed by the sign of
// the balance (book-closing legs counted), each amount positive. Rows are added
// only when `showdet` is 1; `detail` is emptied either way.
#include <string_view>

#include "base/date.h"
#include "table/session.h"

namespace vemo::ledger::finals {

// Throws table_error when `detail` is not open.
void bsdrcr(table::session& s, std::string_view side, base::date on, int showdet);

}  // namespace vemo::ledger::finals
