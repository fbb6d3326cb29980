#pragma once
// Small readers of the item tools: a column's trimmed text or number, 0 or
// empty when the table lacks the column.
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "base/text.h"
#include "table/area.h"

namespace vemo::masters::itemtools {

inline std::string text_of(const table::area& a, std::string_view col) {
  if (a.eof() || a.column(col) < 0) return {};
  return base::alltrim(a.get(col).text());
}

inline base::decimal number_of(const table::area& a, std::string_view col) {
  if (a.eof() || a.column(col) < 0) return {};
  const table::value v = a.get(col);
  return v.type() == table::value::kind::number ? v.number() : base::decimal();
}

// The name of the area's current order, empty for record order.
inline std::string order_name(table::area& a) {
  const table::order* o = a.current_order();
  return o ? o->name() : std::string();
}

}  // namespace vemo::masters::itemtools
