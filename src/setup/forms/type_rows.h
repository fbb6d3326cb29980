#pragma once
// What the GST and VAT-era sale type forms share over their filtered
// `invsetup`: moving to the next or prior type, the type shown after a delete,
// and the "Invoice Type " list of Modify. Record numbers; 0 for none.
#include <QWidget>
#include <cstdint>
#include <string_view>

#include "platform/forms/program.h"
#include "table/area.h"

namespace vemo::setup {

// The type after (by 1) or before (by -1) `shown`; `shown` at either end.
uint32_t type_after_move(table::area& inv, uint32_t shown, int by);
// Deletes `shown` and gives the type to show: the next one, else the last.
uint32_t delete_type(table::area& inv, uint32_t shown);
// The list of the types (code, `separator`, name), opened on `shown`: the
// type chosen, or `shown` when the list is left with Esc.
uint32_t pick_type(platform::program& prog, table::area& inv, uint32_t shown, QWidget* parent,
                   std::string_view separator);

}  // namespace vemo::setup
