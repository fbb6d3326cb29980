#pragma once
// What the billing menu and the quick menu do to the tables before they open a
// form: open a table shared unless it is open (data/open.h), put it in an order or
// on its last row, and build the empty work cursors the forms fill. Every failure
// is the table engine's table_error.
#include <string>
#include <string_view>
#include <vector>

#include "data/schema/schema.h"
#include "table/session.h"

namespace vemo::startup::work {

// data::open() then data::set_order().
table::area& open_in_order(table::session& s, std::string_view name, std::string_view tag);
// data::open() then go_bottom().
table::area& open_at_end(table::session& s, std::string_view name);

// A cursor with `cols` and, in this order, a tag per name on the column of that
// name; the last tag is left in force.
table::area& cursor(table::session& s, std::string_view alias,
                    const std::vector<data::column>& cols,
                    const std::vector<std::string>& tags = {});

// Gives every row of `table` whose `key_col` is blank the search key
// (data::search_key) of its `name_col`, in entry order, when the table has the
// column. Closes the table.
void fill_search_keys(table::session& s, std::string_view table, std::string_view key_col,
                      std::string_view name_col);

}  // namespace vemo::startup::work
