// The stock lists' option forms: their date checks and group choice, and each
// list sent by the one output road: the preview's pages, the PDF read back as
// text and the workbook read back by its cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include "../lists_year.h"
#include "base/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"
#include "runtime/scripted_messages.h"
#include "stock/lists/forms/group_forms.h"
#include "stock/lists/forms/level_forms.h"
#include "support/modal.h"
#include "ui_grpmlstk.h"
#include "ui_itmpf1.h"
#include "ui_minstk.h"
#include "ui_stkgpit.h"
#include "ui_stkgpit1.h"
#include "ui_stkmon.h"

namespace vemo::stock::lists {
namespace {

using namespace vemo::testing;
using base::date;

// Runs the external pdftotext program, which has to be on the PATH; "-" sends the text to standard
// output and -layout keeps the columns side by side. A failed start or a run over 30 seconds fails
// the expectation but still returns what was read, so the caller's text searches then fail too.
std::string pdf_text(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return p.readAllStandardOutput().toStdString();
}

// prog is built from y.ctx and msg, so it is declared after them and destroyed before them.
struct lists_forms : ::testing::Test {
  lists_year y{"lists_forms"};
  runtime::scripted_messages msg;
  std::unique_ptr<platform::program> prog;
  std::vector<std::string> titles, shown;
  std::string previewed;  // the texts of the last preview

  // Stands in for the real output roads. The PDF is really written, while preview and show just
  // record what they were given, so no window or viewer opens. The lambdas hold this, so a form
  // given them must not outlive the fixture.
  output::report_outputs outputs() {
    output::report_outputs o;
    o.pdf = [](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    };
    o.preview = [this](const platform::report_document& d, const std::string& title) {
      titles.push_back(title);
      // Emptied first, so a text left from an earlier preview cannot satisfy a later check.
      previewed.clear();
      for (size_t p = 0; p < d.pages.size(); ++p)
        for (const std::string& t : d.texts(p)) previewed += t + "\n";
    };
    o.show = [this](const std::string& f) { shown.push_back(f); };
    return o;
  }

  void SetUp() override {
    platform::application::ensure();
    prog = std::make_unique<platform::program>(y.ctx, msg);
    // This setting outlives the test object, so TearDown resets it; it makes the forms write under
    // the folder that xls() looks in.
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The figures below rest on these rows: BATH SOAP has 10 + 4 = 14 in stock against a minimum
    // of 20, HAIR OIL has 5 - 1 = 4 and no minimum. SOAPS carries a 10 % discount.
    y.group("G1", "SOAPS", "10");
    y.group("G2", "OILS");
    y.item("0010", "BATH SOAP", "G1", "10",
           {{"exl_col", value("1")}, {"item_min", value(sd("20"))}});
    y.item("0020", "HAIR OIL", "G2", "5", {{"exl_col", value("2")}});
    y.row("0010", date(2024, 5, 1), "I", "4", "9");
    y.row("0020", date(2024, 6, 1), "O", "1");
    y.line("billdata", "S", date(2024, 5, 2), "0010", "2", "40",
           {{"id_mrp", value(sd("25"))}, {"id_pcs", value(sd("2"))}});
    y.line("purdata", "P", date(2024, 5, 1), "0010", "4", "36", {{"id_bags", value(sd("4"))}});
    y.s->close_all();
  }
  void TearDown() override {
    // Windows go first, while the folders and layouts they were opened with are still set.
    close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  fsys::path xls(const char* name) { return y.program / "xlsfile" / name; }
};

// One form sends the same list three ways in turn, so a state left by one road would show in the
// next.
TEST_F(lists_forms, stkgpit_sends_by_each_road_and_checks_its_date) {
  stkgpit_form f(*prog, *y.s, outputs());
  f.ui().ason->setText("30/06/2024");
  f.run(report_to::preview);
  EXPECT_EQ(titles, std::vector<std::string>{"Group Wise Stock"});
  EXPECT_NE(previewed.find("BATH SOAP"), std::string::npos) << previewed;
  EXPECT_NE(previewed.find("Group : OILS"), std::string::npos) << previewed;
  f.run(report_to::pdf);
  // An assertion, because the file named here is read back on the next line.
  ASSERT_EQ(shown.back(), xls("StkGrp.pdf").string());
  const std::string text = pdf_text(shown.back());
  EXPECT_NE(text.find("Group Wise Stock As On 30/06/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("126.00"), std::string::npos) << text;  // 14 x 10 less 14
  f.run(report_to::workbook);
  ASSERT_EQ(shown.back(), xls("StkGrp.xlsx").string());
  platform::workbook_template wb(shown.back());
  // Rows follow the group's name and not its code: OILS is G2 yet takes row 2, the first under the
  // headings.
  EXPECT_EQ(wb.value("StkGrp!E2"), "HAIR OIL");  // OILS before SOAPS
  EXPECT_EQ(wb.value("StkGrp!E3"), "BATH SOAP");
  EXPECT_EQ(wb.value("StkGrp!J3"), "126");
  EXPECT_EQ(f.ctx().output.psf, "X");
  // A date outside the year keeps the focus.
  f.ui().ason->setText("01/04/2025");
  // The answer is queued before date_left(), which raises the message while it runs.
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.date_left());
  EXPECT_EQ(msg.log().back().text, "Date is Out of Financial Year");
}

TEST_F(lists_forms, selective_keeps_the_group_chosen_by_its_code) {
  stkgpit1_form f(*prog, *y.s, outputs());
  // Both keys are queued before the list opens, since selective() returns after the choice is
  // made. Down moves from OILS to SOAPS and Return takes it, so the second name must give the code
  // G1.
  prog->keyboard(QKeyCombination(Qt::Key_Down));
  prog->keyboard(QKeyCombination(Qt::Key_Return));
  f.ui().grp2->setChecked(true);
  f.selective();  // "Group Master": OILS, SOAPS
  EXPECT_EQ(f.ctx().report.grpcd, "G1");
  EXPECT_EQ(f.ui().grpname->text(), "SOAPS");
  f.run(report_to::workbook);
  platform::workbook_template wb(shown.back());
  EXPECT_EQ(shown.back(), xls("SaleGrp.xlsx").string());
  EXPECT_EQ(wb.value("SaleGrp!E2"), "BATH SOAP");
  // Just one item has a bill line in the set-up, so the list ends after its single row.
  EXPECT_EQ(wb.value("SaleGrp!E3"), "");
  // Esc on the list goes back to "All".
  prog->keyboard(QKeyCombination(Qt::Key_Escape));
  // The code chosen above must be cleared as well as the option, or "All" would still list one
  // group.
  f.selective();
  EXPECT_TRUE(f.ui().grp1->isChecked());
  EXPECT_EQ(f.ctx().report.grpcd, "");
  // To before From.
  f.ui().to->setText("01/04/2024");
  // From is one day later than To, the smallest range that is wrong; the check runs on leaving To.
  f.ui().from->setText("02/04/2024");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.to_left());
  EXPECT_EQ(msg.log().back().text, "Invalid Date Range");
}

// For a workbook each text is "Sheet!Cell=value"; for the preview and the PDF it is a piece of
// text to be found anywhere.
struct road_case {
  const char* what;
  report_to to;
  const char* file;          // in \xlsfile\, or "" for the preview
  std::vector<std::string> texts;  // in the preview, the PDF or the workbook's cells
};

TEST_F(lists_forms, each_list_reads_back_from_its_output) {
  // Both records are emptied before the run, so a list that sends nothing cannot pass on the
  // output of the one before.
  auto check = [&](const road_case& c, const std::function<void()>& run) {
    shown.clear();
    previewed.clear();
    run();
    std::string got;
    if (c.to == report_to::preview) {
      got = previewed;
    } else {
      // Inside a lambda this assertion leaves the lambda alone; the test goes on with its next
      // case.
      ASSERT_FALSE(shown.empty()) << c.what;
      EXPECT_EQ(shown.back(), xls(c.file).string()) << c.what;
      if (c.to == report_to::pdf) {
        got = pdf_text(shown.back());
      } else {
        platform::workbook_template wb(shown.back());
        for (const std::string& cell : c.texts) {
          // Splits at the first "=": "stkmon!C2=10" asks for cell stkmon!C2 and expects 10.
          const auto bang = cell.find('=');
          EXPECT_EQ(wb.value(cell.substr(0, bang)), cell.substr(bang + 1)) << c.what;
        }
        return;
      }
    }
    for (const std::string& t : c.texts) EXPECT_NE(got.find(t), std::string::npos) << c.what << "\n" << got;
  };
  {
    grpmlstk_form f(*prog, *y.s, outputs());
    f.ui().ason->setText("30/06/2024");
    check({"grpmlstk PDF", report_to::pdf, "grpmlstk.pdf", {"OILS", "4.000", "SOAPS", "14.000"}},
          [&] { f.run(report_to::pdf); });
    // The item's exl_col picks the column: HAIR OIL has 2, so its 4 stands in E, and BATH SOAP has
    // 1, so its 14 stands in D, one row lower by group name.
    check({"grpmlstk workbook", report_to::workbook, "GRPMLSTK.xlsx",
           {"grpmlstk!C2=OILS", "grpmlstk!E2=4", "grpmlstk!D3=14"}},
          [&] { f.run(report_to::workbook); });
  }
  {
    stkmon_form f(*prog, *y.s, outputs());
    check({"stkmon preview", report_to::preview, "", {"BATH SOAP", "14.000", "HAIR OIL", "4.000"}},
          [&] { f.print(); });
    f.ui().out3->setChecked(true);
    // C, D and E are April, May and June: BATH SOAP opens at 10 and reaches 14 with May's inward
    // 4, HAIR OIL falls from 5 to 4 in June.
    check({"stkmon workbook", report_to::workbook, "Stkmon.xlsx",
           {"stkmon!B2=BATH SOAP", "stkmon!C2=10", "stkmon!D2=14", "stkmon!E3=4"}},
          [&] { f.print(); });
  }
  {
    minstk_form f(*prog, *y.s, outputs());
    f.ui().ason->setText("30/06/2024");
    f.ui().out2->setChecked(true);
    // 14 in stock against 20 leaves 6 short.
    check({"minstk PDF", report_to::pdf, "minstk.pdf", {"BATH SOAP", "20.000", "14.000", "6.000"}},
          [&] { f.print(); });
  }
  // One form class serves both lists, told apart by its last argument. By quantity and amount, 4
  // are bought for 36 and the sale is 40; by pieces, 10 + 4 - 2 leaves 12.
  for (bool pieces : {false, true}) {
    itmpf1_form f(*prog, *y.s, outputs(), pieces);
    f.ui().to->setText("31/12/2024");
    f.ui().out3->setChecked(true);
    if (pieces)
      check({"pcsstk workbook", report_to::workbook, "pcsstk.xlsx",
             {"pcsstk!C2=BATH SOAP", "pcsstk!D2=10", "pcsstk!E2=4", "pcsstk!G2=2", "pcsstk!I2=12"}},
            [&] { f.print(); });
    else
      check({"itmpf1 workbook", report_to::workbook, "ITEM_PF1.xlsx",
             {"ITEM_PF1!C2=BATH SOAP", "ITEM_PF1!D2=4", "ITEM_PF1!E2=36", "ITEM_PF1!G2=40"}},
            [&] { f.print(); });
    // The same open form is switched from workbook to PDF, so the road must be read at each print
    // and not when the form is built.
    f.ui().out2->setChecked(true);
    check({"itmpf1/pcsstk PDF", report_to::pdf, pieces ? "pcsstk.pdf" : "ITEM_PF1.pdf",
           {"BATH SOAP", "40.00"}},
          [&] { f.print(); });
  }
}

}  // namespace
}  // namespace vemo::stock::lists
