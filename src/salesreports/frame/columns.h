#pragma once
// A column of the current record as the sale reports read it: a missing
// column, or one of another kind, reads as empty.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::salesreports::frame {

// The text trimmed.
std::string column_text(const table::area& a, const char* c);
base::decimal column_number(const table::area& a, const char* c);
base::date column_day(const table::area& a, const char* c);

// The same by the column's position, found once (-1: a missing column).
std::string column_text(const table::area& a, int at);
base::decimal column_number(const table::area& a, int at);
base::date column_day(const table::area& a, int at);

}  // namespace vemo::salesreports::frame
