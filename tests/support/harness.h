#pragma once
// What the forms tests share: the offscreen application, a context with scripted
// messages and the program over them, a fresh temporary folder per test with a
// session on it, and keys sent to a form. Forms a test left open go before the
// program they report to; the folder is kept when the test failed.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/program.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::testing {

class harness : public ::testing::Test {
 protected:
  explicit harness(const std::string& prefix = "vemo_forms") : dir(fresh_folder(prefix)) {
    platform::application::ensure();
  }
  ~harness() override {
    delete_top_levels<platform::form>();
    ses.close_all();
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }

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

  std::filesystem::path dir;  // this test's own, empty at the start
  runtime::context ctx;
  runtime::scripted_messages msg;
  platform::program prog{ctx, msg};
  table::session ses{dir.string()};
};

}  // namespace vemo::testing
