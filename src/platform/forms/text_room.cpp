#include "platform/forms/text_room.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "table/area.h"

namespace vemo::platform {

namespace {

int widest(const QWidget& w, int chars) {
  return w.fontMetrics().horizontalAdvance(QString(chars, QChar('W')));
}

}  // namespace

void keep_room(QLineEdit* box, int chars) {
  // As QLineEdit sizes itself: the text, its two fixed side margins of 2, the
  // text and contents margins, then the style's frame around them.
  const QMargins tm = box->textMargins();
  const QMargins cm = box->contentsMargins();
  const QSize text(widest(*box, chars) + 2 * 2 + tm.left() + tm.right() + cm.left() + cm.right(),
                   box->sizeHint().height());
  QStyleOptionFrame opt;
  opt.initFrom(box);
  opt.lineWidth =
      box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
  opt.state |= QStyle::State_Sunken;
  box->setMinimumWidth(
      box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, box).width());
}

void keep_room(QLabel* label, int chars) {
  const QMargins cm = label->contentsMargins();
  label->setMinimumWidth(widest(*label, chars) + cm.left() + cm.right() +
                         2 * (label->frameWidth() + label->margin()));
}

void keep_room(QLineEdit* box, const table::area& a, std::string_view column) {
  if (const int chars = a.layout().width(column); chars > 0) keep_room(box, chars);
}

void keep_room(QLabel* label, const table::area& a, std::string_view column) {
  if (const int chars = a.layout().width(column); chars > 0) keep_room(label, chars);
}

}  // namespace vemo::platform
