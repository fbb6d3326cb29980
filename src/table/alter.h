#pragma once
// Table files: creating them, structure changes, copies and a new index file.
//
// Every change needs the table opened exclusively and rewrites it: the new table
// (and memo file) is written beside the old one and replaces it by rename (see
// dbf.h), so a stop leaves the old table or the new one, and a value that the new
// structure cannot hold is an error naming the record and column, raised before
// anything is replaced. The store then works on the new table. The table's
// structural index is built anew from the new rows in the same rewrite and goes in
// with it: a renamed column is renamed in every tag's key and FOR text; a tag that
// names a removed column, or whose key the new structure cannot make (a type
// change), is dropped. Each change returns a message per tag dropped, naming it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/store.h"

namespace vemo::table {

class filesystem;

// Opens a table file as a store of its own, outside any session: shared or
// exclusive, read-only when `read_only`. Throws table_error when the file is
// missing or damaged, or when the opening conflicts with another user's (exclusive
// against any other); see dbf_store::open.
std::unique_ptr<table_file> open_table_file(filesystem& fs, const std::string& path, bool exclusive,
                                            bool read_only = false);

// Creates an empty table file in `format` (replacing a file of that name) and opens
// it exclusively; see dbf_store::create. Without `fs`, on disk.
std::unique_ptr<table_file> create_table(filesystem& fs, const std::string& path,
                                         const structure& layout, table_format format);
std::unique_ptr<table_file> create_table(const std::string& path, const structure& layout,
                                         table_format format);

// Checks a column for a new table of `format` and sets the widths fixed by its type
// (D 8, L 1, M 10 or 4, ...). Throws table_error naming the column.
field checked_column(const field& f, table_format format);

// Adds a column at the end (before _NullFlags); every row gets `initial`, or a blank
// (empty text, zero, empty date, false) when it is null. A memo column takes text.
std::vector<std::string> add_column(table_file& t, const field& col, const value& initial = value());

// Changes a column's type, width and decimals keeping its values as far as the new
// definition holds them: text is cut or padded; numbers are rounded to the new
// decimals; text becomes a number by VAL() and a number becomes text by STR() with
// the new width (fewer decimals when they do not fit); a date becomes dd/mm/yyyy
// text and such text (or yyyymmdd) a date; a logical becomes "T"/"F". A number that
// does not fit the new width is an error. Other conversions leave the column blank.
std::vector<std::string> change_column(table_file& t, std::string_view name, char type, int len, int dec = 0);

std::vector<std::string> remove_column(table_file& t, std::string_view name);
std::vector<std::string> rename_column(table_file& t, std::string_view name,
                                       std::string_view new_name);

// Copies structure and rows (deleted ones skipped, keep(recno) choosing among the
// others) to a new table file in either format; see dbf_store::copy_to.
uint32_t copy_table(table_file& from, filesystem& fs, const std::string& path, table_format format,
                    const std::function<bool(uint32_t recno)>& keep = {});

// Writes a new index file beside the table at `table_path` (<name>.cdx, .CDX when the
// table's extension is upper case), replacing one of that name, with one tag per
// entry of `tags` (added to the area's orders too) keyed over the visible rows in
// record order; then marks the table's header as having it. Needs exclusive use.
void write_index(area& a, const std::string& table_path, const std::vector<tag_def>& tags);

}  // namespace vemo::table
