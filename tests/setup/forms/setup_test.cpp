// The parameter screen, driven offscreen.
#include "setup/forms/setup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "../year.h"
#include "base/text.h"
#include "output/forms/leaser.h"
#include "setup/parameters.h"
#include "support/harness.h"
#include "ui_print_choice.h"
#include "ui_setup.h"

namespace vemo::setup {
namespace {

using base::date;
using runtime::choice;
using table::value;

// Fixture for the parameter form. It builds a year folder from the template tables, adds the
// account ROUND OFF and gives the setup row an account and a start date. The test then follows
// values from the fields through valid() and save() into setup, setup2 and the running year's
// globals.
class setup_form_test : public vemo::testing::harness {
 protected:
  setup_form_test() : harness("vemo_setup_form") {
    const auto year = dir / "ABC" / "2024";
    std::filesystem::create_directories(year);
    for (const auto& e :
         std::filesystem::directory_iterator(vemo::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    // The STAMP files are matched by stem, in any letter case and with any extension, and go to
    // the root folder, one level above the two directories that hold the year's tables.
    for (const auto& e : std::filesystem::directory_iterator(vemo::testing::template_year()))
      if (e.is_regular_file() && base::upper(e.path().stem().string()) == "STAMP")
        std::filesystem::copy_file(e.path(), dir / e.path().filename());
    ses.set_path("ABC\\2024\\");
    ctx.year.org_fy = "2024-2025";
    // Starts as D so that the change to L made by the save can be seen in the global.
    ctx.year.org_ptr = "D";
    table::area& act = ses.use("actmst");
    act.append({{"am_code", value("0042")}, {"am_name", value("ROUND OFF")}});
    table::area& st = ses.use("setup");
    st.go_top();
    st.replace({{"ent_tax", value("0042")}, {"sdate", value(date(2024, 5, 1))}});
  }
};

TEST_F(setup_form_test, shows_the_rows_checks_fields_and_saves_with_the_globals_at_once) {
  setup f(prog, ses);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "PARAMETER SETUP");
  EXPECT_EQ(u.sdate->text(), "01/05/2024");
  EXPECT_EQ(u.ent_tax_nm->text(), "ROUND OFF") << "names shown on opening";
  EXPECT_FALSE(u.ent_tax_nm->isEnabled());
  EXPECT_TRUE(u.ca_name->isEnabled());

  // The two dates lie one day outside the year on either side. It runs from 01/04/2024 to
  // 31/03/2025, so 01/04/2025 is just too late and 31/03/2024 just too early.
  struct refusal {
    QLineEdit* field;
    const char* text;
    const char* message;
  } refusals[] = {{u.printer, "X", "Printer Used L-laser D-Dotmatrix"},
                  {u.vatqtr, "7", "Enter Next Return Quarter 1-4"},
                  {u.btb, "Q", "Bill of Bill Payment Received Sale "},
                  {u.sdate, "01/04/2025", date_out_of_year},
                  {u.sdate, "31/03/2024", date_out_of_year}};
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    r.field->setText(r.text);
    msg.answer(choice::ok);
    EXPECT_FALSE(f.valid(r.field, Qt::Key_Return));
    EXPECT_EQ(msg.log().back().text, r.message);
  }
  // btb still holds the refused Q, and Esc lets it pass.
  EXPECT_TRUE(f.valid(u.btb, Qt::Key_Escape)) << "Esc passes";
  u.btb->setText("Y");
  u.vatqtr->setText("2");
  // The loop left 31/03/2024 here. An empty date is accepted, as the successful save below shows.
  u.sdate->setText("");
  u.ro_ac->setText("0042");
  EXPECT_TRUE(f.valid(u.ro_ac, Qt::Key_Return));
  EXPECT_EQ(u.ro_ac_nm->text(), "ROUND OFF");
  u.ent_tax->setText("");
  EXPECT_TRUE(f.valid(u.ent_tax, Qt::Key_Return));
  EXPECT_EQ(u.ent_tax_nm->text(), "");
  u.printer->setText("L");
  // The field and its column differ in name: this answer is stored in sur_tax, which is read back
  // below.
  u.adj_sur1->setText("Y");
  ASSERT_TRUE(f.save());
  EXPECT_EQ(ctx.year.org_ptr, "L");
  // A text report printed now takes the laser path: the print choice, whose
  // button starts the print utility, not the raw printer.
  std::vector<QStringList> started;
  // Replaces the start of an outside program with a recorder. Returning true reports a successful
  // start, so the print path goes on as usual without anything being run.
  output::set_launcher([&](const QString&, const QStringList& args) {
    started.push_back(args);
    return true;
  });
  // Registered before printing, since the choice dialog is modal and holds up print_report_file
  // until its button is clicked.
  vemo::testing::when_modal([](QWidget* w) {
    auto* choice = qobject_cast<output::print_choice*>(w);
    ASSERT_TRUE(choice) << "the print choice comes up";
    choice->ui().printer->click();
  });
  output::print_report_file(prog, "LEDGER.PRN", nullptr);
  // The recorder refers to the local list started, so it has to be taken out before the test ends
  // and that list goes away.
  output::set_launcher({});
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (QStringList{"/line/72/fit 80/left 1,5/top 0,0/s", "LEDGER.PRN"}));
  // The first day of the financial year is in the globals as soon as the save is done, with no
  // restart.
  EXPECT_EQ(ctx.year.org_fdt, date(2024, 4, 1));
  table::area& st = ses.use("setup");
  st.go_top();
  EXPECT_EQ(base::rtrim(st.get("ent_tax").text()), "") << "an emptied account is stored empty";
  EXPECT_EQ(base::rtrim(st.get("btb").text()) + base::rtrim(st.get("sur_tax").text()), "YY");
  // One save writes two tables: ro_ac goes to setup2, while ent_tax and btb go to setup.
  table::area& s2 = ses.use("setup2");
  s2.go_top();
  EXPECT_EQ(base::rtrim(s2.get("ro_ac").text()), "0042");
}

}  // namespace
}  // namespace vemo::setup
