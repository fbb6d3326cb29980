#pragma once
// How much of its text a box shows, as the screen has it.
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vemo::testing {

// The width a box gives its text: its contents less the line edit's own margins.
inline int text_room(const QLineEdit& e) {
  QStyleOptionFrame opt;
  opt.initFrom(&e);
  opt.rect = e.rect();
  opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
  const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e);
  const QMargins m = e.textMargins();
  return r.width() - m.left() - m.right() - 2 * 2;  // QLineEdit's horizontal margin
}

// The box shows `text` whole.
inline bool shows_whole(const QLineEdit& e, const QString& text) {
  return e.fontMetrics().horizontalAdvance(text) <= text_room(e);
}

}  // namespace vemo::testing
