#pragma once
// The message list of the provider requests: reply lines added to the cursor
// `alert` (one column `note` C(200)) and shown in the error list form `err`;
// until that form is registered, they are shown in a message box.
#include <string>
#include <vector>

#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::edocs {

// Makes the cursor `alert` afresh (empty).
void make_alert_cursor(table::session& s);
// Empties it (made when missing).
void clear_alert(table::session& s);
// Adds `lines` under those listed before and shows the whole list.
void show_listed(platform::program& prog, table::session& s, QWidget* caller,
                 const std::vector<std::string>& lines);

}  // namespace vemo::edocs
