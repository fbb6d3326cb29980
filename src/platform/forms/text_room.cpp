#include "platform/forms/text_room.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "table/area.h"

namespace vemo::platform {

namespace {

int widest(const QWidget& w, int chars) {
  return w.fontMetrics().horizontalAdvance(QString(chars, QChar('W')));
}

// `n` whole digits `d` grouped the Indian way: the last three, then pairs.
QString grouped(int n, QChar d) {
  QString s;
  for (int i = 0; i < n; ++i) {
    const int left = n - i;
    if (i > 0 && (left == 3 || (left > 3 && (left - 3) % 2 == 0))) s += ',';
    s += d;
  }
  return s;
}

// The width of `box` that shows `pixels` of text whole.
void keep_text_room(QLineEdit* box, int pixels) {
  // As QLineEdit sizes itself: the text, its two fixed side margins of 2, the
  // text and contents margins, then the style's frame around them.
  const QMargins tm = box->textMargins();
  const QMargins cm = box->contentsMargins();
  const QSize text(pixels + 2 * 2 + tm.left() + tm.right() + cm.left() + cm.right(),
                   box->sizeHint().height());
  QStyleOptionFrame opt;
  opt.initFrom(box);
  opt.lineWidth =
      box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
  opt.state |= QStyle::State_Sunken;
  box->setMinimumWidth(
      box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, box).width());
}

}  // namespace

void keep_room(QLineEdit* box, int chars) { keep_text_room(box, widest(*box, chars)); }

void keep_figure_room(QLineEdit* box, int width, int decimals) {
  const QFontMetrics fm = box->fontMetrics();
  QChar digit('0');
  for (char c = '1'; c <= '9'; ++c)
    if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(digit)) digit = QChar(c);
  const int whole = std::max(1, width - (decimals > 0 ? decimals + 1 : 0));
  const QString tail = decimals > 0 ? '.' + QString(decimals, digit) : QString();
  int pixels = fm.horizontalAdvance(grouped(whole, digit) + tail);
  if (whole > 1) pixels = std::max(pixels, fm.horizontalAdvance('-' + grouped(whole - 1, digit) + tail));
  keep_text_room(box, pixels);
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
