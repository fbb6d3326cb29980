#pragma once
// What the output tests share: the application, a program over scripted
// messages, a session and a scratch folder that is the working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <filesystem>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "runtime/scripted_messages.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::output::testing {

class output_test : public ::testing::Test {
 protected:
  output_test() {
    platform::application::ensure();
    dir = vemo::testing::fresh_folder("vemo_output");
    old_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.string()));
  }
  ~output_test() override {
    // Forms closed during the test go before the program they report to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(old_);
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }

  static void show(platform::form& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  static void press(platform::form& f, QKeyCombination key) {
    QWidget* w = f.focusWidget() ? f.focusWidget() : &f;
    QTest::keyClick(w, key.key(), key.keyboardModifiers());
  }

  std::filesystem::path dir;
  runtime::context ctx;
  runtime::scripted_messages msg;
  platform::program prog{ctx, msg};
  table::session ses{dir.string()};

 private:
  QString old_;
};

}  // namespace vemo::output::testing
