#pragma once
// Keys as the user types them into the modal window on top, for road tests that
// walk several windows: the control that takes them, single keys, typed text with
// Enter, and acting on a window of a given type once it is the modal one on top.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

namespace vemo::testing {

// The control that takes the keys: the focused one of the modal window on top.
inline QWidget* keyboard() {
  QWidget* top = QApplication::activeModalWidget();
  if (!top) return QApplication::focusWidget();
  QWidget* f = top->focusWidget();
  return f ? f : top;
}
inline void key(QKeyCombination k) {
  QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
  QCoreApplication::processEvents();
}
inline void key(Qt::Key k) { key(QKeyCombination(k)); }
inline void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// Types into the focused field or cell (a field's text replaced), then Enter.
inline void typed(const QString& text) {
  if (!text.isEmpty()) {
    if (auto* e = qobject_cast<QLineEdit*>(keyboard())) e->selectAll();
    for (QChar c : text) QTest::keyClicks(keyboard(), QString(c));
  }
  key(Qt::Key_Return);
}
inline std::string focused() {
  QWidget* w = keyboard();
  return w ? w->objectName().toStdString() : std::string();
}

// Runs `act` on the window of type T once it is the modal window on top.
template <class T>
void when_up(std::function<void(T&)> act) {
  auto* poll = new QTimer(QCoreApplication::instance());
  QElapsedTimer waited;
  waited.start();
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), waited] {
    if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      act(*t);
    } else if (waited.elapsed() > 30000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up";
    }
  });
  poll->start(10);
}

}  // namespace vemo::testing
