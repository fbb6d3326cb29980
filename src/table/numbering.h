#pragma once
// Document numbers: the highest number so far plus one, taken and written in one
// step under the table's header (append) lock, so two users never take the same
// number. A number shown to the user earlier is re-taken this way at save; the
// result says whether it changed.
#include <functional>
#include <string>
#include <string_view>

#include "table/area.h"
#include "table/value.h"

namespace vemo::table {

// Which rows count and how their number is read. Deleted rows never count; the
// area's filter is ignored (the number belongs to the table, not to a view).
struct number_scope {
  // Rows that belong to the series; all rows when empty.
  condition in_scope;
  // With a tag: only rows of that tag whose key begins with `prefix` (the whole tag
  // when prefix is null), walked from the highest key down to the first row in
  // scope, whose number is taken as the highest. The tag must order by the number
  // within the prefix. Without a tag every row is read.
  std::string tag;
  value prefix;
  // The number of the current row; default: the column (VAL of a text column).
  std::function<long long(const area&)> number_of;
};

struct number_taken {
  long long number = 0;
  bool changed = false;  // differs from the number proposed
};

// Appends a row holding `values` and the new number in `column` (an N column, or
// a C column right-aligned as STR() writes it) and leaves the area on it.
// `proposed` is the number shown earlier, 0 when none. Throws table_error when the
// header lock stays busy.
number_taken next_number(area& a, std::string_view column, const number_scope& scope,
                         const changes& values = {}, long long proposed = 0);

// The number next_number would take now, without writing (to show in a new form).
long long propose_number(area& a, std::string_view column, const number_scope& scope);

}  // namespace vemo::table
