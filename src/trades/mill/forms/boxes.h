#pragma once
// The boxes the pass and milling screens share: the date of the open year,
// the party and the item taken by code or from their lists.
#include <QLineEdit>

#include "platform/forms/form.h"
#include "table/area.h"

namespace vemo::trades::mill {

// Empty: `empty_message` in a box; outside the open year: the alert "Date is
// out of financial Year". False keeps the cursor in the box.
bool date_left(platform::form& f, QLineEdit* date, const char* empty_message);
// The party of the code typed, or else the one taken in the "Job Master" list
// in code order; its code and name in the boxes. Esc in the list keeps them.
void take_party(platform::form& f, table::area& job_mst, QLineEdit* code, QLineEdit* name);
// The item of the code typed, or else, items placed on the nearest name, the
// one the item list leaves current.
void take_item(platform::form& f, table::area& items, QLineEdit* code, QLineEdit* name);
// A name read from a table into a display box.
void show_text(QLineEdit* e, const std::string& text, table::area& from);

}  // namespace vemo::trades::mill
