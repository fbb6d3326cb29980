#pragma once
// The item group record's rules over `grp_mst`: the code rule (four digits, the
// highest numeric code plus one; a code beginning with a letter counts 0), the
// save (a new group takes its code again under the table's append lock, and
// the user is told when it changed) and the delete rule (no group that an item
// names by `item_grpcd`). No windows.
#include <optional>
#include <string>

#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* group_codes_exhausted = "No further group code is free";

// The next group code, or nullopt when none is left; `grp_mst` is left without
// a filter after its last row.
std::optional<std::string> propose_group_code(table::area& grp);

// Writes the group: `values` by column name (names that are no column are
// skipped; `group_code` is set here). A new group's other columns start blank
// and zero; a changed group keeps what `values` does not name. A changed group
// is found again by code; gone: "Group Not Found", nothing written. `grp_mst`
// is left on the saved row. The code, or nullopt when nothing was written.
std::optional<std::string> save_group(table::area& grp, runtime::messages& msg,
                                      const table::row& values, bool add, const std::string& code);

// "Sure to Delete " (No preselected); on Yes, a group that an item names is
// refused with "This Group Link with item Hence No Deletion"; otherwise it is
// deleted and `grp_mst` stands on the next group by name, or the last. `items`
// is opened when it is not open. True when deleted.
bool delete_group(table::session& s, table::area& grp, runtime::messages& msg);

}  // namespace vemo::masters
