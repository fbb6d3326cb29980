#pragma once
// Reading rows of a year table by a tag's key, for the posting routines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/format/file.h"
#include "table/session.h"

namespace vemo::ledger {

// The area under `name`, opened shared with the tags of its index when not open.
table::area& open_table(table::session& s, std::string_view name, table::filesystem& fs);
// As open_table, or nullptr when the table is neither open nor found.
table::area* open_table_if_exists(table::session& s, std::string_view name, table::filesystem& fs);

// The tag of `a`, added from the catalogue when the index lacks it.
table::order& tag_of(table::area& a, std::string_view tag);

// Record numbers of the rows not marked deleted whose key in `tag` begins with the
// text `prefix`, in key order. Sees rows other users appended.
std::vector<uint32_t> rows_with_prefix(table::area& a, std::string_view tag,
                                       const std::string& prefix);

// Calls fn(recno, record bytes) for each row not marked deleted whose key in `tag`
// begins with `prefix`, in key order, reading each row once; the area does not move.
void for_each_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                          const std::function<void(uint32_t, const std::string&)>& fn);

// As for_each_with_prefix, the bytes given as a view valid during the call (fn must
// not use a), read in place where the table is read so (no copy), the rows ahead
// fetched early: for sums over a long run of rows.
void for_each_bytes_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                                const std::function<void(uint32_t, std::string_view)>& fn);

// The first row not marked deleted whose key in `tag` is the code padded to 4, or 0.
uint32_t row_of_code(table::area& a, std::string_view tag, std::string_view code);

// The text value of an expression over a's current row (a key expression).
std::string key_text(table::area& a, const table::expr& e);

}  // namespace vemo::ledger
