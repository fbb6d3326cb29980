#include "startup/company/forms/entry.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>

#include "data/schema/installation.h"
#include "entry_fixture.h"
#include "platform/forms/application.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "startup/company/forms/login_form.h"
#include "startup/company/forms/start_form.h"
#include "startup/forms/register.h"
#include "support/harness.h"
#include "support/temp_folder.h"
#include "ui_first_start.h"
#include "ui_login.h"

#include <gtest/gtest.h>

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

using vemo::testing::when_modal;

class entry_test : public testing::entry_fixture {
 protected:
  entry_test() : entry_fixture("vemo_entry") {}
};

TEST_F(entry_test, first_start_installs_then_login_opens_the_start_form) {
  first_start_then_login("s3cret");
  ASSERT_TRUE(run_entry());
  EXPECT_TRUE(data::installed(root));
  EXPECT_TRUE(fs::exists(root / "data" / "actmst.dbf"));
  // The wait message shows while the template is laid out, and goes after.
  std::vector<runtime::shown::kind> waits;
  for (const auto& m : msg.log())
    if (m.what == runtime::shown::kind::wait || m.what == runtime::shown::kind::wait_done)
      waits.push_back(m.what);
  EXPECT_EQ(waits, (std::vector<runtime::shown::kind>{runtime::shown::kind::wait,
                                                      runtime::shown::kind::wait_done}));
  EXPECT_EQ(ctx.user.user_name.substr(0, 13), "ADMINISTRATOR");
  EXPECT_NE(vemo::testing::top_level<start>(), nullptr);
}

TEST_F(entry_test, leaving_the_first_start_installs_nothing) {
  when_modal([](QWidget* w) {
    auto* first = qobject_cast<first_start_form*>(w);
    ASSERT_NE(first, nullptr);
    first->ui().exit->click();
  });
  EXPECT_FALSE(run_entry());
  EXPECT_FALSE(data::installed(root));
}

}  // namespace
}  // namespace vemo::startup
