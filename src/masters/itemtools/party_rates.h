#pragma once
// The agreed terms of one party (or, under `kostel` of `printset`, one agent)
// for its items: the rows of `pt_it_rt` edited as lines of the work cursor
// `tmppty`, and written back in place.
//
// The save rewrites the party's rows where they stand: a row of an item still
// among the lines takes the line's values, a line of a new item is appended,
// and rows of items no longer among the lines, or whose five values are all 0,
// are deleted last. A save stopped part-way (a failed write) thus leaves every
// stored term either as it was or as saved; a second save completes it. The
// stored result is that of deleting the party's rows and adding the lines.
#include <optional>
#include <string>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters::itemtools {

// Makes `tmppty` empty (replacing a cursor of that name).
table::area& make_tmppty(table::session& s);

// Fills `tmppty` with the rows of `code` in `pt_it_rt`, in the order of tag
// `ptcode`: the item's present name and group from `items` (empty when the
// item is gone), the row's unit or else the item's, and the five values. One
// empty line when the party has none. Leaves `tmppty` on its first line.
void load_party_rates(table::session& s, const std::string& code);

// The item the user typed into a line's "CODE", looked up in `items`: a short
// name equal to the typed four characters, an item code padded with zeros, a
// short name padded on the left with blanks. True when found (`items` stands
// on it); false leaves `items` positioned by name at the nearest match (or on
// its first row when nothing was typed), for the item pick list.
bool find_typed_item(table::area& items, const std::string& typed);

// Fills line `recno` of `tmppty` from the item on which `items` stands. When
// another line already holds that item, the line's code is blanked and that
// other line's rate is returned.
std::optional<base::decimal> take_item(table::session& s, uint32_t recno);

// "This Item Aready Enter With Rate " and the rate, ten wide with 2 decimals.
std::string duplicate_message(const base::decimal& rate);

// Writes the lines of `tmppty` as the rows of `code` (see above); nothing
// when `code` is blank. Lines without an item code, or whose five values are
// all 0, store nothing.
void save_party_rates(table::session& s, const std::string& code);

}  // namespace vemo::masters::itemtools
