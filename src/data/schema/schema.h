#pragma once
// The three structure steps every schema upgrade is made of. Each tests before it
// acts, so a step whose work is done does nothing and every step may run at every
// start.
//
// Tables are named by their bare name and found through the session's search path
// (program folder first, then the year folder). A structure step closes the
// table's areas and reads the column on a shared opening; only a step that is due
// opens the file exclusively for the change and closes it again, so a table that
// is already as wanted is never refused while another user has it open. A due step
// on a table that another user has open fails with a table_error naming the table.
// A step leaves no area of its table open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/field.h"
#include "table/session.h"
#include "table/value.h"

namespace vemo::data {

// A column for a layout: name, type (C N D L M), width and decimals.
struct column {
  std::string name;
  char type = 'C';
  int len = 0;
  int dec = 0;
};
table::structure layout(const std::vector<column>& cols);

// Create-by-copy: when no table `name` is found, writes the scratch table `abc` in
// the program folder with `cols` and copies it, in the older table format, to
// `folder` (Windows style relative to the program folder, "ABC\2024\") as
// <name>.dbf; then closes all tables. Returns whether it created the table.
bool create_by_copy(table::session& s, std::string_view folder, std::string_view name,
                    const table::structure& cols);

// Direct creation by path: when no table `name` is found, writes <name>.dbf in
// `folder` with `cols` in the engine's current table format (no scratch table, no
// rows), then closes all tables, or with `keep_others` only that one (for a form
// opened over others that hold their tables). Returns whether it created the table.
bool create_directly(table::session& s, std::string_view folder, std::string_view name,
                     const table::structure& cols, bool keep_others = false);

// Copy of a sister table: when no table `name` is found, copies the sister table
// (found by its bare name), structure and rows, to `folder` as <name>.dbf in the
// older table format and marks every copied row deleted. Returns whether it made
// the table.
bool copy_sister(table::session& s, std::string_view folder, std::string_view sister,
                 std::string_view name);

// File copy from the template folder data\: when no table `name` is found, copies
// its data file, memo file and (with `index`) its index file from the template
// folder to `folder`. Returns whether it copied; throws table_error when the
// template lacks the table.
bool copy_from_template(table::session& s, std::string_view folder, std::string_view name,
                        bool index = true);

// Where a default of the add-column step goes.
enum class fill { current_row, every_row };

// Add-column: adds `col` to `table` when the table has no column of that name.
// A non-null `initial` is then written into the current row of the freshly opened
// table (its first row: a one-row settings table's only row) or into every row.
// Returns whether it added the column.
bool add_column(table::session& s, std::string_view table, const column& col,
                const table::value& initial = {}, fill where = fill::current_row);

// Widen: the test that fires the step.
enum class widen_when {
  narrower,  // the column is narrower than the new width (or missing: then it is added)
  exactly,   // the column is exactly `old_width` wide
};
// Changes `col`'s definition in place keeping its values when the test holds, and
// then makes the table's index tags again. Returns whether it changed (or added)
// the column.
bool widen(table::session& s, std::string_view table, const column& col, widen_when test,
           int old_width = 0);

// Width of a column of a table found through the search path; 0 when the column is
// missing. Throws table_error when the table is not found.
int width_of(table::session& s, std::string_view table, std::string_view column);
// The column's definition, read as width_of reads it; nullopt when it is missing.
std::optional<table::field> field_of(table::session& s, std::string_view table,
                                     std::string_view column);

// Host path of a Windows-style folder relative to the session's program folder,
// with each component found case-insensitively where it exists. Throws
// base::failure for a folder outside the program folder ("..\\x", an absolute path).
std::string host_folder(const table::session& s, std::string_view folder);

}  // namespace vemo::data
