#pragma once
// Small helpers of the sale posting over rows (by upper-case column name) and
// change lists (by any case), and the check that a value fits its column.
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::gst::post {

// A column of a row: text trimmed on the right, number, date; blank or 0 when the
// row lacks it or holds another kind.
std::string text(const table::row& r, std::string_view col);
base::decimal number(const table::row& r, std::string_view col);
base::date day(const table::row& r, std::string_view col);

// The same over the current row of an area (its column readers).
inline std::string text(const table::area& a, std::string_view col) {
  return a.text(col, table::trimmed::right);
}
inline base::decimal number(const table::area& a, std::string_view col) { return a.number(col); }

// Sets (or adds) a column of a change list.
void put(table::changes& c, std::string_view col, const table::value& v);
table::value get(const table::changes& c, std::string_view col);

// The columns of `c` that `a` has; the others are dropped (an older folder lacks them).
table::changes known(const table::area& a, const table::changes& c);

// Throws base::failure naming the table, the column and the value when a number
// of `c` is too wide for its column of `a` (texts are cut to the width).
void check_fits(const table::area& a, std::string_view table, const table::changes& c);

// STR(x, len, dec) without its leading blanks.
std::string num_text(const base::decimal& x, int len, int dec);

}  // namespace vemo::gst::post
