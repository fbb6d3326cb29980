// The VAT deposit challan from the accounting main form, keys only: Alt+T,
// Alt+C; Tab to "Click for Edit", Enter; the amounts; Tab to "VAT 90%", Enter;
// Enter on "Screen" (the report viewer), then Alt+P: the file to the raw print
// command. And the screens' own rules: an edit after the choice printed as
// shown, Exit storing nothing, the TDS screens' periods, buttons and quarter
// numbers, the deposit feed's upper case.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "output/names.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/prepare.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/modal.h"
#include "ui_form16a.h"
#include "ui_tdsfeed.h"
#include "ui_tdslist.h"
#include "ui_vatchl.h"
#include "vat/challans/forms/vatchl.h"
#include "vat/forms/register.h"
#include "vat/taxes/forms/tds_forms.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;

// Reads in binary so that the CR LF pairs and control bytes of a print file arrive unchanged. A
// file that cannot be opened gives an empty string, so comparing two results proves something only
// if one of them is also checked for content.
std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives each test a company with the year 2024-2025 already made and chosen, the forms registered
// by name, and a print command that copies to a file. The key helpers are static and look up the
// receiver afresh for each call, so a test need not know which window has come up.
class vat_challan_road : public startup::testing::forms_folder_test {
 protected:
  vat_challan_road() {
    register_startup();
    common::register_names(prog, program_sv);
    output::register_names(prog, program_sv);
    vat::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    // An empty string is success; otherwise the expectation shows the returned text. The tables
    // are closed first, and the company table is opened again below to stand on its one row.
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    // Runs after the year is chosen, because it works on the path held in the chosen year's
    // context.
    data::modistru(*s, ctx.year.org_path);
    ctx.company.org_prn = "PRN";
    ctx.company.org_status = "PARTNER";
    // With "D" a challan is made as bytes for the raw print command; the second test switches to
    // "L" to reach the layout preview instead.
    ctx.year.org_ptr = "D";
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // %f stands for the print file, so "printing" is a copy to lpt1.out, which a test can compare
    // byte for byte with the file in the report folder.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    s->close_all();
  }
  // The report folder is set for the whole process, so it is reset here; otherwise a later test
  // would write into this one's folder. Forms left open are deleted too, since they could take the
  // keys of the next test.
  ~vat_challan_road() override {
    base::set_report_folder({});
    vemo::testing::delete_top_levels<platform::form>();
  }
  // Takes the focus widget of the active window, or of the active modal if no window is active. A
  // window without a focus widget gets the key itself; with no window at all the application's
  // focus widget is used, which may be null.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // The click is delivered at once, so a key that opens a modal window returns only when that
  // window has closed. The events processed afterwards let queued focus changes settle before the
  // next check.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // The receiver is looked up once for the whole text, so a box that passes the focus on by itself
  // would still get the remaining characters.
  static void type(const QString& text) {
    QTest::keyClicks(keyboard(), text);
    QCoreApplication::processEvents();
  }
  // A challan screen that shows nothing: the viewer is a routine that counts.
  int viewed = 0;
  // The registered viewer is removed before the routine takes its name. Then no modal window
  // opens, and the count tells a run to the screen from a run to the printer.
  void quiet_viewer() {
    prog.forms().remove(output::names::cbdisplay.text);
    prog.forms().add_routine(output::names::cbdisplay,
                             [this](platform::program&, QWidget*) { ++viewed; });
  }
};

TEST_F(vat_challan_road, the_vat_challan_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool done = false;
  // Each handler is set before the key that opens its window, because that key call blocks until
  // the window closes. The innermost steps therefore run inside the outer calls, and "done" shows
  // that they were reached.
  vemo::testing::when_modal([&](QWidget* menu) {
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<challans::vatchl*>(w);
      ASSERT_NE(f, nullptr);
      auto& u = f->ui();
      EXPECT_FALSE(u.screen->isEnabled());
      EXPECT_FALSE(u.taxamt->isEnabled());
      key(Qt::Key_Tab);
      ASSERT_TRUE(u.edit->hasFocus());
      key(Qt::Key_Return);
      ASSERT_TRUE(u.fdt->hasFocus());
      for (int i = 0; i < 4; ++i) key(Qt::Key_Return);  // From, To, District, Ward
      ASSERT_TRUE(u.taxamt->hasFocus());
      type("500");
      key(Qt::Key_Return);
      type("67");  // Demand
      key(Qt::Key_Return);
      EXPECT_EQ(u.netamt->text(), "567.00");
      EXPECT_EQ(u.vat90->text(), "510.00");  // an empty From date: the 90 % rule
      EXPECT_EQ(u.mc10->text(), "57.00");
      // The limit of 20 ends the loop if the button never gets the focus; the assertion after it
      // then reports the failure instead of the test hanging.
      for (int i = 0; i < 20 && !u.b_vat->hasFocus(); ++i) key(Qt::Key_Tab);
      ASSERT_TRUE(u.b_vat->hasFocus());
      key(Qt::Key_Return);
      EXPECT_EQ(f->choice(), 2);
      ASSERT_TRUE(u.screen->hasFocus());
      // Hides the fixture's counter of the same name: this test uses the real viewer and only
      // notes that it came up.
      bool viewed = false;
      vemo::testing::when_modal([&](QWidget* v) {
        EXPECT_NE(qobject_cast<output::cbdisplay*>(v), nullptr);
        // The report's text lies in the cursor "cb", one line a row in "narr", and is read while
        // the viewer is still open.
        auto& cb = s->select("cb");
        std::string all;
        for (cb.go_top(); !cb.eof(); cb.skip()) all += cb.text("narr") + "\n";
        EXPECT_NE(all.find("FORM VAT-2"), std::string::npos) << all;
        viewed = true;
        // Closes the viewer, without which the Enter on "Screen" below would not return.
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);  // "Screen"
      EXPECT_TRUE(viewed);
      alt(Qt::Key_P);
      const std::string file = read_all(root / "user_reports" / "VATCHL.PRN");
      EXPECT_EQ(read_all(root / "lpt1.out"), file);
      // Ten bytes in all. P, M and G are not hexadecimal digits, so each \x1b escape ends before
      // its letter. This check also rules out two missing files passing as equal above.
      EXPECT_EQ(file.substr(0, 10), "\r\n\x1bP\x12\x1bM\x0f\x1bG");
      EXPECT_EQ(file.back(), '\f');
      done = true;
      key(Qt::Key_Escape);
    });
    // Returns once the challan has been left by Esc. The menu is then activated again so that the
    // next Esc reaches it and the Alt+T below can return.
    alt(Qt::Key_C);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_T);
  ASSERT_TRUE(done);
  auto& chl = data::open(*s, "challan");
  chl.go_bottom();
  // The stored row agrees with the screen: 500 of tax and 67 of demand make 567, of which 90 % is
  // 510.30, kept as 510.
  EXPECT_EQ(chl.number("net_amt"), decimal(567));
  EXPECT_EQ(chl.number("p90"), decimal(510));
  EXPECT_EQ(chl.number("add_amt"), decimal(67));
}

TEST_F(vat_challan_road, an_edit_after_the_choice_is_printed_as_shown_exit_stores_nothing) {
  quiet_viewer();
  data::open_all(*s, {"setup", "challan"});
  {
    // The form is driven by its methods without being shown. The block ends its life before the
    // table is checked, so what is found there was stored and not merely held by the form.
    challans::vatchl f(prog, *s, {});
    f.edit();
    f.ui().fdt->setText("01/07/2010");
    f.ui().taxamt->setText("567");
    f.amounts_left();
    // The figures fit a split of 10 to 1: 567 / 11 is 51.55, in rupees 52, and 567 - 52 leaves
    // 515.
    EXPECT_EQ(f.ui().mc10->text(), "52.00");
    EXPECT_EQ(f.ui().vat90->text(), "515.00");
    // the From date moved across 1 July 2010: the shares wait for an amount box
    f.ui().fdt->setText("30/06/2010");
    EXPECT_EQ(f.ui().mc10->text(), "52.00");
    f.net_left();
    EXPECT_EQ(f.ui().vat90->text(), "510.00");
    EXPECT_EQ(f.ui().mc10->text(), "57.00");
    f.choose(2);
    f.ui().taxamt->setText("700");
    f.amounts_left();
    // The choice was made at 567 and the tax then changed to 700; the printed bytes must carry the
    // 700.
    const challans::chlprn_result r = f.run(2);
    EXPECT_NE(r.bytes.find("Rs.     700.00"), std::string::npos);
    EXPECT_EQ(viewed, 0);  // printed, not shown
    // On a Windows printer each form's layout is previewed over the stored row.
    ctx.year.org_ptr = "L";
    std::vector<std::string> previews;
    challans::vatchl l(prog, *s,
                       {.preview = [&](const platform::report_document& d, const std::string&) {
                         // A document without pages adds an empty string, so the comparison below
                         // fails for a blank preview as well as for a missing one.
                         previews.push_back(d.pages.empty() ? "" : "page");
                       }});
    for (int k : {1, 2, 3}) {
      l.choose(k);
      l.run(1);
    }
    EXPECT_EQ(previews, std::vector<std::string>(3, "page"));
    f.ui().taxamt->setText("999");
    f.close();
  }
  // The 999 typed before closing is gone, while the 700 of the printed run stays. Four runs
  // through two forms still leave a single row.
  EXPECT_EQ(challans::last_challan(*s).tax_amt, decimal(700));
  EXPECT_EQ(data::open(*s, "challan").reccount(), 1u);
}

TEST_F(vat_challan_road, the_tds_screens_periods_buttons_and_quarter_numbers) {
  quiet_viewer();
  // The two dates differ on purpose: the list takes its To date from the end of the year,
  // 31/03/2025, and the feed takes it from this one.
  ctx.year.org_tdt = date(2025, 4, 30);  // after org_end
  data::open_all(*s, {"actmst", "vou_trn"});
  {
    taxes::tdslist f(prog, *s);
    EXPECT_EQ(f.ui().to->text(), "31/03/2025");
    EXPECT_FALSE(f.ui().screen->isEnabled());
    // Before a kind is chosen a run yields nothing and does not reach the viewer; the count of 1
    // below belongs to the second run alone.
    EXPECT_EQ(f.run(1), "");
    f.kind(2);
    EXPECT_TRUE(f.ui().print->isEnabled());
    EXPECT_NE(f.run(1), "");
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(f.smdt(), 2);
  }
  {
    taxes::tdsfeed f(prog, *s);
    EXPECT_EQ(f.ui().to->text(), "30/04/2025");
    msg.answer(runtime::choice::ok);
    f.feed();  // refused when the To date is left
    EXPECT_EQ(msg.log().back().text, "Date is out of financial Year");
    EXPECT_TRUE(f.grid()->isHidden());
  }
  s->close_all();
  // The columns are added with the tables closed, and the tables are opened again afterwards so
  // that the forms find the new columns.
  startup::ensure_columns(
      *s, "setup",
      {{"QTR1NO", 'C', 15}, {"QTR2NO", 'C', 15}, {"QTR3NO", 'C', 15}, {"QTR4NO", 'C', 15}});
  s->close_all();
  data::open_all(*s, {"actmst", "vou_trn", "setup"});
  int previews = 0;
  output::report_outputs out;
  out.preview = [&](const platform::report_document&, const std::string&) { ++previews; };
  out.pdf = [&](const platform::report_document&, const std::string&) { ++previews; };
  // Back inside the financial year, or the deposit feed at the end would be refused like the one
  // above.
  ctx.year.org_tdt = date(2025, 3, 31);
  {
    taxes::form16a f(prog, *s, out);
    EXPECT_FALSE(f.ui().screen->isEnabled());
    f.ui().qtr1->setText("ACK1");
    f.close();  // Exit keeps nothing
  }
  {
    taxes::form16a f(prog, *s, out);
    EXPECT_EQ(f.ui().qtr1->text(), "");
    bool listed = false;
    // The list is closed without a choice, so the account code stays empty while the selective
    // choice, 1, remains set.
    vemo::testing::when_modal([&](QWidget* list) {
      listed = true;
      list->close();
    });
    f.selective();  // no account subject to TDS: an empty list, the run goes ahead
    EXPECT_TRUE(listed);
    EXPECT_EQ(f.values().ch_sa, 1);
    EXPECT_EQ(f.values().w_pcode, "");
    f.ui().qtr2->setText("ACK2");
    f.run(2);
    EXPECT_EQ(f.runs(), 2);
    f.all();
    f.run(1);
    EXPECT_EQ(f.runs(), 3);
    EXPECT_EQ(f.values().ch_sa, 2);
  }
  taxes::form16a again(prog, *s, out);
  // The number typed before a run was stored and shows in a new form, unlike the ACK1 that was
  // left by Exit.
  EXPECT_EQ(again.ui().qtr2->text(), "ACK2");
  // A deductee's certificate through the layout.
  auto& act = s->select("actmst");
  act.append({{"am_code", "0901"}, {"am_name", "RAM CONTRACTOR"}, {"am_tds", "Y"}});
  s->select("vou_trn").append({{"vou_date", date(2024, 5, 2)},
                               {"vou_type", "JV"},
                               {"vou_no", 1},
                               {"vou_acode", "0901"},
                               {"vou_dc", "C"},
                               {"vou_amt", decimal(100)},
                               {"vou_tdson", decimal(10000)},
                               {"vou_tdsamt", decimal(100)}});
  // The earlier runs have already added to the counter, so only the difference counts: one
  // deductee, one certificate.
  const int before = previews;
  again.all();
  again.run(1);
  EXPECT_EQ(previews, before + 1);
  // The deposit feed lists the line and stores a typed bank in upper case.
  taxes::tdsfeed feed(prog, *s);
  feed.feed();
  EXPECT_FALSE(feed.grid()->isHidden());
  platform::row_model* rows = feed.grid()->rows();
  ASSERT_EQ(rows->rowCount(), 1);
  // Column 2 is the bank and column 5 the deposit date, read as day/month/year. The lines are
  // fetched again from the tables below, which shows that the edits were stored and not just
  // displayed.
  EXPECT_TRUE(rows->setData(rows->index(0, 2), "state bank", Qt::EditRole));
  EXPECT_TRUE(rows->setData(rows->index(0, 5), "07/05/2024", Qt::EditRole));
  const auto lines = taxes::tds_lines(*s, date(2024, 4, 1), date(2025, 3, 31));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].bank, "STATE BANK");
  EXPECT_EQ(lines[0].deposited, date(2024, 5, 7));
}

}  // namespace
}  // namespace vemo::vat
