#pragma once
// An empty program folder that the programs' entry runs on: start-up's names
// registered over services of the folder, then the entry, as the programs run it.
#include <QString>
#include <filesystem>
#include <optional>

#include "platform/credentials.h"
#include "platform/services.h"
#include "startup/company/forms/entry.h"
#include "startup/company/forms/login_form.h"
#include "startup/forms/register.h"
#include "support/harness.h"
#include "ui_first_start.h"
#include "ui_login.h"

namespace vemo::startup::testing {

class entry_fixture : public vemo::testing::harness {
 protected:
  explicit entry_fixture(const std::string& prefix) : harness(prefix) {}
  ~entry_fixture() override {
    vemo::testing::delete_top_levels<platform::form>();
    sv.reset();
  }

  bool run_entry() {
    cred.emplace(platform::credentials::open(root));
    sv.emplace(ses, *cred);
    sv->password_cost = platform::hash_cost::minimal;
    register_names(prog, *sv);
    return startup::enter(prog, *sv);
  }

  // The first start chooses `password` and the login that follows gives it for
  // ADMINISTRATOR.
  static void first_start_then_login(const QString& password) {
    vemo::testing::when_modal([password](QWidget* w) {
      auto* first = qobject_cast<first_start_form*>(w);
      ASSERT_NE(first, nullptr);
      first->ui().password->setText(password);
      first->ui().retype->setText(password);
      vemo::testing::when_modal([password](QWidget* w) {
        auto* login = qobject_cast<login_form*>(w);
        ASSERT_NE(login, nullptr);
        login->ui().user_name->setText("ADMINISTRATOR");
        login->ui().password->setText(password);
        login->ui().ok->click();
      });
      first->ui().save->click();
    });
  }

  const std::filesystem::path& root = dir;
  std::optional<platform::credentials> cred;
  std::optional<platform::services> sv;
};

}  // namespace vemo::startup::testing
