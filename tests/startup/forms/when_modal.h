#pragma once
// Acting on a modal dialog from a test, as the user would once it is up.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace vemo::startup::testing {

// Runs `act` on the next modal dialog once it is up.
inline void when_modal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(w);
    }
  });
  poll->start(10);
}

}  // namespace vemo::startup::testing
