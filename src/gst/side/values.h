#pragma once
// A column of an area's current row, read as the side actions read it: blank
// when the table lacks the column or holds another kind of value there (the
// area's column readers).
#include <string>

#include "base/decimal.h"
#include "base/text.h"
#include "table/area.h"

namespace vemo::gst::side {

inline std::string text_of(const table::area& a, const char* col) {
  return a.text(col, table::trimmed::none);
}
inline std::string trimmed_text(const table::area& a, const char* col) { return a.text(col); }
inline base::decimal number_of(const table::area& a, const char* col) { return a.number(col); }

}  // namespace vemo::gst::side
