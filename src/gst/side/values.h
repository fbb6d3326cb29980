#pragma once
// A column of an area's current row, read as the side actions read it: blank
// when the table lacks the column or holds another kind of value there.
#include <string>

#include "base/decimal.h"
#include "base/text.h"
#include "table/area.h"

namespace vemo::gst::side {

inline std::string text_of(const table::area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const table::value v = a.get(col);
  return v.type() == table::value::kind::text ? v.text() : std::string();
}

inline std::string trimmed_text(const table::area& a, const char* col) {
  return base::alltrim(text_of(a, col));
}

inline base::decimal number_of(const table::area& a, const char* col) {
  if (a.column(col) < 0) return base::decimal();
  const table::value v = a.get(col);
  return v.type() == table::value::kind::number ? v.number() : base::decimal();
}

}  // namespace vemo::gst::side
