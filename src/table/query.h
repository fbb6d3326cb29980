#pragma once
// Shapes of "select ... into cursor" written over work areas. Every helper reads
// the visible rows of its sources (set deleted on, the source's filter) in the
// source's current order, and leaves the new cursor selected in the session at
// its top. A cursor replaces an earlier area of the same alias. Columns are named
// as in the source; the result's columns keep the source's definitions.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/session.h"

namespace vemo::table {

class filesystem;

// One row per distinct combination of `columns`, in ascending order of them.
area& distinct(session& s, area& src, std::string_view into,
               const std::vector<std::string>& columns, const condition& where = {});

// One row per combination of `by` (ascending), with the sum of each column of `sums`
// as an N(20, its decimals) column of the same name. Groups where `having`, read on
// the result row, does not hold are left out.
area& group_sum(session& s, area& src, std::string_view into, const std::vector<std::string>& by,
                const std::vector<std::string>& sums, const condition& where = {},
                const condition& having = {});

// Seeks key in `tag` of a, keeping a's current order. Not found leaves a at eof,
// where its columns read blank: the left lookup.
bool lookup(area& a, std::string_view tag, const value& key);
// Whether `tag` of a holds a visible row with key; a keeps its order and position.
bool has_key(area& a, std::string_view tag, const value& key);
// Whether a visible row of a satisfies c; a keeps its position.
bool any(area& a, const condition& c);

// A column of a join result: "name" (looked up in left, then right) or "alias.name".
// For each row of `left` where `where` holds, one result row per row of `right`
// whose key in `right_tag` matches key(left); with `keep_unmatched` a left row
// without a match gives one row whose right columns are blank.
area& join(session& s, std::string_view into, area& left, area& right, std::string_view right_tag,
           const std::function<value(const area&)>& key, const std::vector<std::string>& columns,
           bool keep_unmatched, const condition& where = {});

// The rows of every source, in turn, into one cursor of `layout`; columns matched
// by name, those a source lacks left blank.
area& union_all(session& s, std::string_view into, const structure& layout,
                const std::vector<area*>& sources);

// The rows of src (all columns, or `columns`) where `where` holds, into a cursor.
area& copy_to_cursor(session& s, area& src, std::string_view into,
                     const std::vector<std::string>& columns = {}, const condition& where = {});

// Like copy_to_cursor, with the rows in the order of `by` (a tag definition read
// on src), then the tags `tags` added to the cursor; the first is selected.
area& sort_into(session& s, area& src, std::string_view into, const tag_def& by,
                const std::vector<tag_def>& tags = {}, const condition& where = {},
                const std::vector<std::string>& columns = {});

// Appends the rows of src where `where` holds to dst, columns matched by name
// (memo texts included). Returns the rows appended.
uint32_t append_from(area& dst, area& src, const condition& where = {});

// Appends fixed-width text lines (SDF): each line holds dst's columns in order at
// their widths (memo columns have no place; C N F D L columns only); a short line
// leaves the rest blank. Lines end with LF or CR LF; a Ctrl-Z ends the text. Throws
// table_error naming the line when a value does not read; rows before it stay
// appended. Returns the rows appended.
uint32_t append_sdf(area& dst, std::string_view text);
uint32_t append_sdf(area& dst, filesystem& fs, const std::string& path);

}  // namespace vemo::table
