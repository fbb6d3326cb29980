#pragma once
// What the GST and VAT-era tax row grids share: their columns bound with one
// Valid, the edit switch, and adding and deleting a row of `vatsetup`.
#include <QCheckBox>
#include <QPushButton>
#include <functional>
#include <span>

#include "platform/forms/area_rows.h"
#include "platform/forms/grid.h"

namespace vemo::setup {

struct tax_column {
  const char* header;
  const char* field;
  bool editable;
};

using tax_valid = std::function<bool(const QString& field, const QString& text, Qt::Key left_by)>;

// Binds the columns, editable only while `editing`.
void bind_tax_columns(platform::grid& g, platform::area_rows& rows,
                      std::span<const tax_column> columns, bool editing, const tax_valid& valid);
// The edit switch: the box, "Add New" and "Delete" follow it; the current row stays.
void set_tax_editing(platform::grid& g, platform::area_rows& rows, QCheckBox* box,
                     QPushButton* add, QPushButton* remove, bool on,
                     const std::function<void()>& rebind);
// Appends a row of kind `vatgst1` and makes it current (the last row when the
// view leaves it out).
void add_tax_row(platform::grid& g, platform::area_rows& rows, const char* vatgst1);
// Deletes the current row at once; the row after it (or the last) becomes current.
void remove_tax_row(platform::grid& g, platform::area_rows& rows);

}  // namespace vemo::setup
