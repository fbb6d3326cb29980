#pragma once
// Keys the line grids of the sale-side document forms share.
#include <QWidget>

#include <span>

#include "gst/sales/forms/lines_model.h"
#include "gst/sales/grid_layout.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"

namespace vemo::gst {

// "=" in the grid's quantity (7) or rate (9) cell: the expression calculator,
// its value into the cell holding 0. The cell's editor is put away unstored
// while it is open and opened again with the value, for the cell to be
// confirmed as typed. Elsewhere "=" is typed into the focused editor.
// `positions`: the cell number of each grid column.
void equal_key(platform::program& prog, QWidget* owner, platform::grid& grid, lines_model& rows,
               std::span<const int> positions = grid_positions);
// The same over the cells of the line fields `fields` (by the grid's columns).
void equal_key_on(platform::program& prog, QWidget* owner, platform::grid& grid, lines_model& rows,
                  std::span<const char* const> fields);

}  // namespace vemo::gst
