// From an empty program folder to the accounting main form, as a user goes:
// first start, login, a company in the company master, its first year, the
// choice of that year.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "data/schema/installation.h"
#include "data/schema/ladder.h"
#include "entry_fixture.h"
#include "platform/forms/application.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "startup/accounting/forms/main.h"
#include "startup/company/forms/company_form.h"
#include "startup/company/forms/entry.h"
#include "startup/company/forms/fin_year_form.h"
#include "startup/company/forms/login_form.h"
#include "startup/company/forms/start_form.h"
#include "startup/forms/register.h"
#include "support/harness.h"
#include "support/temp_folder.h"
#include "ui_company.h"
#include "ui_fin_year.h"
#include "ui_first_start.h"
#include "ui_login.h"
#include "ui_main.h"
#include "ui_start.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

using vemo::testing::when_modal;

using vemo::testing::top_level;

class first_run_test : public testing::entry_fixture {
 protected:
  first_run_test() : entry_fixture("vemo_first_run") {}
  // Closes the windows while the services are still there; the base destructor then deletes the
  // forms that are left and resets the services.
  ~first_run_test() override { vemo::testing::close_top_levels(); }
};

TEST_F(first_run_test, an_empty_folder_leads_to_the_main_form_of_a_new_year) {
  first_start_then_login("s3cret");
  ASSERT_TRUE(run_entry());
  start* st = top_level<start>();
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->ui().companies->count(), 0);

  // Queued before new_company, which shows the company form modally and comes back after it has
  // closed.
  when_modal([](QWidget* w) {
    auto* f = qobject_cast<company*>(w);
    ASSERT_NE(f, nullptr);
    f->ui().org_name->setText("Alpha Traders");
    // Typed in small letters on purpose: the code becomes the folder ALPHA, and the list shows the
    // name in capitals.
    f->ui().org_code->setText("alpha");
    EXPECT_TRUE(f->save());
  });
  st->new_company();
  ASSERT_EQ(st->ui().companies->count(), 1);
  EXPECT_EQ(st->ui().companies->item(0)->text(), "ALPHA TRADERS");

  st->new_year();
  fin_year* fy = top_level<fin_year>();
  ASSERT_NE(fy, nullptr);
  fy->ui().year->setFocus();
  fy->ui().year->setText("2024-2025");
  QTest::keyClick(fy->ui().year, Qt::Key_Return);
  // The year form closes itself on Enter and its deletion is posted. Sending the deferred
  // deletions here completes it, so fy must not be used after this line.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The folder takes the first year of the pair: 2024-2025 of company ALPHA lies in ALPHA/2024.
  EXPECT_TRUE(fs::exists(root / "ALPHA" / "2024" / "actmst.dbf"));
  // Said, and in the year list at once.
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Financial Year 2024-2025 Created"});
  ASSERT_EQ(st->ui().years->count(), 1);
  EXPECT_EQ(st->ui().years->item(0)->text(), "2024-2025");
  {
    // The year comes from a template at the top schema level.
    table::session s(root.string());
    s.set_path("ALPHA\\2024\\");
    EXPECT_EQ(data::stored_level(s), 24);
  }

  // An ASSERT inside the handler leaves just the handler, and a handler that never ran would fail
  // nothing. The flag, checked after choose_year, shows that the main form really came up.
  bool seen = false;
  when_modal([&](QWidget* w) {
    auto* m = qobject_cast<main*>(w);
    ASSERT_NE(m, nullptr);
    seen = true;
    EXPECT_TRUE(m->windowTitle().endsWith("[ALPHA TRADERS] [2024-2025]"))
        << m->windowTitle().toStdString();
    EXPECT_EQ(m->ui().company->text(), "ALPHA TRADERS");
    EXPECT_EQ(m->ui().year->text(), "F.Year: 2024-2025");
    EXPECT_EQ(m->ui().user->text(), "User   ADMINISTRATOR");
    fs::create_directories("screenshots");
    m->grab().save("screenshots/first_run_main.png");
    // Leaves the main form, so that choose_year below can return.
    m->leave();
  });
  st->choose_company();
  ASSERT_EQ(st->ui().years->count(), 1);
  st->choose_year();
  EXPECT_TRUE(seen);
  EXPECT_EQ(ctx.year.org_path, "ALPHA\\2024\\");
  // Still the one alert from making the year: choosing the company and opening the year raised no
  // other.
  EXPECT_EQ(msg.alerts().size(), 1u) << msg.alerts().back();
}

}  // namespace
}  // namespace vemo::startup
