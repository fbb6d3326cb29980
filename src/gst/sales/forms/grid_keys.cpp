/*
 * Handles "=" in a line grid by opening the calculator on a numeric cell and reopening the cell's
 * editor with the result. The two entry points differ in how they recognise such a cell, by cell
 * number or by field name, and share evaluate_cell. Both must put the table on the cell's line
 * first, because evaluate_cell may read the value from there.
 */
#include "gst/sales/forms/grid_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "common/names.h"
#include "gst/dialogs/forms/cell_dialogs.h"
#include "gst/sales/grid_layout.h"

namespace vemo::gst {

using base::decimal;

namespace {

// The calculator over the cell `at`, whose value is `field` of its line.
void evaluate_cell(platform::program& prog, QWidget* owner, platform::grid& grid, lines_model& rows,
                   QWidget* focus, const QModelIndex& at, const char* field) {
  // Null when the grid itself has the focus and no editor is open; the value then comes from the
  // line's field.
  auto* edit = qobject_cast<QLineEdit*>(focus);
  QString text = edit ? edit->text() : QString();
  const decimal cell =
      edit ? decimal::val(text.trimmed().toStdString()) : rows.area().get(field).number();
  // No commit is signalled before closing, so the typed text is not stored. It was copied above
  // because the editor goes away, and NoHint keeps the view from opening a neighbouring cell.
  if (edit) emit grid.itemDelegate()->closeEditor(edit, QAbstractItemDelegate::NoHint);
  const std::optional<decimal> v = dialogs::calc_for(prog, owner, cell);
  if (v) text = QString::fromStdString(v->normalized().str());
  // A cancelled calculator brings back an open editor with its old text; a cell that was not being
  // edited stays closed.
  if (edit || v) {
    grid.setFocus();
    grid.setCurrentIndex(at);
    grid.edit(at);
    // Editing again creates a new editor, so it is fetched afresh instead of using the old
    // pointer.
    if (auto* again = qobject_cast<QLineEdit*>(grid.indexWidget(at))) {
      again->setText(text);
      again->setFocus();
    }
  }
}

bool in_grid(QWidget* focus, platform::grid& grid) {
  // A cell's editor is a descendant of the grid, so both the grid and an open editor count.
  return focus && (focus == &grid || grid.isAncestorOf(focus));
}

}  // namespace

void equal_key(platform::program& prog, QWidget* owner, platform::grid& grid, lines_model& rows,
               std::span<const int> positions) {
  QWidget* focus = QApplication::focusWidget();
  const QModelIndex at = grid.currentIndex();
  // 0 stands for no current cell or a column beyond the given positions, and matches neither 7 nor
  // 9.
  const int number = at.isValid() && size_t(at.column()) < positions.size()
                         ? positions[size_t(at.column())]
                         : 0;
  // The move to the line comes last, so the table stays where it is unless the calculator will
  // open.
  if (in_grid(focus, grid) && (number == 7 || number == 9) &&
      prog.forms().has(common::names::calc) && rows.go(at.row())) {
    evaluate_cell(prog, owner, grid, rows, focus, at, number == 7 ? "id_qty" : "id_rate");
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->insert("=");
}

void equal_key_on(platform::program& prog, QWidget* owner, platform::grid& grid, lines_model& rows,
                  std::span<const char* const> fields) {
  QWidget* focus = QApplication::focusWidget();
  const QModelIndex at = grid.currentIndex();
  // Looking up the field name makes this independent of the order of the columns; an empty name
  // stands for no cell.
  const QString field =
      at.isValid() && at.column() < rows.columnCount() ? rows.column(at.column()).field : QString();
  const auto f = std::find_if(fields.begin(), fields.end(),
                              [&](const char* x) { return field == QLatin1String(x); });
  if (in_grid(focus, grid) && f != fields.end() && prog.forms().has(common::names::calc) &&
      rows.go(at.row())) {
    evaluate_cell(prog, owner, grid, rows, focus, at, *f);
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->insert("=");
}

}  // namespace vemo::gst
