#pragma once
// Opening a table by name the way every menu and form does: reuse the area that is
// already open, else open the table shared through the session's search path; and
// putting an area in a tag's order, building the tag from the catalogue first when
// its index lacks it. Failures are the table engine's table_error.
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/session.h"

namespace vemo::data {

// The area under `alias` (default: `name`), selected; when there is none, `name`
// opened shared under that alias, and selected. Throws table_error when the table
// is not found.
table::area& open(table::session& s, std::string_view name, std::string_view alias = {});
// As open(), but nullptr, with the session unchanged, when the area is not open
// and the table is not found.
table::area* open_if_exists(table::session& s, std::string_view name, std::string_view alias = {});
// open() of each name in turn; the last one is left selected.
void open_all(table::session& s, const std::vector<std::string>& names);

// Sets the order `tag` of an area. When the area lacks the tag, it is added first
// from the catalogue's definition for the area's table (by its table name, so also
// under another alias), or from the tags of the documents the start upgrade makes
// (stkin, stkiss, purmst, prmst, saleret, srmst: stknum and imvrnum), or from the
// tags re-indexing builds on the table whose key is the same with and without the
// series switch (stkindet's stkicode). Throws table_error when none defines the tag.
void set_order(table::area& a, std::string_view tag);

}  // namespace vemo::data
