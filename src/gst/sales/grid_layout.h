#pragma once
// The layout of the GST sale's line grid: which line field each of the 18
// columns shows, under which header, and whether it may be edited, as the
// switches of `printset` reshape it for optional columns and trades.
//
// The switch lines are data (grid_layout.cpp), applied in order, a later line
// overriding an earlier one. Columns are named by their number; `grid_positions`
// gives the order in which they stand on the screen. Qt-free: the entry form
// applies the result to its grid.
#include <array>
#include <string>

#include "table/area.h"

namespace vemo::gst {

enum class grid_mode { view, add, modify };

// Whose switch lines: the sale bill's, or the proforma's (the rules up to
// `col_free`, without the hotel, MRP-discount and HSN-lock lines; `col_disc` after
// the trade lines while editing; column 11 headed "HSN Code").
enum class grid_rules { sale, proforma };

struct grid_column {
  // The line field shown: a `tmpbill` column; column 1 shows the row's number
  // (empty field) and column 6 by default the sum of the three GST rates.
  std::string field;
  std::string header;
  bool editable = false;
};

inline constexpr int grid_columns = 18;

// Column numbers in screen order.
inline constexpr std::array<int, grid_columns> grid_positions = {1,  2, 3,  4,  11, 5,  6,  7,  8,
                                                                 18, 9, 10, 12, 14, 13, 15, 17, 16};

// The field column 6 shows by default.
inline constexpr const char* gst_rate_sum = "id_sgstrt+id_cgstrt+id_igstrt";

struct grid_layout {
  std::array<grid_column, grid_columns> columns;  // by number - 1

  grid_column& column(int number) { return columns.at(static_cast<size_t>(number - 1)); }
  const grid_column& column(int number) const {
    return columns.at(static_cast<size_t>(number - 1));
  }
};

// The default columns: fields and headers, every column read-only.
grid_layout default_grid();

// Applies the switches of the `printset` row (by upper-case column name, as
// scatter gives it) for `mode`: each column is bound back to its default field,
// then the switch lines apply. A header that no line changes keeps the text the
// grid had. In view mode every column ends read-only; in add and modify mode every
// column starts editable and columns 1, 3, 10 and 12 to 17 end read-only.
void apply_layout(grid_layout& grid, const table::row& printset, grid_mode mode,
                  grid_rules rules = grid_rules::sale);

// default_grid() with apply_layout.
grid_layout layout_for(const table::row& printset, grid_mode mode,
                       grid_rules rules = grid_rules::sale);

}  // namespace vemo::gst
