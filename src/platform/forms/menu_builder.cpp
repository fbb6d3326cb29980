#include "platform/forms/menu_builder.h"

#include <stdexcept>

#include "platform/forms/form.h"

namespace vemo::platform {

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
      if (prepare) prepare();
      to.open(f.prog().forms(), &f);
    });
  }
}

}  // namespace vemo::platform
