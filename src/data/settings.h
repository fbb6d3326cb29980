#pragma once
// The one-row settings tables (setup, setup2, printset, stamp): a column of their
// single row, read by table and column name.
#include <string>
#include <string_view>

#include "table/session.h"

namespace vemo::data {

// The trimmed text of `column` in the first visible row of `table` (of a number
// column, its digits without trailing zeros). The table is
// opened (shared, through the search path, and so selected) when it is not open;
// an open area on a row stays on it (one after its last row is left on its first).
// Blank when the table is not found, lacks the
// column or holds no row. Throws table_error only when opening the table fails.
std::string setting(table::session& s, std::string_view table, std::string_view column);

}  // namespace vemo::data
