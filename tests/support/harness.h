#pragma once
// What the forms tests share: the folder harness with the offscreen application,
// the program over its context and messages, and keys sent to a form. Forms a test
// left open go before the program they report to and the session.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/program.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "support/folder.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::testing {

class harness : public folder_harness {
 protected:
  explicit harness(const std::string& prefix = "vemo_forms") : folder_harness(prefix) {
    platform::application::ensure();
  }
  ~harness() override { delete_top_levels<platform::form>(); }

  // Shows `w` and makes it the active window.
  static void show(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // A key pressed in `w`, as the keyboard sends it to the focused control.
  static void press(QWidget& w, QKeyCombination key) {
    QWidget* to = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClick(to, key.key(), key.keyboardModifiers());
  }
  static void press(QWidget& w, Qt::Key key) { press(w, QKeyCombination(key)); }

  platform::program prog{ctx, msg};
};

}  // namespace vemo::testing
