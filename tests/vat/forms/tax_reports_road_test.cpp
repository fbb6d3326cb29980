// The VAT abstract and the sale account-wise register from the accounting main
// form, keys only: Alt+T, Alt+A, Enter past From and To, Enter on "Screen": the
// abstract in "REPORT VIEWER"; Esc; Tab to "Print", Enter: the file with its
// codes to the raw print command. Then Alt+W, an account through the search
// list, "All", "Screen": Enter on a line opens its voucher. And the forms' own
// rules: the abstract's date refusals, the registers' and lists' quarter, the
// registers' buttons waiting for an account, the lists' viewer row.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/register.h"
#include "data/names.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "output/names.h"
#include "startup/accounting/forms/main.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/modal.h"
#include "ui_salebal.h"
#include "ui_vatabs.h"
#include "ui_vatbwise.h"
#include "vat/forms/register.h"
#include "vat/registers/forms/salebal.h"
#include "vat/registers/forms/vatabs.h"
#include "vat/registers/forms/vatbwise.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;

// Binary mode keeps line ends and printer codes byte for byte. A file that cannot be opened gives
// an empty string, which the callers' checks then catch.
std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The fixture makes a real company and year through the startup code, then replaces the accounts
// and adds one sale voucher. Tests reach the forms by keys from the main form or build them
// directly.
class tax_reports_road : public startup::testing::forms_folder_test {
 protected:
  tax_reports_road() {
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
    // An empty string means the year was made. The tables are closed before the call and opened
    // again after it.
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    data::modistru(*s, ctx.year.org_path);
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    // The raw print command copies the file to lpt1.out in the test's folder, where the test can
    // read exactly what would have gone to the printer.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    // Marks the accounts already there as deleted, so the four added below are the live ones and
    // the account list has a known content.
    for (act.go_top(); !act.eof(); act.skip()) act.delete_row();
    auto account = [&](const char* code, const char* name, const char* type) {
      act.append({{"am_code", code}, {"am_name", name}, {"am_type", type}, {"am_town", "AGRA"}});
    };
    account("0001", "CASH IN HAND", "1002");
    account("0102", "SITA STORES", "1004");
    account("0600", "SALE 4%", "1600");
    account("0700", "VAT 4%", "0603");
    // Ties the sale account 0600 to the tax account 0700 at 4 percent. The abstract and the
    // registers take their accounts from this table.
    s->use("vatsetup")
        .append({{"type", "Sale"},
                 {"group_code", "STX"},
                 {"ac_code", "0600"},
                 {"ac_name", "SALE 4%"},
                 {"vat_code", "0700"},
                 {"vat_rate", decimal(4)}});
    // The three legs form one balanced voucher, number 7: credits of 1000 and 40 against a debit
    // of 1040, where 40 is 4 percent of 1000.
    auto& v = s->use("vou_trn");
    for (auto [code, dc, amt] :
         {std::tuple{"0600", "C", 1000}, {"0700", "C", 40}, {"0102", "D", 1040}})
      v.append({{"vou_date", date(2024, 6, 1)},
                {"vou_type", "SL"},
                {"vou_no", 7},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "T"},
                {"vou_scode", "0102"},
                {"vou_desc", "B-77"}});
    s->close_all();
  }
  // The report folder is set outside the fixture object and has to be given back. Forms still open
  // are deleted so that the next test does not find them active.
  ~tax_reports_road() override {
    base::set_report_folder({});
    vemo::testing::delete_top_levels<platform::form>();
  }
  // Prefers the active window's own focus widget and falls back to the window itself. The result
  // is null only when no window is active or modal and nothing has the focus.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
};

TEST_F(tax_reports_road, the_abstract_and_the_register_from_the_main_form_with_keys) {
  std::vector<data::names::voucher_key> opened;
  // Stands in for the voucher form and keeps the key it was called with, so the test can see which
  // voucher a line of the register opens.
  prog.forms().add_routine(data::names::voucher,
                           [&](platform::program&, QWidget*, const data::names::voucher_key& k) {
                             opened.push_back(k);
                           });
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  // The keys are sent to the active window, so the test has to wait until the main form really is
  // that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool abstract_shown = false, register_shown = false, picked = false;
  // The handlers are nested as the windows are, each set before the key that opens its window.
  // That key returns only after the window is closed, which is why Alt+T stands at the very end.
  vemo::testing::when_modal([&](QWidget* menu) {
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<registers::vatabs*>(w);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->windowTitle(), "VAT ABSTRACT");
      vemo::testing::when_modal([&](QWidget* v) {
        EXPECT_NE(qobject_cast<output::cbdisplay*>(v), nullptr);
        // The viewer shows the rows of cb, so the report's text is collected from their narr
        // column instead of from the screen.
        auto& cb = s->select("cb");
        std::string all;
        for (cb.go_top(); !cb.eof(); cb.skip()) all += cb.text("narr") + "\n";
        EXPECT_NE(all.find("SALE 4%"), std::string::npos) << all;
        EXPECT_NE(all.find("VAT - ABSTRACT FOR YEAR 2024-2025"), std::string::npos);
        abstract_shown = true;
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);  // From
      key(Qt::Key_Return);  // To
      // Opens the viewer and returns once the handler above has closed it with Esc, so
      // abstract_shown is already settled.
      key(Qt::Key_Return);  // "Screen"
      EXPECT_TRUE(abstract_shown);
      key(Qt::Key_Tab);  // "Print"
      EXPECT_TRUE(f->ui().print->hasFocus());
      key(Qt::Key_Return);
      const std::string printed = read_all(root / "lpt1.out");
      // Compares the first nine characters: the line break, the control codes and one blank. This
      // proves that the codes reach the print command and are not stripped.
      EXPECT_EQ(printed.substr(0, 9), "\r\n\x1bP\x12\x1bG\x0e ");
      // The print must end with a form feed. The test for empty comes first, because back() needs
      // at least one character.
      EXPECT_FALSE(printed.empty() || printed.back() != '\f');
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_A);  // "VAT ABSTRACT"
    vemo::testing::when_modal([&](QWidget* w) {
      auto* r = qobject_cast<registers::vatbwise*>(w);
      ASSERT_NE(r, nullptr);
      // No account has been chosen yet, and the button must wait for one.
      EXPECT_FALSE(r->ui().screen->isEnabled());
      // Set before the third Enter, since leaving the account box is what brings up the list.
      // Enter there takes 0600, the sale account entered in vatsetup.
      vemo::testing::when_modal([&](QWidget*) {  // the account list
        picked = true;
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);  // From
      key(Qt::Key_Return);  // To
      key(Qt::Key_Return);  // A/c: the list, then "All"
      EXPECT_TRUE(picked);
      EXPECT_EQ(r->choice().actcd, "0600");
      EXPECT_TRUE(r->ui().all->hasFocus());
      key(Qt::Key_Return);  // "All": on to "Screen"
      EXPECT_TRUE(r->ui().screen->hasFocus());
      vemo::testing::when_modal([&](QWidget* v) {
        EXPECT_NE(qobject_cast<output::cbdisplay*>(v), nullptr);
        auto& cb = s->select("cb");
        int line = -1, row = 0;
        // Finds the first row with voucher number 7, counted from 0. The check below asks for more
        // than 0, so a missing entry and one without a heading above it both fail.
        for (cb.go_top(); !cb.eof(); cb.skip(), ++row)
          if (line < 0 && cb.number("vno") == decimal(7)) line = row;
        ASSERT_GT(line, 0);
        register_shown = true;
        // From the top row, line + 1 steps end one row below the entry: for an entry on row 5, six
        // steps reach row 6. Enter must open nothing there, and one step up reaches the entry
        // itself.
        for (int i = 0; i < line + 1; ++i) key(Qt::Key_Down);  // the TIN line: nothing
        key(Qt::Key_Return);
        EXPECT_TRUE(opened.empty());
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);  // "Screen"
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_W);  // "SALE A/C WISE"
    // The two reports have taken the activation, so the menu is made active again for Esc to reach
    // it.
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_T);
  EXPECT_TRUE(abstract_shown);
  EXPECT_TRUE(register_shown);
  // Exactly one key shows that the row below the entry opened nothing and the entry opened its
  // voucher once.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].number, 7);
  EXPECT_EQ(opened[0].day, date(2024, 6, 1));
  EXPECT_EQ(opened[0].type, "SL");
}

TEST_F(tax_reports_road, the_abstract_refuses_dates_in_its_own_words) {
  // The form is built without the menu here, so the test opens the tables itself.
  data::open_all(*s, {"vou_trn", "vatsetup", "setup", "actmst", "vat15"});
  registers::vatabs f(prog, *s);
  EXPECT_EQ(f.ui().from->text().toStdString(), "01/04/2024");
  EXPECT_EQ(f.ui().to->text().toStdString(), "31/03/2025");
  struct date_case {
    const char *from, *to, *message;
  };
  // The first two cases miss the year by one day at either end. The third lies within the year but
  // has its end before its start.
  for (const date_case& c :
       std::vector<date_case>{{"31/03/2024", "31/03/2025", "Date out of Financial Year"},
                              {"01/04/2024", "01/04/2025", "Date out of Financial Year"},
                              {"01/05/2024", "30/04/2024", "Invalid Date Range"}}) {
    SCOPED_TRACE(c.message);
    f.ui().from->setText(c.from);
    f.ui().to->setText(c.to);
    msg.answer(runtime::choice::ok);
    // When the first box refuses, the second is not asked, so each case raises one message, from
    // the box that is wrong.
    EXPECT_FALSE(f.from_left() && f.to_left());
    EXPECT_EQ(msg.log().back().text, c.message);
  }
  f.ui().from->setText("01/04/2024");
  f.ui().to->setText("30/04/2024");
  EXPECT_TRUE(f.from_left() && f.to_left());
}

// The registers and lists open at the quarter of stamp.vatqtr; the lists' viewer
// starts on row 7 for the sale list, on row 1 for the purchase list.
TEST_F(tax_reports_road, the_quarter_and_the_lists_first_row) {
  data::open_all(*s, {"actmst", "setup", "vatsetup", "vou_trn", "stamp"});
  auto& st = s->select("stamp");
  st.go_top();
  // The quarter is replaced in a record, so one is added if the table has none.
  if (st.eof()) st.append({});
  st.replace({{"vatqtr", "3"}});
  int rows_seen = 0;
  prog.forms().remove(output::names::cbdisplay.text);
  prog.forms().add_routine(output::names::cbdisplay, [&](platform::program&, QWidget*) {
    rows_seen = static_cast<int>(s->select("cb").recno());
  });
  registers::vatbwise r(prog, *s, register_kind::purchase);
  EXPECT_EQ(r.windowTitle(), "purchase A/c Wise");
  EXPECT_EQ(r.ui().title->text(), "A/c Wise Purchase");
  // Quarter 3 of a year that begins in April runs from October to December.
  EXPECT_EQ(r.ui().from->text().toStdString(), "01/10/2024");
  EXPECT_EQ(r.ui().to->text().toStdString(), "31/12/2024");
  r.all();  // no account yet: Screen and Print stay disabled
  EXPECT_FALSE(r.ui().screen->isEnabled());
  // Without an account run() makes no report and returns an empty file name.
  EXPECT_EQ(r.run(1), "");
  for (register_kind k : {register_kind::sale, register_kind::purchase}) {
    registers::salebal b(prog, *s, k);
    EXPECT_EQ(b.windowTitle(),
              k == register_kind::sale ? "Sale A/c Wise" : "Purchase balance List");
    EXPECT_EQ(b.ui().from->text().toStdString(), "01/10/2024");
    // The dates are widened to the whole year because the voucher is from June, outside the
    // quarter the form opens with.
    b.ui().from->setText("01/04/2024");
    b.ui().to->setText("31/03/2025");
    const std::string file = b.run(1);
    EXPECT_EQ(std::filesystem::path(file).filename(),
              k == register_kind::sale ? "sale_BAL.PRN" : "Pur_Bal.PRN");
    EXPECT_EQ(rows_seen, k == register_kind::sale ? 7 : 1);
  }
}

// The key columns read back from either register's screen file name its voucher,
// on the entry's first line only.
TEST_F(tax_reports_road, the_keys_read_back_open_the_right_voucher) {
  data::open_all(*s, {"actmst", "setup", "vatsetup", "vou_trn", "stamp"});
  // The purchase register needs an account of its own. The sale and purchase vouchers have
  // different numbers, so a key from the wrong register would show.
  s->select("actmst").append({{"am_code", "0500"}, {"am_name", "PURCHASE 4%"}, {"am_type", "1500"}});
  s->select("vatsetup").append({{"type", "Purc"}, {"ac_code", "0500"}, {"ac_name", "PURCHASE 4%"}});
  for (auto [code, dc] : {std::pair{"0500", "D"}, {"0102", "C"}})
    s->select("vou_trn").append({{"vou_date", date(2024, 6, 3)},
                                 {"vou_type", "PV"},
                                 {"vou_no", 9},
                                 {"vou_acode", code},
                                 {"vou_dc", dc},
                                 {"vou_amt", decimal(500)},
                                 {"vou_tct", "T"},
                                 {"vou_supp", "0102"},
                                 {"vou_abc", "P"},
                                 {"vou_bno", "PB-9"}});
  std::vector<std::string> keys;
  prog.forms().remove(output::names::cbdisplay.text);
  prog.forms().add_routine(output::names::cbdisplay, [&](platform::program&, QWidget*) {
    auto& cb = s->select("cb");
    // Rows with voucher number 0 are passed over. These are the lines that carry no key, such as
    // the further lines of an entry.
    for (cb.go_top(); !cb.eof(); cb.skip())
      if (!cb.number("vno").is_zero())
        keys.push_back(base::alltrim(cb.number("vno").str(0) + " " + cb.get("vdate").day().ymd() +
                                     " " + cb.text("vtype") + " " + cb.text("vabc") + " " +
                                     cb.text("voubno")));
  });
  for (register_kind k : {register_kind::sale, register_kind::purchase}) {
    keys.clear();
    registers::vatbwise r(prog, *s, k);
    r.ui().from->setText("01/04/2024");
    r.ui().to->setText("30/06/2024");
    // Set anew for each register, because account_left() brings up the account list in both turns.
    vemo::testing::when_modal([&](QWidget*) { key(Qt::Key_Return); });  // the account list
    r.account_left();
    r.all();
    EXPECT_FALSE(r.run(1).empty());
    EXPECT_EQ(keys, std::vector<std::string>{k == register_kind::sale ? "7 20240601 SL"
                                                                      : "9 20240603 PV P PB-9"});
  }
}

}  // namespace
}  // namespace vemo::vat
