#pragma once
// Reading rows of a year table by a tag's key, for the posting routines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/file.h"
#include "table/key_scan.h"
#include "table/session.h"

namespace vemo::ledger {

// The area under `name`, opened shared with the tags of its index when not open.
table::area& open_table(table::session& s, std::string_view name, table::filesystem& fs);
// As open_table, or nullptr when the table is neither open nor found.
table::area* open_table_if_exists(table::session& s, std::string_view name, table::filesystem& fs);

// The tag of `a`, added from the catalogue when the index lacks it.
table::order& tag_of(table::area& a, std::string_view tag);

// The key scans of table/key_scan.h by a tag's name, the tag taken by tag_of.
inline std::vector<uint32_t> rows_with_prefix(table::area& a, std::string_view tag,
                                              const std::string& prefix) {
  return table::rows_with_prefix(a, tag_of(a, tag), prefix);
}
inline void for_each_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                                 const std::function<void(uint32_t, const std::string&)>& fn) {
  table::for_each_with_prefix(a, tag_of(a, tag), prefix, fn);
}
inline void for_each_bytes_with_prefix(table::area& a, std::string_view tag,
                                       const std::string& prefix,
                                       const std::function<void(uint32_t, std::string_view)>& fn) {
  table::for_each_bytes_with_prefix(a, tag_of(a, tag), prefix, fn);
}
inline uint32_t row_of_code(table::area& a, std::string_view tag, std::string_view code) {
  return table::row_of_code(a, tag_of(a, tag), code);
}
class prefix_run : public table::prefix_run {
 public:
  prefix_run(table::area& a, std::string_view tag, const std::string& prefix)
      : table::prefix_run(a, tag_of(a, tag), prefix) {}
};

// The start that every key of `tag` of `a` has for the rows holding `values`
// (column names, any case): the tag's own key evaluated over a row of the table's
// layout holding them, up to where a column not among them comes in, so that the
// prefix holds the series, or any column, exactly when the key does. Values for
// columns the table lacks are dropped. For a tag with a text key.
std::string key_prefix(table::area& a, std::string_view tag, const table::changes& values);

// The shape of a kind-and-number key (imvrnum, idvrnum): whether the series
// follows the kind, and the number's width; of() gives a document's key.
struct number_key {
  bool series = false;
  size_t width = 5;
  std::string kind_part(std::string_view vr, std::string_view sr) const;
  std::string of(std::string_view vr, std::string_view sr, long num) const;
};
// The shape of `tag` of `a`, whose key starts with the columns vr, sr and num.
number_key shape_of(table::area& a, std::string_view tag, const char* vr, const char* sr,
                    const char* num);

// A change list's column (any case): set (or added), read (null when absent), and
// the columns that `a` has, nulls left out (an older folder lacks some columns).
void put(table::changes& c, std::string_view col, const table::value& v);
table::value get(const table::changes& c, std::string_view col);
table::changes known(const table::area& a, const table::changes& c);

// The text value of an expression over a's current row (a key expression).
std::string key_text(table::area& a, const table::expr& e);

}  // namespace vemo::ledger
