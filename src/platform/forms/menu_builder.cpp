#include "platform/forms/menu_builder.h"

#include <QPointer>
#include <stdexcept>

#include "platform/forms/form.h"

namespace vemo::platform {

namespace {

// A window opened from `f` and still shown (a modal one ends before `f` can be clicked).
QWidget* open_window_of(QWidget& f) {
  for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isWindow() && w->isVisible() && !w->isModal()) return w;
  return nullptr;
}

}  // namespace

void check_heading(const QLabel* heading, const QString& text) {
  if (!heading || heading->text() != text)
    throw std::logic_error("The menu lacks the heading " + text.toStdString());
}

void lay_out(form& f, const menu_item& item) {
  QAbstractButton* b = item.button;
  if (!b || (!item.caption.isEmpty() && b->text() != item.caption))
    throw std::logic_error("The menu has no button " + item.caption.toStdString());
  const registry& forms = f.prog().forms();
  bool ready = item.to.empty() || forms.has(item.to.text());
  if (item.when) ready = ready && item.when();
  if (!item.to.empty() || item.when) b->setEnabled(ready);
  if (item.act) {
    f.on_click(b, item.act);
  } else if (!item.to.empty()) {
    f.on_click(b, [&f, to = item.to, prepare = item.prepare] {
      if (prepare) {
        // The step closes the tables under any window this menu left open (a
        // modeless entry form, a report): that window is finished first.
        if (QPointer<QWidget> open = open_window_of(f)) {
          f.msg().alert("Close the Window \"" + open->windowTitle().trimmed().toStdString() +
                        "\" First");
          if (open && open->isVisible()) {
            open->raise();
            open->activateWindow();
          }
          return;
        }
        prepare();
      }
      to.open(f.prog().forms(), &f);
    });
  }
}

}  // namespace vemo::platform
