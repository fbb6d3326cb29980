#pragma once
// What the billing menu and the quick menu do to the tables before they open a
// form: open a table shared unless it is open, put it in an order or on its last
// row, and build the empty work cursors the forms fill.
//
// Orders are the tags of the year tables' catalogue; a table opened here without
// the tag among its orders gets it built from the catalogue's key. Every failure
// is the table engine's table_error.
#include <string>
#include <string_view>
#include <vector>

#include "data/schema/schema.h"
#include "table/session.h"

namespace vemo::startup::work {

// The table open under its own name, opened shared when it is not.
table::area& open(table::session& s, std::string_view name);
// Opens each of `names` that is not open; leaves the last one selected.
void open_all(table::session& s, const std::vector<std::string>& names);
// Sets the order `tag` of an open area, adding the tag from the catalogue when the
// area lacks it. Throws table_error when the catalogue has no such tag either.
void set_order(table::area& a, std::string_view tag);
// open() then set_order().
table::area& open_in_order(table::session& s, std::string_view name, std::string_view tag);
// open() then go_bottom().
table::area& open_at_end(table::session& s, std::string_view name);

// A cursor with `cols` and, in this order, a tag per name on the column of that
// name; the last tag is left in force.
table::area& cursor(table::session& s, std::string_view alias,
                    const std::vector<data::column>& cols,
                    const std::vector<std::string>& tags = {});

// The search key of a name: the trimmed name without blanks and without ".",
// "&", "\" and "/" ("M/S. A & B TRADERS" gives "MSABTRADERS").
std::string search_key(std::string_view name);
// Gives every row of `table` whose `key_col` is blank the search key of its
// `name_col`, in entry order, when the table has the column. Closes the table.
void fill_search_keys(table::session& s, std::string_view table, std::string_view key_col,
                      std::string_view name_col);

}  // namespace vemo::startup::work
