#include "startup/company/forms/entry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "data/schema/installation.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "startup/company/forms/start_form.h"
#include "support/temp_folder.h"
#include "when_modal.h"

#include <gtest/gtest.h>

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

using testing::when_modal;

void fill(QWidget* w, const char* name, const QString& text) {
  w->findChild<QLineEdit*>(name)->setText(text);
}
void click(QWidget* w, const char* name) { w->findChild<QPushButton*>(name)->click(); }

class entry_test : public ::testing::Test {
 protected:
  entry_test() {
    platform::application::ensure();
    root = vemo::testing::fresh_folder("vemo_entry");
  }
  ~entry_test() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<start*>(w)) delete w;
    fs::remove_all(root);
  }
  fs::path root;
  runtime::context ctx;
  runtime::scripted_messages msg;
  platform::program prog{ctx, msg};
  password_settings pw{std::nullopt, platform::hash_cost::minimal};
};

TEST_F(entry_test, first_start_installs_then_login_opens_the_start_form) {
  entry e(prog, root, pw);
  when_modal([](QWidget* first) {
    fill(first, "password", "s3cret");
    fill(first, "retype", "s3cret");
    when_modal([](QWidget* login) {
      fill(login, "user_name", "ADMINISTRATOR");
      fill(login, "password", "s3cret");
      click(login, "ok");
    });
    click(first, "save");
  });
  ASSERT_TRUE(e.open());
  EXPECT_TRUE(data::installed(root));
  EXPECT_TRUE(fs::exists(root / "data" / "actmst.dbf"));
  EXPECT_EQ(ctx.user_name.substr(0, 13), "ADMINISTRATOR");
  bool start_open = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    start_open = start_open || (qobject_cast<start*>(w) && w->isVisible());
  EXPECT_TRUE(start_open);
}

TEST_F(entry_test, leaving_the_first_start_installs_nothing) {
  entry e(prog, root, pw);
  when_modal([](QWidget* first) { click(first, "exit"); });
  EXPECT_FALSE(e.open());
  EXPECT_FALSE(data::installed(root));
}

}  // namespace
}  // namespace vemo::startup
