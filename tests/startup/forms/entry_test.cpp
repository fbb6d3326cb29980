#include "startup/company/forms/entry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>

#include "data/schema/installation.h"
#include "platform/forms/application.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "startup/forms/register.h"
#include "startup/company/forms/start_form.h"
#include "support/harness.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

using vemo::testing::when_modal;

void fill(QWidget* w, const char* name, const QString& text) {
  w->findChild<QLineEdit*>(name)->setText(text);
}
void click(QWidget* w, const char* name) { w->findChild<QPushButton*>(name)->click(); }

class entry_test : public vemo::testing::harness {
 protected:
  entry_test() : harness("vemo_entry") {}
  ~entry_test() override {
    vemo::testing::delete_top_levels<platform::form>();
    sv.reset();
  }
  const fs::path& root = dir;
  // Start-up's names registered over services of the folder, then the entry, as
  // the programs run it.
  bool run_entry() {
    cred.emplace(platform::credentials::open(root));
    sv.emplace(ses, *cred);
    sv->password_cost = platform::hash_cost::minimal;
    register_names(prog, *sv);
    return startup::enter(prog, *sv);
  }
  std::optional<platform::credentials> cred;
  std::optional<platform::services> sv;
};

TEST_F(entry_test, first_start_installs_then_login_opens_the_start_form) {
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
  ASSERT_TRUE(run_entry());
  EXPECT_TRUE(data::installed(root));
  EXPECT_TRUE(fs::exists(root / "data" / "actmst.dbf"));
  EXPECT_EQ(ctx.user.user_name.substr(0, 13), "ADMINISTRATOR");
  EXPECT_NE(vemo::testing::top_level<start>(), nullptr);
}

TEST_F(entry_test, leaving_the_first_start_installs_nothing) {
  when_modal([](QWidget* first) { click(first, "exit"); });
  EXPECT_FALSE(run_entry());
  EXPECT_FALSE(data::installed(root));
}

}  // namespace
}  // namespace vemo::startup
