/*
 * Two entry steps for the order forms: one brings a grid cell into editing without disturbing an
 * editor already open on it, the other checks a typed date against the financial year.
 */
#include "orders/forms/order_steps.h"

#include <QApplication>
#include <QLineEdit>

#include "base/text.h"
#include "platform/forms/date_box.h"

namespace vemo::orders {

void edit_cell(platform::grid& grid, const QModelIndex& i, bool editable_only) {
  if (QWidget* fw = QApplication::focusWidget(); !fw || (fw != &grid && !grid.isAncestorOf(fw)))
    grid.setFocus();
  grid.setCurrentIndex(i);
  // The focus is asked for again, since the lines above may have moved it.
  auto* le = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (le && grid.isAncestorOf(le) && grid.currentIndex() == i)
    le->selectAll();
  else if (!editable_only || (i.flags() & Qt::ItemIsEditable))
    grid.edit(i);
}

std::optional<base::date> year_date(platform::form& f, const QLineEdit* box) {
  const auto d = platform::typed_date(box);
  if (!d || d->empty()) {
    f.msg().box("Enter Date", "", runtime::buttons::ok);
    return std::nullopt;
  }
  const auto& y = f.ctx().year;
  // Both ends of the year are allowed dates, and an empty `org_end` sets no upper limit.
  if (*d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d)) {
    f.msg().box("Invalid Date for Financial Year", "", runtime::buttons::ok);
    return std::nullopt;
  }
  return d;
}

}  // namespace vemo::orders
