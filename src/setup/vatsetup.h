#pragma once
// The rules of the VAT tax row grid `vatsetup`, without windows: its views
// over the VAT rows, the lines that describe a row and the clean-up on leaving.
#include <string>
#include <vector>

#include "table/area.h"

namespace vemo::setup {

enum class vat_view { all, sale, purc };

// Filters `vatsetup` to the VAT rows (`vatgst1` "V") of a view: "Sale" the
// rows whose type begins with S or s, "Purc" with P or p.
void show_vat_view(table::area& vatsetup, vat_view v);

// The seven lines under the grid for the current row (null: no row).
std::vector<std::string> vat_row_lines(const table::area* vatsetup);

// Leaving the grid: the clean-up of the view shown (rows without an account
// deleted, types completed, the walk stopped at the first row missing its type
// or category), then the view removed and the tax and surcharge accounts that
// serve both Sale and Purc rows named. The warnings, in order.
std::vector<std::string> vat_exit_warnings(table::area& vatsetup);

}  // namespace vemo::setup
