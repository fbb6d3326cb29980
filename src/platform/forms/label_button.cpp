#include "platform/forms/label_button.h"

#include <QPainter>
#include <QStyle>

namespace vemo::platform {

namespace {
constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
}

label_button::label_button(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

label_button::label_button(const QString& caption, QWidget* parent) : label_button(parent) {
  setText(caption);
}

QSize label_button::sizeHint() const { return fontMetrics().size(flags, text()) + QSize(4, 2); }

void label_button::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPalette pal = palette();
  if (underMouse() && isEnabled()) pal.setColor(QPalette::WindowText, Qt::red);
  style()->drawItemText(&p, rect().adjusted(2, 1, -2, -1), flags, pal, isEnabled(), text(),
                        QPalette::WindowText);
}

}  // namespace vemo::platform
