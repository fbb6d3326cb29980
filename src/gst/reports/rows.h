#pragma once
// Columns of a table read straight from its record bytes, for the reports that
// walk many rows by a tag (ledger::for_each_with_prefix). A column the table
// lacks reads as blank: empty text, zero, the empty date.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::gst {

class raw_columns {
 public:
  raw_columns(const table::area& a, std::initializer_list<const char*> names);
  std::string text(const std::string& rec, size_t i) const;
  base::decimal number(const std::string& rec, size_t i) const;
  base::date day(const std::string& rec, size_t i) const;

 private:
  const table::structure& layout_;
  std::vector<int> cols_;
  table::value get(const std::string& rec, size_t i) const;
};

// A column of the current row, text untrimmed (the area's readers).
inline std::string row_text(const table::area& a, std::string_view col) {
  return a.text(col, table::trimmed::none);
}
inline base::decimal row_number(const table::area& a, std::string_view col) {
  return a.number(col);
}

}  // namespace vemo::gst
