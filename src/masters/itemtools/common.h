#pragma once
// Small helpers of the item tools: a column's trimmed text or number, 0 or empty
// when the table lacks the column (the area's readers, for the item tool forms).
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "base/text.h"
#include "table/area.h"

namespace vemo::masters::itemtools {

inline std::string text_of(const table::area& a, std::string_view col) { return a.text(col); }
inline base::decimal number_of(const table::area& a, std::string_view col) { return a.number(col); }

// The name of the area's current order, empty for record order.
inline std::string order_name(table::area& a) {
  const table::order* o = a.current_order();
  return o ? o->name() : std::string();
}

}  // namespace vemo::masters::itemtools
