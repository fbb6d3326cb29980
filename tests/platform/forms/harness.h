#pragma once
// What the forms tests share: the application, a program over a scripted
// messages, and keys sent to a form's focused control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "runtime/scripted_messages.h"

namespace vemo::platform::testing {

// Runs `f` on the next modal window once it is up.
inline void on_modal(std::function<void(QWidget*)> f) {
  QTimer::singleShot(20, [f] {
    if (QWidget* w = QApplication::activeModalWidget())
      f(w);
    else
      on_modal(f);
  });
}

class forms_test : public ::testing::Test {
 protected:
  forms_test() { application::ensure(); }

  // Shows `f` and makes it the active window.
  static void show(form& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // A key pressed in `f`, as the keyboard sends it to the focused control.
  static void press(form& f, QKeyCombination key) {
    QWidget* w = f.focusWidget() ? f.focusWidget() : &f;
    QTest::keyClick(w, key.key(), key.keyboardModifiers());
  }
  static void press(form& f, Qt::Key key) { press(f, QKeyCombination(key)); }

  runtime::context ctx;
  runtime::scripted_messages msg;
  program prog{ctx, msg};
};

}  // namespace vemo::platform::testing
