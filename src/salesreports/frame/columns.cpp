/*
 * Reads one column of the record an area stands on as trimmed text, a number or a date. The
 * overloads by name look up the position and pass it to those by position, so a loop over many
 * rows can look it up once. Nothing is converted: a number asked for as text gives an empty
 * string.
 */
#include "salesreports/frame/columns.h"

#include "base/text.h"

namespace vemo::salesreports::frame {

using table::value;

std::string column_text(const table::area& a, int at) {
  // Tested before the cast, since -1 as a size_t would be a huge position.
  if (at < 0) return {};
  const value v = a.get(static_cast<size_t>(at));
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}

base::decimal column_number(const table::area& a, int at) {
  if (at < 0) return {};
  const value v = a.get(static_cast<size_t>(at));
  return v.type() == value::kind::number ? v.number() : base::decimal();
}

base::date column_day(const table::area& a, int at) {
  if (at < 0) return {};
  const value v = a.get(static_cast<size_t>(at));
  return v.type() == value::kind::date ? v.day() : base::date();
}

std::string column_text(const table::area& a, const char* c) { return column_text(a, a.column(c)); }
base::decimal column_number(const table::area& a, const char* c) {
  return column_number(a, a.column(c));
}
base::date column_day(const table::area& a, const char* c) { return column_day(a, a.column(c)); }

}  // namespace vemo::salesreports::frame
