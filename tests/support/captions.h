#pragma once
// Where a form's captions stand against their boxes, as the screen shows them.
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>
#include <string>

namespace vemo::testing {

// The caption labels (named lbl...) of `w` that stand further than `most`
// pixels from the box to their right on the same line, with the gap.
inline std::string captions_apart(QWidget& w, int most) {
  std::string apart;
  for (QLabel* l : w.findChildren<QLabel*>()) {
    if (!l->objectName().startsWith("lbl") || !l->isVisible() || l->text().isEmpty()) continue;
    const QRect text = QStyle::alignedRect(
        l->layoutDirection(), l->alignment(),
        QSize(l->fontMetrics().horizontalAdvance(l->text()), l->height()), l->contentsRect());
    const int end = l->mapTo(&w, text.topRight()).x(), mid = l->mapTo(&w, l->rect().center()).y();
    int gap = -1;
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
      if (!e->isVisible()) continue;
      const QRect box(e->mapTo(&w, QPoint(0, 0)), e->size());
      if (mid < box.top() || mid > box.bottom() || box.left() < end) continue;
      if (gap < 0 || box.left() - end < gap) gap = box.left() - end;
    }
    if (gap > most) apart += l->text().toStdString() + " " + std::to_string(gap) + "px; ";
  }
  return apart;
}

}  // namespace vemo::testing
