#pragma once
// A cursor written to a new workbook: a heading row with the column names,
// then every row the cursor visits from its first, in its current order and
// filter. C and M columns as text (decoded from the tables' code page), N and
// F as numbers with their decimals, D as dates, L as Y or N. The cursor is left
// at its end. Throws std::runtime_error naming the file when it cannot be written.
#include <string>

#include "base/codepage.h"
#include "table/area.h"

namespace vemo::platform {

void write_cursor_xlsx(table::area& cursor, const std::string& path,
                       const std::string& sheet = "Sheet1",
                       base::codepage cp = base::codepage::cp1252);

}  // namespace vemo::platform
