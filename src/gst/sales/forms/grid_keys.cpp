#include "gst/sales/forms/grid_keys.h"

#include <QApplication>
#include <QLineEdit>

#include "common/names.h"
#include "gst/dialogs/forms/cell_dialogs.h"
#include "gst/sales/grid_layout.h"

namespace vemo::gst {

using base::decimal;

void equal_key(platform::program& prog, QWidget* owner, platform::grid& grid, lines_model& rows,
               std::span<const int> positions) {
  QWidget* focus = QApplication::focusWidget();
  const QModelIndex at = grid.currentIndex();
  const bool in_grid = focus && (focus == &grid || grid.isAncestorOf(focus));
  const int number = at.isValid() && size_t(at.column()) < positions.size()
                         ? positions[size_t(at.column())]
                         : 0;
  if (in_grid && (number == 7 || number == 9) && prog.forms().has(common::names::calc) &&
      rows.go(at.row())) {
    auto* edit = qobject_cast<QLineEdit*>(focus);
    QString text = edit ? edit->text() : QString();
    const decimal cell = edit ? decimal::val(text.trimmed().toStdString())
                              : rows.area().get(number == 7 ? "id_qty" : "id_rate").number();
    if (edit) emit grid.itemDelegate()->closeEditor(edit, QAbstractItemDelegate::NoHint);
    const std::optional<decimal> v = dialogs::calc_for(prog, owner, cell);
    if (v) text = QString::fromStdString(v->normalized().str());
    if (edit || v) {
      grid.setFocus();
      grid.setCurrentIndex(at);
      grid.edit(at);
      if (auto* again = qobject_cast<QLineEdit*>(grid.indexWidget(at))) {
        again->setText(text);
        again->setFocus();
      }
    }
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->insert("=");
}

}  // namespace vemo::gst
