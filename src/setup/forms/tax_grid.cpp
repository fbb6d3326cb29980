/*
 * Shared steps for grids over tax rows. Each function works on a grid together with the row view
 * behind it, and after a change to the rows it reloads the view before choosing the current cell.
 */
#include "setup/forms/tax_grid.h"

#include <algorithm>
#include <vector>

namespace vemo::setup {

void bind_tax_columns(platform::grid& g, platform::area_rows& rows,
                      std::span<const tax_column> columns, bool editing, const tax_valid& valid) {
  std::vector<platform::grid_column> cols;
  for (const tax_column& c : columns) {
    platform::grid_column col{c.header, c.field, editing && c.editable, 0, {}};
    // The name is copied into the closure together with `valid`, because the grid keeps calling it
    // after this function has returned.
    const QString field = c.field;
    col.valid = [valid, field](int, const QString& text, Qt::Key left_by) {
      return valid(field, text, left_by);
    };
    cols.push_back(std::move(col));
  }
  g.bind(&rows, std::move(cols));
}

void set_tax_editing(platform::grid& g, platform::area_rows& rows, QCheckBox* box,
                     QPushButton* add, QPushButton* remove, bool on,
                     const std::function<void()>& rebind) {
  box->setChecked(on);
  add->setEnabled(on);
  remove->setEnabled(on);
  // The position is read before the columns are bound again and restored afterwards; with no
  // current row, -1 becomes row 0.
  const QModelIndex at = g.currentIndex();
  rebind();
  g.setCurrentIndex(rows.index(std::max(0, at.row()), 0));
  g.setFocus();
}

void add_tax_row(platform::grid& g, platform::area_rows& rows, const char* vatgst1) {
  table::area& a = rows.area();
  a.append({{"vatgst1", table::value(vatgst1)}});
  // The record number is taken while the table still stands on the new row. After the reload it is
  // turned back into a grid row; if the view hides it, a view of 5 rows selects row 4.
  const uint32_t r = a.recno();
  rows.reload();
  const int at = rows.row_of(r);
  g.setCurrentIndex(rows.index(at >= 0 ? at : std::max(0, rows.row_total() - 1), 0));
}

void remove_tax_row(platform::grid& g, platform::area_rows& rows) {
  const int row = g.currentIndex().row();
  // Without a current row nothing is deleted.
  if (!rows.go(row)) return;
  rows.area().delete_row();
  rows.reload();
  // The following row moves up into the same place. Deleting row 4 of 5 leaves 4 rows, so min(4,
  // 3) selects row 3.
  g.setCurrentIndex(rows.index(std::min(row, rows.row_total() - 1), 0));
}

}  // namespace vemo::setup
