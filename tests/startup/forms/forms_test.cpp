/*
 * Drives the login, company, other-information, start and year forms over an installed folder.
 * Most tests add rows to the tables, build a form on the shared program and services, fill its
 * boxes and call the form's methods or send keys. They then check the rows, the folder, the
 * messages and the shared context. The context carries data between forms: the company form takes
 * its mode and values from it, and choosing a year fills it.
 */
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "forms_folder.h"
#include "base/text.h"
#include "platform/forms/application.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "runtime/scripted_messages.h"
#include "startup/company/company.h"
#include "startup/company/forms/company_form.h"
#include "startup/company/forms/fin_year_form.h"
#include "startup/company/forms/login_form.h"
#include "startup/company/forms/start_form.h"
#include "startup/names.h"
#include "ui_company.h"
#include "ui_compinfo.h"
#include "ui_fin_year.h"
#include "ui_login.h"
#include "ui_start.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

class forms_test : public testing::forms_folder_test {
 protected:
  // The names have to be registered before some can be taken out again. A test that needs the main
  // form adds a form of its own under that name.
  forms_test() {
    register_startup();
    // The start form without the backup, the repair chain and the main form.
    for (std::string_view n : {names::backall.text, names::repair.text, names::main.text})
      prog.forms().remove(n);
  }

  // Keys and focus need a window that is really on the screen, so this waits until it is exposed.
  // A failed ASSERT here ends this helper, not the test that called it.
  void show(platform::form& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  }
  // Sets the focus first, because move_focus works on the box that has it. The text arrives in one
  // piece, without key events, so a box is checked when the test calls move_focus or sends a key.
  void type(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->setText(text);
  }
  // A picture of the form for looking at, beside the test binary (not kept).
  void shoot(QWidget& w, const char* name) {
    fs::create_directories("screenshots");
    w.grab().save(QString("screenshots/%1.png").arg(name));
  }
  void add_company(const char* code, const char* name) {
    s->use("company").append({{"org_code", code},
                              {"org_name", name},
                              {"org_add1", "12 M.G. ROAD"},
                              {"org_add2", "CAMP"},
                              {"org_add3", "PUNE"},
                              {"org_ph1", "020-2612345"},
                              {"org_tin", "27561234567"},
                              {"org_auth", "R. SHAH"},
                              {"org_status", "PARTNER"},
                              {"org_pan", "AAPFU0939F"},
                              {"org_tan", "PNEA12345B"}});
    // Closed again, so that each test opens the table itself.
    s->close("company");
  }
};

TEST_F(forms_test, login_lets_the_user_in_and_stops_after_three_tries) {
  login_form f(prog, sv);
  show(f);
  shoot(f, "login");
  // Small letters are accepted for the user name; the context gets it in capitals, as checked
  // below.
  type(f.ui().user_name, "administrator");
  type(f.ui().password, "nope");
  EXPECT_FALSE(f.try_login());
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Wrong User Name or Password"});
  EXPECT_TRUE(f.ui().password->text().isEmpty());
  type(f.ui().password, "admin");
  // Drops the alert of the wrong try, so that the two entries counted below belong to the
  // successful one.
  msg.clear();
  EXPECT_TRUE(f.try_login());
  // The check of the password waits with a message.
  ASSERT_EQ(msg.log().size(), 2u);
  EXPECT_EQ(msg.log()[0].what, runtime::shown::kind::wait);
  EXPECT_EQ(msg.log()[1].what, runtime::shown::kind::wait_done);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(base::rtrim(ctx.user.user_name), "ADMINISTRATOR");
  EXPECT_EQ(ctx.user.org_new, "Y");

  login_form g(prog, sv);
  show(g);
  type(g.ui().user_name, "nobody");
  // The form closes as rejected by itself once the tries are used up; the test does not close it.
  for (int i = 0; i < login_form::tries; ++i) EXPECT_FALSE(g.try_login());
  EXPECT_EQ(g.result(), QDialog::Rejected);
  EXPECT_FALSE(g.isVisible());
}

TEST_F(forms_test, company_form_adds_checks_and_cancels) {
  add_company("ALPHA", "ALPHA TRADERS");
  auto& rows = s->use("company");
  // The mode reaches the form through the context, so this call has to come before the form is
  // built. After 'A' the form takes a new company; after 'M', further down, it edits the current
  // row and its code box is disabled.
  company_globals(ctx, rows, 'A');
  company f(prog, sv);
  show(f);
  EXPECT_FALSE(f.save_enabled());
  type(f.ui().org_name, "BETA STORES");
  type(f.ui().org_code, "alpha");
  // Moving on with Enter runs the check of the box being left. "alpha" clashes with the existing
  // ALPHA despite its case, so the move is refused and the focus stays on the code.
  EXPECT_FALSE(f.move_focus(true, Qt::Key_Return));
  EXPECT_EQ(msg.alerts().back(), "This Company Directory Already Exist");
  EXPECT_EQ(f.focusWidget(), f.ui().org_code);
  type(f.ui().org_code, "BETA");
  EXPECT_TRUE(f.move_focus(true, Qt::Key_Return));
  // Save opens up once the name is there and the code has passed its check; on the blank form it
  // was off.
  EXPECT_TRUE(f.save_enabled());
  type(f.ui().org_stk, "Q");
  EXPECT_FALSE(f.move_focus(true, Qt::Key_Return));
  EXPECT_EQ(msg.alerts().back(), "Inventory Control Y or N");
  type(f.ui().org_stk, "Y");
  type(f.ui().org_gstin, "27AAPFU0939F1ZV");
  type(f.ui().org_efpswd, "portal-secret");
  f.ui().org_name->setFocus();
  shoot(f, "company");
  EXPECT_TRUE(f.save());
  EXPECT_TRUE(fs::is_directory(root / "BETA"));
  EXPECT_EQ(rows.reccount(), 2u);
  rows.go(2);
  EXPECT_EQ(base::rtrim(rows.get("org_name").text()), "BETA STORES");
  // The table does not hold the portal password as typed: it has to go through the credentials to
  // be read.
  EXPECT_EQ(cred.reveal(rows.get("org_efpswd").text()), "portal-secret");

  company_globals(ctx, rows, 'M');
  company g(prog, sv);
  show(g);
  EXPECT_FALSE(g.ui().org_code->isEnabled());
  // The stored password is not shown when the company is edited, so the box starts empty although
  // the row has one.
  EXPECT_TRUE(g.ui().org_efpswd->text().isEmpty());
  type(g.ui().org_name, "CHANGED");
  g.ui().cancel->click();
  // Goes to the row again before reading, so that the comparison is with what the table holds
  // after Cancel.
  rows.go(2);
  EXPECT_EQ(base::rtrim(rows.get("org_name").text()), "BETA STORES");
}

// Enter in the last box saves the company, and the save says so.
TEST_F(forms_test, company_form_saves_on_enter_in_its_last_box_and_says_so) {
  add_company("ALPHA", "ALPHA TRADERS");
  auto& rows = s->use("company");
  company_globals(ctx, rows, 'A');
  company f(prog, sv);
  show(f);
  type(f.ui().org_name, "BETA STORES");
  type(f.ui().org_code, "BETA");
  EXPECT_TRUE(f.move_focus(true, Qt::Key_Return));
  // Goes straight to the last box; the boxes between hold nothing this test needs.
  f.ui().org_efpswd->setFocus();
  QTest::keyClick(f.ui().org_efpswd, Qt::Key_Return);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(rows.reccount(), 2u);
  bool said = false;
  // Searches the whole log, since the place of the notice among other messages is of no interest.
  for (const auto& m : msg.log())
    said = said || (m.what == runtime::shown::kind::notice && m.text == "Record Saved....");
  EXPECT_TRUE(said);
}

TEST_F(forms_test, other_information_reaches_the_table_only_with_save) {
  add_company("ALPHA", "ALPHA TRADERS");
  auto& rows = s->use("company");
  rows.go(1);
  company_globals(ctx, rows, 'M');
  {
    compinfo info(prog);
    info.ui().org_dlno->setText("DL-99");
    // Closing the form puts its text into the context, not into the table.
    info.close_form();
  }
  EXPECT_EQ(ctx.company.org_dlno, "DL-99");
  company f(prog, sv);
  // Cancelling the company form leaves the row blank but keeps the value in the context. That is
  // why the second form, built without typing anything, still saves DL-99.
  f.ui().cancel->click();
  rows.go(1);
  EXPECT_EQ(base::rtrim(rows.get("org_dlno").text()), "");
  company g(prog, sv);
  EXPECT_TRUE(g.save());
  rows.go(1);
  EXPECT_EQ(base::rtrim(rows.get("org_dlno").text()), "DL-99");
}

TEST_F(forms_test, start_form_chooses_a_company_and_a_year) {
  // Added with BETA first, so that ALPHA at the top of the list shows it is sorted and not in the
  // order of the rows.
  add_company("BETA", "BETA STORES");
  add_company("ALPHA", "ALPHA TRADERS");
  s->use("fin_year").append({{"org_code", "ALPHA"}, {"org_fy", "2024-2025"}});
  s->select("fin_year").append({{"org_code", "ALPHA"}, {"org_fy", "2025-2026"}});
  // A folder is made just for 2025-2026, the year this test opens.
  fs::create_directories(root / "ALPHA" / "2025");
  start f(prog, sv);
  show(f);
  auto& ui = f.ui();
  ASSERT_EQ(ui.companies->count(), 2);
  EXPECT_EQ(ui.companies->item(0)->text(), "ALPHA TRADERS");
  EXPECT_EQ(ui.detail4->text(), "TIN: 27561234567( DIR. ALPHA)");
  EXPECT_FALSE(ui.backup->isEnabled());  // its work is not built yet
  EXPECT_FALSE(ui.repair->isEnabled());
  EXPECT_TRUE(ui.new_company->isEnabled());
  shoot(f, "start");

  f.choose_company();
  EXPECT_TRUE(ui.years->isEnabled());
  EXPECT_FALSE(ui.companies->isEnabled());
  ASSERT_EQ(ui.years->count(), 2);
  // The years are listed newest first, the reverse of the order they were added in.
  EXPECT_EQ(ui.years->item(0)->text(), "2025-2026");
  f.escape();  // back to the companies, nothing chosen
  EXPECT_TRUE(ui.companies->isEnabled());
  // No keeps the form open for the rest of the test, although Yes is the answer preselected.
  msg.answer(runtime::choice::no);
  f.escape();  // asks to quit
  EXPECT_EQ(msg.log().back().text, "Are Your Sure To Quit Software");
  EXPECT_EQ(msg.log().back().preselected, runtime::choice::yes);
  EXPECT_TRUE(f.isVisible());

  ui.companies->setFocus();
  QTest::keyClick(ui.companies, Qt::Key_Return);  // Enter chooses the company
  ASSERT_TRUE(ui.years->isEnabled());
  QTest::keyClick(ui.years, Qt::Key_Return);  // and the newest year
  EXPECT_EQ(ctx.year.org_fy, "2025-2026");
  EXPECT_EQ(ctx.year.org_path, "ALPHA\\2025\\");
  // The context keeps the year's path with backslashes, while the session's search path has it
  // with forward slashes.
  EXPECT_EQ(s->path(), std::vector<std::string>{"ALPHA/2025/"});
  EXPECT_EQ(base::rtrim(ctx.company.org_name), "ALPHA TRADERS");
  EXPECT_TRUE(f.windowTitle().endsWith("[ALPHA TRADERS] [2025-2026]"));
  EXPECT_EQ(ui.companies->currentItem()->text(), "ALPHA TRADERS");  // the open company highlighted
}

TEST_F(forms_test, choosing_a_year_releases_the_keys_and_opens_main) {
  add_company("ALPHA", "ALPHA TRADERS");
  s->use("fin_year").append({{"org_code", "ALPHA"}, {"org_fy", "2024-2025"}});
  int opened = 0, recovered = 0;
  // Stands in for the main form and checks the order from inside: by the time it is built, the
  // recovery routine must have run exactly once.
  prog.forms().add_form("main", [&](platform::program& p) {
    EXPECT_EQ(recovered, 1);  // the stopped postings of the year are undone first
    ++opened;
    return new platform::form(p);
  });
  prog.forms().add_routine(names::postrecover, [&](platform::program&, QWidget*) { ++recovered; });
  // Made on the heap because the form deletes itself on closing; the QPointer turns null when that
  // has happened.
  auto* f = new start(prog, sv);
  QPointer<start> alive(f);
  f->setAttribute(Qt::WA_DeleteOnClose);
  show(*f);
  for (auto k : {Qt::Key_F6, Qt::Key_F10, Qt::Key_Insert})
    EXPECT_TRUE(prog.keys().bound(QKeyCombination(k)));
  EXPECT_FALSE(prog.keys().bound(QKeyCombination(Qt::Key_F5)));  // no backup yet
  f->choose_company();
  f->choose_year();
  EXPECT_EQ(opened, 1);
  // The start form's keys have to be free again once main is open, or they would still act for a
  // form that is going away.
  for (auto k : {Qt::Key_F6, Qt::Key_F10, Qt::Key_Insert})
    EXPECT_FALSE(prog.keys().bound(QKeyCombination(k)));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  // The form that stood in for main is still open and would otherwise outlive the test.
  if (auto* m = prog.active_form()) m->close();
}

TEST_F(forms_test, fin_year_form_makes_the_year_on_enter_only) {
  add_company("ALPHA", "ALPHA TRADERS");
  s->use("fin_year");
  auto* f = new fin_year(prog, sv, "ALPHA");
  f->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<fin_year> alive(f);
  show(*f);
  shoot(*f, "fin_year");
  EXPECT_FALSE(f->ui().exit->isEnabled());
  // Spans two years, so it is refused: the second year has to follow the first directly, as in
  // 2024-2025.
  f->ui().year->setText("2023-2025");
  EXPECT_FALSE(f->enter_year());
  EXPECT_EQ(msg.alerts().back(), "Not Valid Financial Year");
  // Tab may leave the box even with the refused year still in it, and the row count below shows
  // that nothing was made. Enter is the key that creates the year.
  EXPECT_TRUE(f->move_focus(true, Qt::Key_Tab));  // Tab creates nothing
  EXPECT_EQ(s->select("fin_year").reccount(), 0u);
  f->ui().year->setFocus();
  f->ui().year->setText("2024-2025");
  QTest::keyClick(f->ui().year, Qt::Key_Return);
  EXPECT_EQ(s->select("fin_year").reccount(), 1u);
  EXPECT_TRUE(fs::exists(root / "ALPHA" / "2024" / "actmst.dbf"));
  // Lets the pending events run and then delivers the posted deletion, which a plain round of
  // events may leave waiting.
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());  // closed
}

}  // namespace
}  // namespace vemo::startup
