// The list dialogs: the period's checks, the party pick, and the three outputs.
#include "trades/mill/forms/mill_list.h"

#include <QRadioButton>

#include "base/paths.h"
#include "mill_forms.h"
#include "platform/forms/report_paint.h"
#include "support/files.h"
#include "support/office.h"
#include "ui_mill_list.h"

namespace vemo::trades::mill {
namespace {

using base::date;
using base::decimal;
using runtime::choice;

// Runs the list dialog over a year folder with two parties, one item and two inward passes, both
// of party 0001. The dialog takes its outputs from outs, whose hooks note the preview titles, the
// page count and the files shown, so a test can read what the dialog would have put on the screen.
class mill_list_test : public testing::mill_forms {
 protected:
  mill_list_test() {
    base::set_drive_root(dir);
    testing::party(ses, "0001", "RAM RICE", "KARNAL");
    testing::party(ses, "0002", "SHAM AGRO", "PANIPAT");
    testing::item(ses, "PD01", "PADDY 1121");
    auto& g = ses.use("gatein");
    // Pass 2 is stored before pass 1, so a list that comes out in number order cannot owe it to
    // the stored order.
    g.append({{"g_no", 2},
              {"g_date", date(2024, 5, 2)},
              {"g_pcode", "0001"},
              {"g_icode", "PD01"},
              {"g_veh_net", decimal(30)}});
    // This pass carries no g_icode, which gives the list a row without an item name.
    g.append({{"g_no", 1},
              {"g_date", date(2024, 5, 1)},
              {"g_pcode", "0001"},
              {"g_veh_net", decimal(20)}});
    ses.close_all();
    outs.preview = [this](const platform::report_document& d, const std::string& title) {
      previews.push_back(title);
      pages = d.pages.size();
    };
    // The PDF is really written, because a test compares the bytes of two runs.
    outs.pdf = [](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    };
    outs.show = [this](const std::string& f) { shown.push_back(f); };
  }
  // The root is set through a free function and would otherwise go on pointing at this fixture's
  // folder after the test.
  ~mill_list_test() override { base::set_drive_root({}); }

  output::report_outputs outs;
  std::vector<std::string> previews, shown;
  size_t pages = 0;
};

// Bad periods are put into the boxes directly and then checked by calling the leave handlers in
// the order a user would pass the boxes.
TEST_F(mill_list_test, the_period_is_checked_as_its_boxes_are_left) {
  mill_list f(prog, ses, member::gtinlist, outs);
  EXPECT_EQ(f.windowTitle(), "Gate In Ward List");
  EXPECT_EQ(f.ui().from->text(), "01/04/2024");
  EXPECT_EQ(f.ui().to->text(), "31/03/2025");  // today lies after the year
  EXPECT_TRUE(f.ui().all->isChecked());
  struct period_case {
    const char *from, *to, *alert;
  };
  // The year runs from 01/04/2024 to 31/03/2025, so 31/03/2024 is one day too early and 01/04/2025
  // one day too late. The fourth case lies inside the year, but its end comes a day before its
  // start.
  for (const period_case& c :
       std::vector<period_case>{{"", "31/03/2025", "Enter Starting Date"},
                                {"31/03/2024", "31/03/2025", "Invalid Date Range"},
                                {"01/04/2024", "", "Enter End Date"},
                                {"01/05/2024", "30/04/2024", "Invalid Date Range"},
                                {"01/04/2024", "01/04/2025", "Invalid Date Range"}}) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    f.ui().from->setText(c.from);
    f.ui().to->setText(c.to);
    msg.clear();
    // The && stops at a refused start date, so to_left is not reached and the case leaves a single
    // alert.
    EXPECT_FALSE(f.from_left(Qt::Key_Return) && f.to_left(Qt::Key_Return));
    EXPECT_EQ(msg.alerts(), std::vector<std::string>{c.alert});
  }
}

// Three runs of one dialog rebuild the same gtinlist table, which holds 1, then 0, then 2 rows;
// nothing may stay over from the run before.
TEST_F(mill_list_test, one_day_a_party_without_rows_and_all_parties_again) {
  mill_list f(prog, ses, member::gtinlist, outs);
  f.ui().from->setText("02/05/2024");
  f.ui().to->setText("02/05/2024");
  f.run('P');
  ASSERT_EQ(previews, std::vector<std::string>{"Gate In Ward List"});
  // Both ends of the period count: pass 2 is dated 02/05/2024, the first and last day asked for.
  EXPECT_EQ(ses.find("gtinlist")->reccount(), 1u);
  f.ui().from->setText("01/04/2024");
  f.ui().selective->setChecked(true);
  // The answer is arranged before selective() is called, since the pick is made while that call
  // runs. Rows count from 0.
  take_row(1);  // SHAM AGRO, who has no pass
  f.selective();
  f.run('P');
  // The period is now 01/04/2024 to 02/05/2024 and covers both passes, so the empty list comes
  // from the party alone.
  EXPECT_EQ(ses.find("gtinlist")->reccount(), 0u);
  f.ui().all->setChecked(true);
  // Going back to all parties has to drop the earlier pick, or the list would stay empty.
  f.all_parties();
  f.run('P');
  table::area& l = *ses.find("gtinlist");
  ASSERT_EQ(l.reccount(), 2u);
  l.go(1);
  EXPECT_EQ(l.number("g_no"), decimal(1));
  EXPECT_EQ(l.text("iname"), "") << "an empty item code";
  l.go(2);
  EXPECT_EQ(l.text("iname"), "PADDY 1121");
}

// Both file outputs go to the xlsfile folder under the drive root, named after the list's table.
TEST_F(mill_list_test, the_pdf_is_replaced_and_the_workbook_reads_back) {
  mill_list f(prog, ses, member::gtinlist, outs);
  const auto pdf = dir / "xlsfile" / "gtinlist.pdf";
  f.run('D');
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string first = vemo::testing::file_bytes(pdf);
  // Ending at 01/05/2024 drops pass 2, so the second PDF must differ from the first.
  f.ui().to->setText("01/05/2024");
  f.run('D');  // no question asked: the scripted messages would abort on a box
  EXPECT_NE(vemo::testing::file_bytes(pdf), first);
  EXPECT_EQ(shown, (std::vector<std::string>{pdf.string(), pdf.string()}));

  // The year's end is put back because PADDY 1121, looked for below, stands on pass 2 alone.
  f.ui().to->setText("31/03/2025");
  f.run('X');
  const auto book = dir / "xlsfile" / "gtinlist.xlsx";
  ASSERT_TRUE(std::filesystem::exists(book));
  using vemo::testing::office;
  // The skip comes after the checks on the PDF and on the workbook's existence, so those hold on a
  // machine without the office program too.
  if (!office::installed()) GTEST_SKIP() << "soffice is not installed";
  office lo(dir / "lo");
  const auto read = lo.convert({"--convert-to", "csv", "--outdir", dir.string(), book.string()},
                               dir / "gtinlist.csv");
  // An office that does not start skips the test, while a conversion that ran and failed is an
  // error.
  if (read == office::outcome::office_down)
    GTEST_SKIP() << "LibreOffice did not start:\n" << lo.log();
  ASSERT_TRUE(read == office::outcome::converted) << lo.log();
  const std::string csv = vemo::testing::file_bytes(dir / "gtinlist.csv");
  EXPECT_NE(csv.find("RAM RICE"), std::string::npos) << csv;
  EXPECT_NE(csv.find("PADDY 1121"), std::string::npos) << csv;
  EXPECT_NE(csv.find("SRN"), std::string::npos) << csv;
}

// The outward list's window caption and its preview heading differ in one capital, so the two are
// held apart in the cases.
TEST_F(mill_list_test, each_member_previews_under_its_heading) {
  ses.use("gateout").append({{"g_no", 1}, {"g_date", date(2024, 6, 1)}, {"g_pcode", "0002"}});
  ses.use("milling").append({{"m_no", 1}, {"m_date", date(2024, 6, 1)}, {"m_pcode", "0002"}});
  ses.close_all();
  struct member_case {
    member m;
    const char *caption, *heading;
  };
  for (const member_case& c :
       std::vector<member_case>{{member::gtinlist, "Gate In Ward List", "Gate In Ward List"},
                                {member::gtotlist, "Gate outWard List", "Gate OutWard List"},
                                {member::millreg, "Milling Register", "Milling Register"}}) {
    SCOPED_TRACE(c.caption);
    // The hook keeps adding titles, so they are cleared to compare one member at a time.
    previews.clear();
    mill_list f(prog, ses, c.m, outs);
    EXPECT_EQ(f.windowTitle(), c.caption);
    f.run('P');
    EXPECT_EQ(previews, std::vector<std::string>{c.heading});
    EXPECT_EQ(pages, 1u);
  }
}

}  // namespace
}  // namespace vemo::trades::mill
