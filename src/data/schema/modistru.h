#pragma once
// The accounting side's structure upgrade of the open year, run each time the
// accounting main form opens. It keeps no level: every step tests before it acts,
// so on a year that is up to date it writes nothing but the effective tax rates of
// vatsetup that differ from their rate and surcharge, and the placeholder rows
// when they are missing.
//
// Needs the session's search path on the year folder (program folder first) and
// the template folder data\ of the program folder; challan, when the year lacks it,
// is made as re-indexing makes it. Leaves every table closed. Throws table_error
// when a table is missing from the year and the template, or cannot be opened
// (another user holding it where a column must be added) or written.
#include <string_view>

#include "table/session.h"

namespace vemo::data {

// `year_folder` is org_path, Windows style relative to the program folder
// ("ABC\2024\").
void modistru(table::session& s, std::string_view year_folder);

// The challan table of the year folder: created in the engine's current format
// when no challan table is found (re-indexing then builds its tags), else an older
// challan brought to its columns, rows kept. Returns whether it was created.
bool ensure_challan(table::session& s, std::string_view year_folder);

// The texts of the placeholder rows that the pick lists keep in their lists.
inline constexpr std::string_view placeholder_item = "a.<<CREATE NEW ITEMS>>";
inline constexpr std::string_view placeholder_account = "a.<<Create New Account >>";

}  // namespace vemo::data
