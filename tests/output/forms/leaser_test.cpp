/*
 * Checks the print choice dialog, the switches chosen for the print utility, and the way a
 * finished report is sent on. The fixture installs a launcher that records each program and its
 * arguments in `runs` and reports success, so no process starts unless a test swaps in another
 * launcher. click() opens a dialog, presses one button and hands back that record. Later tests use
 * launchers that fail, or that run the real utility, and look at the alerts or output files that
 * result.
 */
#include "output/forms/leaser.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "harness.h"
#include "platform/report_text.h"
#include "support/files.h"
#include "ui_print_choice.h"

namespace vemo::output::testing {
namespace {

struct launched {
  QString program;
  QStringList args;
};

class leaser_test : public output_test {
 protected:
  leaser_test() {
    set_launcher([this](const QString& p, const QStringList& a) {
      runs.push_back({p, a});
      return true;
    });
  }
  // The launcher set above holds `this`, so it must go before `runs` does. An empty launcher puts
  // the real start back.
  ~leaser_test() override { set_launcher({}); }

  // Clicks a button of "PRINT CHOICE" for `file` and returns what was started.
  std::vector<launched> click(const std::string& file, QPushButton* Ui::print_choice::*button,
                              const char* caption) {
    // Emptied first so the result holds only what this click started. After a test has set its own
    // launcher nothing writes here, and the returned list stays empty.
    runs.clear();
    print_choice f(prog, file);
    f.setModal(false);
    show(f);
    // Ties the member pointer to the caption the user sees, so a button wired to the wrong name
    // fails here.
    EXPECT_EQ((f.ui().*button)->text(), caption);
    (f.ui().*button)->click();
    EXPECT_FALSE(f.isVisible());
    return runs;
  }
  std::vector<launched> runs;
};

TEST_F(leaser_test, switches_by_button_and_file) {
  struct row {
    print_button b;
    const char* file;
    const char* switches;
  };
  // The strings are compared whole, so spacing and the order of the switches count. Only the exact
  // name VATCHL.PRN gets `/land` for a PDF; the same report as .TXT or in small letters falls back
  // to `/left 1,5`.
  const row rows[] = {
      {print_button::printer, "VATCHL.PRN", "/Line/land/fit 80/top 0,0/s"},
      {print_button::printer, "CASHBOOK.TXT", "/line/72/fit 80/left 1,5/top 0,0/s"},
      {print_button::pdf, "VATCHL.PRN", "/pdf/line/72/fit 80/land/top 0,0/s"},
      {print_button::pdf, "VATCHL.TXT",
       "/pdf/line/72/fit 80/left 1,5/top 0,0/s"},  // another extension
      {print_button::pdf, "vatchl.prn", "/pdf/line/72/fit 80/left 1,5/top 0,0/s"},  // case counts
      {print_button::ms_word, "VATCHL.PRN", "/Line/RTF/72/land/fit 80/left 1,0/top 0,0/s"},
      {print_button::ms_word, "BSHEET.PRN", "/Line/RTF/72/fit 80 top 1,0/s"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    EXPECT_EQ(outl_switches(r.b, r.file), r.switches);
  }
}

TEST_F(leaser_test, buttons_start_the_utility_beside_the_program_with_the_trimmed_name) {
  // The blanks have to go before the switches are chosen, not only before the name is passed on:
  // `/land` in the expected arguments shows that the lookup saw VATCHL.PRN.
  auto got = click("  VATCHL.PRN ", &Ui::print_choice::pdf, "PDF");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].program, QDir(QCoreApplication::applicationDirPath()).filePath("vemoutl"));
  EXPECT_EQ(got[0].args, (QStringList{"/pdf/line/72/fit 80/land/top 0,0/s", "VATCHL.PRN"}));
  got = click("CASHBOOK.TXT", &Ui::print_choice::printer, "PRINTER");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].args, (QStringList{"/line/72/fit 80/left 1,5/top 0,0/s", "CASHBOOK.TXT"}));
  EXPECT_TRUE(click("CASHBOOK.TXT", &Ui::print_choice::exit, "EXIT").empty());

  print_choice f(prog, "X.PRN");
  f.setModal(false);
  show(f);
  press(f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  // The EXIT click above left `runs` empty, so an entry here could come only from Esc.
  EXPECT_TRUE(runs.empty());
  auto* name = f.ui().fln;
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->isReadOnly());
}

TEST_F(leaser_test, a_utility_that_cannot_be_started_is_said_with_its_reason) {
  const std::string head = "The print program vemoutl could not be started: ";
  // The test binary's folder has no vemoutl: the real start fails.
  set_launcher({});
  click("CASHBOOK.TXT", &Ui::print_choice::pdf, "PDF");
  ASSERT_EQ(msg.alerts().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests for a prefix; the reason
  // after it is left open.
  EXPECT_EQ(msg.alerts()[0].rfind(head, 0), 0u) << msg.alerts()[0];
  EXPECT_GT(msg.alerts()[0].size(), head.size()) << "with a reason";
  // The alerts add up, so they are cleared before each new case expects exactly one.
  msg.clear();

  set_launcher([](const QString&, const QStringList&) { return false; });
  click("CASHBOOK.TXT", &Ui::print_choice::ms_word, "MS-WORD");
  ASSERT_EQ(msg.alerts().size(), 1u);
  EXPECT_EQ(msg.alerts()[0],
            head + QDir(QCoreApplication::applicationDirPath()).filePath("vemoutl").toStdString() +
                " is missing");
  msg.clear();

  set_launcher([](const QString&, const QStringList&) { return true; });
  click("CASHBOOK.TXT", &Ui::print_choice::printer, "PRINTER");
  EXPECT_TRUE(msg.alerts().empty());
}

// A report of three pages with printer codes, as a report writer leaves it.
std::string three_pages(bool printer) {
  // The flag is passed inverted: three_pages(true) hands `false` to codes_for.
  const platform::report_codes c = platform::codes_for(platform::printer_codes(), !printer);
  platform::text_report r;
  long long paise = 0;
  auto heading = [&] {
    r.new_page();
    r.line(c.boldon + "CASH BOOK" + c.boldoff + "   Page " + std::to_string(r.page()));
    r.set_lines(0);
  };
  // Each voucher adds 10000 paise, which is 100 rupees. The first opens page 1, and a new page
  // starts before vouchers 21 and 41, giving 20 + 20 + 15 lines. The totals carried over are
  // therefore 2000 and 4000.
  for (int i = 1; i <= 55; ++i) {
    if (r.page() == 0) {
      heading();
    } else if (r.reached(20)) {
      r.line("Carried Forward " + std::to_string(paise / 100));
      heading();
      r.line("Brought Forward " + std::to_string(paise / 100));
    }
    r.line(c.comp_on + "Voucher " + std::to_string(i) + c.comp_off);
    r.count();
    paise += 10000;
  }
  r.form_feed();
  return r.bytes();
}

TEST_F(leaser_test, a_three_page_report_goes_through_vemoutl_to_pdf_and_rtf) {
  vemo::testing::write_file(dir / "CASHBOOK.TXT", three_pages(true));
  // execute() waits for the utility to end, so the output files are complete when click() returns.
  // A crash or a failed start gives a negative code and so counts as not started.
  set_launcher([](const QString&, const QStringList& a) {
    return QProcess::execute(QStringLiteral(VEMO_APP_DIR "/vemoutl"), a) == 0;
  });
  click("CASHBOOK.TXT", &Ui::print_choice::pdf, "PDF");
  click("CASHBOOK.TXT", &Ui::print_choice::ms_word, "MS-WORD");
  ASSERT_TRUE(std::filesystem::exists(dir / "CASHBOOK.pdf"));
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString((dir / "CASHBOOK.pdf").string())});
  ASSERT_TRUE(info.waitForFinished(30000));
  EXPECT_NE(info.readAllStandardOutput().indexOf("Pages:           3"), -1);
  QProcess text;
  text.start("pdftotext",
             {"-layout", QString::fromStdString((dir / "CASHBOOK.pdf").string()), "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString back = QString::fromUtf8(text.readAllStandardOutput());
  // This matches the start of "Carried Forward 2000", the total after 20 vouchers; the next line
  // likewise matches 4000 after 40.
  EXPECT_TRUE(back.contains("Carried Forward 200"));
  EXPECT_TRUE(back.contains("Brought Forward 400"));
  EXPECT_TRUE(back.contains("Voucher 55"));
  // 0x1b is the escape character: the printer codes have to be turned into formatting or dropped,
  // not printed as text.
  EXPECT_FALSE(back.contains(QChar(0x1b)));

  const std::string r = vemo::testing::file_bytes(dir / "CASHBOOK.rtf");
  int pages = 0;
  for (size_t at = r.find("\\page"); at != std::string::npos; at = r.find("\\page", at + 1))
    if (r.compare(at, 6, "\\paper") != 0) ++pages;
  // A break stands between pages, so three pages have two.
  EXPECT_EQ(pages, 2);
  EXPECT_NE(r.find("{\\b CASH BOOK}"), std::string::npos);
  EXPECT_NE(r.find("Voucher 55"), std::string::npos);
}

TEST_F(leaser_test,
       a_code_driven_printer_gets_the_file_unchanged_and_a_windows_printer_the_choice) {
  const std::string bytes = three_pages(true);
  vemo::testing::write_file(dir / "STKBAL.PRN", bytes);
  ctx.year.org_ptr = "D";
  // The copy command takes the printer's place: %f becomes the report file, and lpt1.out shows
  // exactly which bytes would arrive, printer codes included.
  ctx.output.raw_print = "cp %f " + (dir / "lpt1.out").string();
  print_report_file(prog, "STKBAL.PRN");
  EXPECT_EQ(vemo::testing::file_bytes(dir / "lpt1.out"), bytes);

  ctx.year.org_ptr = "L";
  bool choice_shown = false;
  // Set before the call, because print_report_file does not return until the dialog it opens is
  // closed.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<print_choice*>(w);
    choice_shown = f != nullptr;
    if (f) f->close();
  });
  print_report_file(prog, "STKBAL.PRN");
  EXPECT_TRUE(choice_shown);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace vemo::output::testing
