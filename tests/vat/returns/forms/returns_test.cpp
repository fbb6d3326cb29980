// The VAT return's forms over an installed year: the launcher's quarter box,
// dates and refusals; the quarter information saved by Esc and not by the close
// box; the forms menu over the registered form and e-file programs, with its
// buttons, Print (to a printer stand-in), E-file and the drill-downs; and the
// road from the accounting main form by keys.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../../startup/forms/forms_folder.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "startup/accounting/forms/detshow.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "base/paths.h"
#include "support/files.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_main.h"
#include "ui_vatform.h"
#include "ui_vatinfo.h"
#include "ui_vattax.h"
#include "vat/forms/register.h"
#include "vat/names.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "output/names.h"
#include "table/format/dbf.h"
#include "ui_checkgrid.h"
#include "ui_filltin.h"
#include "ui_vat16.h"
#include "ui_vat20.h"
#include "vat/returns/check_lists.h"
#include "vat/returns/forms/check_grids.h"
#include "vat/returns/forms/periodic_forms.h"
#include "vat/returns/forms/vatform.h"
#include "vat/returns/periodic.h"
#include "vat/returns/forms/vatinfo.h"
#include "vat/returns/forms/vattax.h"
#include "vat/returns/quarter.h"
#include "vat/quarterly/getdata.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using runtime::shown;
using table::value;
using vemo::testing::alt;
using vemo::testing::focused;
using vemo::testing::key;
using vemo::testing::typed;
using vemo::testing::when_up;

// Presses Tab until the widget called name has the focus. The focus is read before each press, so
// no key is sent when it is already there, and the limit of 80 turns a name missing from the tab
// order into a failed check instead of an endless loop. ASSERT_EQ leaves only this helper, so the
// calling test runs on after a failure.
void tab_to(const std::string& name) {
  for (int n = 0; n < 80 && focused() != name; ++n) key(Qt::Key_Tab);
  ASSERT_EQ(focused(), name);
}

// Installs one company with the year 2024-2025 and one sale in each of two quarters: 1000.00 in
// August (quarter 2) and 2000.00 in November (quarter 3). The tests tell the quarters apart by
// these two figures, so a change to either amount has to be followed through their checks.
class returns_test : public startup::testing::forms_folder_test {
 protected:
  returns_test() {
    register_startup();
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    register_names(prog, program_sv);
    s->use("company").append(
        {{"org_code", "ALPHA"}, {"org_name", "ALPHA TRADERS"}, {"org_cc", "0001"}});
    s->close_all();
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    s->close_all();
    data::modistru(*s, ctx.year.org_path);
    auto& act = s->use("actmst");
    // The customer 0100 has to stay last in this list: the replace after the loop writes the TIN
    // into the current row, which is the one appended last.
    for (auto [code, name] : {std::pair{"0010", "SALES A/C"}, {"0011", "SALES II"},
                              {"0020", "OUTPUT VAT"}, {"0100", "RAM TRADERS"}})
      act.append({{"am_code", code}, {"am_name", name}, {"am_type", "1600"}});
    act.replace("am_tin", value("06123456789"));  // the customer, a registered dealer
    auto& vs = s->use("vatsetup");
    // Two taxable sales within the state, at 10%.
    vs.append({{"type", "Sale"}, {"ac_code", "0010"}, {"vat_code", "0020"}, {"group_code", "STX"},
               {"vat_rate", decimal(10)}});
    vs.append({{"type", "Sale"}, {"ac_code", "0011"}, {"vat_code", "0020"}, {"group_code", "STX"},
               {"vat_rate", decimal(10)}});
    auto& v = s->use("vou_trn");
    // Appends one leg of a sales voucher. Each voucher balances and carries the tax at the 10%
    // rate: 1100 to the customer's debit against 1000 of sales and 100 of tax. Both vouchers are
    // SL number 1, so only the date tells them apart.
    auto leg = [&](date d, const char* a, const char* dc, int amt) {
      v.append({{"vou_date", d}, {"vou_type", "SL"}, {"vou_no", 1}, {"vou_acode", a},
                {"vou_dc", dc}, {"vou_amt", decimal(amt)}});
    };
    leg(date(2024, 8, 10), "0100", "D", 1100);
    leg(date(2024, 8, 10), "0010", "C", 1000);
    leg(date(2024, 8, 10), "0020", "C", 100);
    leg(date(2024, 11, 10), "0100", "D", 2200);
    leg(date(2024, 11, 10), "0011", "C", 2000);
    leg(date(2024, 11, 10), "0020", "C", 200);
    s->close_all();
    // The launcher proposes this quarter. The tests that work on quarter 2 rely on the difference:
    // a form that falls back on the stamp shows November's figures instead of August's.
    set_stamp("3");
    // The printer: the report file copied out.
    ctx.year.org_ptr = "D";
    // The copy goes to lpt1.out under the test's root, where printed() reads it. A later print
    // writes over the file, so it holds the last job and not a sum of them.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
  }
  // Closes windows still up, such as those left when an ASSERT ends a test early, so that the next
  // test does not find them by type or by focus.
  ~returns_test() override { vemo::testing::close_top_levels(); }

  // Writes the return quarter into the first row of stamp and leaves the table open. The argument
  // is text: a blank stands for no quarter chosen yet.
  void set_stamp(const char* q) {
    auto& st = data::open(*s, "stamp");
    st.go_top();
    st.replace("vatqtr", q);
  }
  // The launcher's tables, as its openers leave them.
  void open_tables() {
    // Whatever the fixture or an earlier step left open is closed first, so the forms start from
    // this set of tables and from no old record pointer.
    s->close_all();
    data::open_all(*s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
  }
  // The lines the menu shows, as the program left them in vattmp1.
  static std::vector<std::string> shown_lines(vatform& f) {
    // Reads the list's model and not the table, so that it tests what the user sees. Trailing
    // blanks are cut, so what it is compared with has to be trimmed in the same way.
    std::vector<std::string> out;
    for (int r = 0; r < f.list()->model()->rowCount(); ++r)
      out.push_back(base::rtrim(f.list()->model()->index(r, 0).data().toString().toStdString()));
    return out;
  }
  // The row of vattmp1 whose code is `code` (-1: none).
  int row_of_code(const char* code) {
    // Walks vattmp1 from the top and counts, so the result is also the line's row in the list,
    // counted from 0, and the number of Down presses from the first line. It moves the record
    // pointer of vattmp1: to the row found, or past the end.
    table::area& t = s->select("vattmp1");
    int row = 0;
    for (t.go_top(); !t.eof(); t.skip(), ++row)
      if (t.text("code", table::trimmed::none).starts_with(code)) return row;
    return -1;
  }
  // Gives an empty text when the file does not exist, so a test can delete the file, run a command
  // and compare with "" to show that nothing was printed.
  std::string printed() const {
    const auto f = root / "lpt1.out";
    return std::filesystem::exists(f) ? vemo::testing::file_bytes(f) : std::string();
  }
  static bool holds(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& l : lines)
      if (l.find(what) != std::string::npos) return true;
    return false;
  }
  int vat15_rows() {
    // The table is opened a second time under its own alias, so the count does not move the record
    // pointer of the vat15 area that the forms work on. The alias is closed again to leave it free
    // for the next call.
    table::area& v = s->use("vat15", "count");
    const int n = static_cast<int>(v.count_visible());
    s->close("count");
    return n;
  }
  // Takes only the message boxes from the log, in the order shown. Comparing the whole vector
  // proves that exactly one box came up, not just that the expected one was among them.
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const shown& m : msg.log())
      if (m.what == shown::kind::box) out.push_back(m.text);
    return out;
  }
};

TEST_F(returns_test, the_launcher_keeps_one_row_per_quarter_and_resets_narrowed_dates) {
  open_tables();
  vattax t(prog, *s);
  auto& u = t.ui();
  EXPECT_EQ(t.windowTitle(), "VAT RETURN ");
  EXPECT_EQ(u.quarter->text(), "3");  // stamp.vatqtr
  EXPECT_EQ(u.from_date->text(), "01/10/2024");
  EXPECT_EQ(u.to_date->text(), "31/12/2024");
  EXPECT_EQ(u.retn->text() + u.adjsur->text() + u.lck->text(), "YYN");
  u.quarter->setText("2");
  ASSERT_TRUE(t.quarter_left());
  // Narrower dates, then back into the quarter box: the quarter's dates again.
  show(t);
  u.from_date->setFocus();
  u.from_date->setText("15/08/2024");
  u.to_date->setText("20/08/2024");
  // Going back into the quarter box, not leaving it, is what restores the dates: 15/08 to 20/08
  // becomes 01/07 to 30/09 again.
  press(t, Qt::Key_Backtab);
  EXPECT_EQ(focused(), "quarter");
  EXPECT_EQ(u.from_date->text(), "01/07/2024");
  EXPECT_EQ(u.to_date->text(), "30/09/2024");
  ASSERT_TRUE(t.quarter_left());
  // Quarter 2 has been chosen before by now, so this further choice has to find its row in vat15
  // and not append another.
  t.choose_quarter();
  EXPECT_EQ(vat15_rows(), 2);  // quarters 3 and 2, once each
  EXPECT_TRUE(find_quarter(s->select("vat15"), 2));

  // One wrong entry: the box, the text put into it, the check run on leaving the box and the
  // message expected. The check is a bound call because the switches share one method that takes
  // the box and its message.
  struct refusal {
    QLineEdit* box;
    const char* text;
    std::function<bool()> leave;
    const char* message;
  };
  // The dates are tried just over their limits: 31/03/2024 is the day before the year and
  // 01/04/2025 the day after it. 30/06/2024 lies inside the year but before the starting date
  // 01/07/2024 of quarter 2, so it draws the other message.
  for (const refusal& r :
       {refusal{u.quarter, "5", [&] { return t.quarter_left(); }, "Enter Quarter 1-4"},
        refusal{u.from_date, "31/03/2024", [&] { return t.from_left(); },
                "Date is out of Financial Year"},
        refusal{u.to_date, "30/06/2024", [&] { return t.to_left(); },
                "Ending Date Should not Less Starting Date"},
        refusal{u.to_date, "01/04/2025", [&] { return t.to_left(); },
                "Date is Out of Financial Year"},
        refusal{u.retn, "X", [&] { return t.switch_left(u.retn, goods_return_refusal); },
                "Show Goods Return in Form   Enter Y or N"},
        refusal{u.adjsur, "", [&] { return t.switch_left(u.adjsur, surcharge_refusal); },
                "Adjust Sur,Charge in Vat Return Enter Y or N"},
        refusal{u.lck, "Q", [&] { return t.switch_left(u.lck, from_lock_refusal); },
                "Return From Lock Data Y or N"}}) {
    const QString was = r.box->text();
    msg.clear();
    msg.answer(runtime::choice::ok);
    r.box->setText(r.text);
    EXPECT_FALSE(r.leave()) << r.message;
    EXPECT_EQ(boxes(), std::vector<std::string>{r.message});
    // The valid text goes back in, since the next case reads the other boxes too: a wrong starting
    // date left behind would change which message the ending date gets.
    r.box->setText(was);
  }
  // Both ends of the year pass.
  u.from_date->setText("01/04/2024");
  u.to_date->setText("31/03/2025");
  EXPECT_TRUE(t.from_left());
  EXPECT_TRUE(t.to_left());
}

TEST_F(returns_test, ok_hands_the_return_its_context) {
  open_tables();
  runtime::vat_return_vars seen;
  // Stands in for the forms menu and copies the context at the moment the launcher runs it.
  // Without a run, seen keeps its initial values and the checks below fail.
  prog.forms().add_routine(names::vatform, [&](platform::program& p, QWidget*) { seen = p.ctx().vat; });
  vattax t(prog, *s);
  t.ui().quarter->setText("4");
  // Leaving the quarter box fills both dates for quarter 4, 01/01/2025 to 31/03/2025. The narrower
  // end is therefore set after this call, and ok has to hand over 28/02/2025 as it stands in the
  // box.
  ASSERT_TRUE(t.quarter_left());
  t.ui().to_date->setText("28/02/2025");
  t.ui().retn->setText("N");
  t.ok();
  EXPECT_EQ(seen.cqtr, 4);
  EXPECT_EQ(seen.fdt, date(2025, 1, 1));
  EXPECT_EQ(seen.tdt, date(2025, 2, 28));
  EXPECT_EQ(seen.retn + seen.adjsur + seen.lck, "NYN");
  EXPECT_EQ(seen.psf, 1);
}

TEST_F(returns_test, the_information_of_a_quarter_without_a_row_from_the_main_form) {
  set_stamp(" ");
  startup::main m(prog, sv);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // The checks inside the callback run only if the form comes up. This flag makes the test fail
  // when it does not, where the checks would otherwise be skipped in silence.
  bool up = false;
  // The callback is set before the click, because the click runs the form and comes back only
  // after the form has closed.
  when_up<vatinfo>([&](vatinfo& f) {
    up = true;
    EXPECT_EQ(f.ui().heading->text(), "VAT INFORMATION FOR QUARTER-1");
    EXPECT_EQ(f.ui().amount1->text(), "");
    // Each box gets a different amount, so a line left out of the sum or stored in another's
    // column shows. The nine add up to 100 + 20 + 3 + 400 + 50 + 6 + 700 + 80 + 9 = 1368, the
    // deposit figure checked at the end.
    const std::vector<std::pair<QLineEdit*, const char*>> paid = {
        {f.ui().amount1, "100"}, {f.ui().amount2, "20"},  {f.ui().chqrs, "3"},
        {f.ui().amount3, "400"}, {f.ui().amount4, "50"},  {f.ui().chqrs1, "6"},
        {f.ui().amount5, "700"}, {f.ui().amount6, "80"},  {f.ui().chqrs2, "9"}};
    for (auto [box, text] : paid) box->setText(text);
    f.ui().br_code2->setText("PNB07");
    key(Qt::Key_Escape);  // saves
  });
  m.ui().dep->click();
  ASSERT_TRUE(up);
  EXPECT_EQ(vat15_rows(), 1);
  // Opened again (Lbal, quarter 1 now in stamp): the values, branch codes
  // included; typed over and closed by its close box, nothing is kept.
  set_stamp("1");
  // The flag still stands from the first opening and is cleared, so that it proves the second one.
  up = false;
  when_up<vatinfo>([&](vatinfo& f) {
    up = true;
    EXPECT_EQ(f.ui().br_code2->text(), "PNB07");
    EXPECT_EQ(f.ui().amount4->text().toStdString().substr(0, 2), "50");
    f.ui().amount4->setText("9999");
    f.close();
  });
  m.ui().itc->click();
  ASSERT_TRUE(up);
  // The nine payment lines are the deposit figure of the quarter.
  EXPECT_EQ(ctx.status.frndep, decimal(1368));
  EXPECT_NE(m.ui().dep->text().indexOf("1368.00"), -1) << m.ui().dep->text().toStdString();
  EXPECT_EQ(vat15_rows(), 1);
  m.leave();
}

TEST_F(returns_test, saving_changes_only_the_forms_fields) {
  open_tables();
  // The row starts with amounts in job_amt, itc_bf1 and amount7, which have to come through the
  // save unchanged. A save that wrote a whole fresh row would leave them at zero.
  s->select("vat15").append({{"quarter", "2"}, {"job_amt", decimal(55)}, {"itc_bf1", decimal(7)},
                             {"amount7", decimal(8)}, {"bank3", "SBI"}});
  ctx.vat.cqtr = 2;
  ASSERT_TRUE(find_quarter(s->select("vat15"), 2));
  {
    // The form lives only in this block, so the row is read below after the form has gone.
    vatinfo f(prog, *s);
    EXPECT_EQ(f.ui().bank3->text(), "SBI");
    f.ui().itc_bf->setText("12.50");
    f.save();
  }
  table::area& v = s->select("vat15");
  // The row is looked up again, so the checks do not depend on where the form left the record
  // pointer.
  ASSERT_TRUE(find_quarter(v, 2));
  EXPECT_EQ(v.number("itc_bf"), decimal::val("12.50"));
  EXPECT_EQ(v.number("job_amt"), decimal(55));
  EXPECT_EQ(v.number("itc_bf1"), decimal(7));
  EXPECT_EQ(v.number("amount7"), decimal(8));
  EXPECT_EQ(base::rtrim(v.text("bank3")), "SBI");
  EXPECT_EQ(vat15_rows(), 1);
}

// On a 1366x768 screen every line of a form's text is whole, its figures at the
// right end included: the font gives way to the longest line, nothing is elided.
TEST_F(returns_test, the_form_text_fits_the_screen_with_its_figures) {
  open_tables();
  ctx.vat = {};
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  vatform f(prog, *s);
  show(f);
  EXPECT_LE(f.frameGeometry().width(), 1366);
  EXPECT_LE(f.frameGeometry().height(), 768);
  EXPECT_EQ(f.list()->textElideMode(), Qt::ElideNone);
  // Lines are compared by their length without trailing blanks, since blanks at the end need no
  // room on the screen. The text is kept untrimmed and cut again where it is measured.
  std::string line;  // the VAT-15 text's longest line
  for (int r = 0; r < f.list()->model()->rowCount(); ++r) {
    const std::string l = f.list()->model()->index(r, 0).data().toString().toStdString();
    if (base::rtrim(l).size() > base::rtrim(line).size()) line = l;
  }
  // Guards the width check below: if the text held only short lines, that check would pass without
  // showing anything about the figures at the right end.
  ASSERT_GT(base::rtrim(line).size(), 86u) << "a line with its figure";
  // Measured with the font the list has after it was shown, because the size depends on the text
  // and on the room the list has.
  const QFontMetrics m(f.list()->font());
  EXPECT_LE(m.horizontalAdvance(QString::fromStdString(base::rtrim(line))),
            f.list()->viewport()->width())
      << "font " << f.list()->font().pointSize() << ", list " << f.list()->viewport()->width();
  EXPECT_GE(f.list()->font().pointSize(), 8) << "still readable";
}

TEST_F(returns_test, the_menu_buttons_their_programs_and_print) {
  open_tables();
  ctx.vat = {};
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  vatform f(prog, *s);
  EXPECT_EQ(f.windowTitle(), "vat form");
  // Opened on the VAT-15 text of quarter 2: the sale of August with its figure,
  // not November's.
  EXPECT_EQ(ctx.vat.btnval, 15);
  // Kept until Print further down, which has to bring every one of these lines to the printer.
  const std::vector<std::string> vat15 = shown_lines(f);
  ASSERT_GE(row_of_code("SALE"), 0);
  EXPECT_TRUE(holds(vat15, "1000.00")) << ::testing::PrintToString(vat15);
  EXPECT_FALSE(holds(vat15, "2000.00"));
  EXPECT_EQ(f.list()->currentIndex().row(), 0);
  EXPECT_FALSE(f.ui().b_vat17->isEnabled());
  struct button {
    QPushButton* b;
    int btnval;
    int font;
  };
  // The order matters at the end: VAT-15 is clicked last, so the menu holds that text again when
  // Print is tried and its page can be compared with the lines kept above.
  for (button x : {button{f.ui().b_form1, 1, 16}, button{f.ui().b_vat18, 18, 10},
                   button{f.ui().b_vat19, 19, 10}, button{f.ui().b_vat23, 23, 11},
                   button{f.ui().b_vat24, 24, 10}, button{f.ui().b_vat15, 15, 16}}) {
    // A click on a disabled button does nothing in Qt, and btnval would then still hold the form
    // before. The message names the form at fault.
    ASSERT_TRUE(x.b->isEnabled()) << x.btnval;
    x.b->click();
    EXPECT_EQ(ctx.vat.btnval, x.btnval);
    EXPECT_EQ(ctx.vat.psf, 1);
    // The form's size, or smaller where the longest line asks it.
    EXPECT_LE(f.list()->font().pointSize(), x.font) << x.btnval;
    EXPECT_GE(f.list()->font().pointSize(), 8) << x.btnval;
    // The program's own text, the form's lines as the return makes them.
    quarterly::request rq = quarterly::launcher_request(*s, ctx);
    rq.view = true;
    // The expected lines are built straight from the data with the same request and no form in
    // between, so a difference points to the menu or its programs.
    const auto expected =
        quarterly::form_text(quarterly::get_data(*s, ctx, rq), x.btnval, true);
    const std::vector<std::string> lines = shown_lines(f);
    // This has to stop the test on a difference: the loop below runs over lines and indexes
    // expected with the same number.
    ASSERT_EQ(lines.size(), expected.size()) << x.btnval;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], base::rtrim(expected[i].detail)) << x.btnval << " line " << i;
  }
  // Print: the VAT-15 text through the report frame to the printer, psf back to 1.
  f.print();
  EXPECT_EQ(ctx.vat.psf, 1);
  const std::string page = printed();
  // Blank lines are passed over, since an empty text is found in any page and would prove nothing.
  for (const std::string& l : vat15)
    if (!l.empty()) {
      EXPECT_NE(page.find(l), std::string::npos) << l;
    }
  // After VAT-17 Print and E-file run nothing.
  std::filesystem::remove(root / "lpt1.out");
  msg.clear();
  // Set by hand, because the VAT-17 button is disabled and a click could not bring the menu into
  // this state.
  ctx.vat.btnval = 17;
  f.print();
  f.efile();
  EXPECT_EQ(printed(), "");
  EXPECT_TRUE(msg.log().empty());
  // E-file ALL runs each form and its e-file (the company has no contact number:
  // each e-file says so) and leaves the form shown.
  ctx.vat.btnval = 18;
  f.ui().b_vat18->click();
  const std::vector<std::string> vat18 = shown_lines(f);
  msg.clear();
  msg.answer(runtime::choice::ok);
  f.efile_all();
  std::vector<std::string> said;
  for (const shown& m : msg.log()) said.push_back(m.text);
  // The comparison is with exactly six equal texts, one for each form's e-file, so a missing, an
  // extra or a different message fails the test.
  EXPECT_EQ(said, std::vector<std::string>(6, "Enter Contact No."));
  EXPECT_EQ(ctx.vat.btnval, 18);
  EXPECT_EQ(shown_lines(f), vat18);
  // Enter on a VAT-18 line without a voucher does nothing.
  bool voucher = false;
  prog.forms().add_routine(startup::names::voucher,
                           [&](platform::program&, QWidget*, const data::names::voucher_key&) {
                             voucher = true;
                           });
  if (f.list()->model()->rowCount() > 0) {
    f.list()->setCurrentIndex(f.list()->model()->index(0, 0));
    f.enter();
  }
  EXPECT_FALSE(voucher);
  // A VAT-23 line without a party code opens no party list.
  f.ui().b_vat23->click();
  for (int r = 0; r < f.list()->model()->rowCount(); ++r) {
    table::area& t = s->select("vattmp1");
    // List rows count from 0 and records from 1, so row r of the list is record r + 1. Lines that
    // do have a party code are skipped, as this check is about the ones without.
    t.go(static_cast<uint32_t>(r + 1));
    if (!base::alltrim(t.text("code")).empty()) continue;
    f.list()->setCurrentIndex(f.list()->model()->index(r, 0));
    f.enter();
  }
  EXPECT_EQ(vemo::testing::top_level<check_grid>(), nullptr);
}

// The drill-down on the VAT-15 text of quarter 2 while the next return quarter is
// 3: quarter 2's accounts, and Print then prints quarter 2 for the same period.
TEST_F(returns_test, a_drill_down_keeps_the_returns_quarter) {
  open_tables();
  ctx.vat = {};
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  // The period ends before the quarter does, on purpose: if the drill-down put the quarter's own
  // dates back, the end would read 30/09 and the checks below would catch it.
  ctx.vat.tdt = date(2024, 9, 15);
  find_or_append_quarter(*s, 2);
  // Noted before the form is made, so that the test can show that the drill-down brings vat15 back
  // to the row of quarter 2.
  const uint32_t q2_row = s->select("vat15").recno();
  vatform f(prog, *s);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  bool shown_detail = false;
  when_up<startup::detshow>([&](startup::detshow& d) {
    shown_detail = true;
    EXPECT_EQ(d.caption(), "Sale Detail For Quarter 2");
    ASSERT_EQ(d.model()->row_total(), 1);
    EXPECT_EQ(d.model()->text(0, "name"), "SALES A/C");
    EXPECT_EQ(d.total_text().trimmed(), "1000.00");
    key(Qt::Key_Escape);
  });
  const int sale = row_of_code("SALE");
  ASSERT_GE(sale, 0);
  // The cursor starts on the first line, so as many Down presses as the row's number reach it:
  // none for row 0.
  for (int i = 0; i < sale; ++i) key(Qt::Key_Down);
  key(Qt::Key_Return);
  ASSERT_TRUE(shown_detail);
  // The period, the quarter and the vat15 row are what Print works from, so each of them has to be
  // as it was before the detail window opened.
  EXPECT_EQ(ctx.vat.fdt, date(2024, 7, 1));
  EXPECT_EQ(ctx.vat.tdt, date(2024, 9, 15));
  EXPECT_EQ(ctx.vat.cqtr, 2);
  EXPECT_EQ(s->select("vat15").recno(), q2_row);
  f.print();
  const std::string page = printed();
  EXPECT_NE(page.find("1000.00"), std::string::npos) << page;
  EXPECT_EQ(page.find("2000.00"), std::string::npos) << "not quarter 3's sale";
  EXPECT_EQ(ctx.vat.cqtr, 2);
  EXPECT_EQ(ctx.vat.tdt, date(2024, 9, 15));
  f.close();
}

TEST_F(returns_test, the_forms_fit_the_screen) {
  open_tables();
  ctx.vat.cqtr = 1;
  vattax t(prog, *s);
  vatinfo i(prog, *s);
  vatform f(prog, *s);
  for (platform::form* w : std::vector<platform::form*>{&t, &i, &f}) {
    w->show();
    // The outer size includes the window's frame, which is known only once the window is on the
    // screen, hence the wait before measuring.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_LE(w->frameGeometry().width(), 1366) << w->windowTitle().toStdString();
    EXPECT_LE(w->frameGeometry().height(), 740) << w->windowTitle().toStdString();
    w->hide();
  }
}

// The road by keys: the tax menu's "VAT RETURN", quarter 2, a challan typed into
// the quarter information, the lock, the forms menu on the VAT-15 text and its
// payment line opening the information with the amount typed.
TEST_F(returns_test, the_road_from_the_main_form) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // One flag for each form on the way. The callbacks are nested, so a form that fails to open
  // would take its own checks and those inside it away unnoticed.
  bool info_typed = false, menu_seen = false, info_seen = false;
  // Each callback is set before the key that opens its window, because that key press returns only
  // when the window has closed. The code therefore nests in the order of the windows, and the
  // closing Escapes run from the innermost outwards.
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    when_up<vattax>([&](vattax&) {
      EXPECT_EQ(focused(), "quarter");
      typed("2");
      // The list gives the tab order of the launcher from the starting date to OK. The focus is
      // checked before each Enter, so a box that refuses to be left is named by the failure.
      for (const char* box : {"from_date", "to_date", "retn", "adjsur", "lck"}) {
        EXPECT_EQ(focused(), box);
        key(Qt::Key_Return);
      }
      EXPECT_EQ(focused(), "ok");
      tab_to("edit_info");
      when_up<vatinfo>([&](vatinfo& f) {
        EXPECT_EQ(f.ui().heading->text(), "VAT INFORMATION FOR QUARTER-2");
        tab_to("amount1");
        typed("500");
        key(Qt::Key_Escape);
        info_typed = true;
      });
      // Enter on the button opens the quarter information and returns after its Escape, which
      // saves. Only then do the lock and the forms menu run, so the menu already finds the 500
      // typed.
      key(Qt::Key_Return);
      tab_to("lock_return");
      key(Qt::Key_Return);
      when_up<vatform>([&](vatform& f) {
        menu_seen = true;
        // Quarter 2's VAT-15 text: August's sale.
        EXPECT_TRUE(holds(shown_lines(f), "1000.00"));
        // The payment line opens the same type of form as the button did. The amount read here has
        // gone through vat15 and shows that both work on the row of quarter 2.
        when_up<vatinfo>([&](vatinfo& i) {
          info_seen = true;
          EXPECT_EQ(i.ui().amount1->text().toStdString().substr(0, 3), "500");
          key(Qt::Key_Escape);
        });
        const int pay = row_of_code("PAY ");
        // Also stops the callback when no payment line is found, where row_of_code gives -1 and
        // Enter would act on the first line instead.
        ASSERT_GT(pay, 0);
        for (int i = 0; i < pay; ++i) key(Qt::Key_Down);
        key(Qt::Key_Return);
        // The first Enter opens the information and returns when it has closed, so this Escape
        // goes to the forms menu.
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_O);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_V);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_T);
  EXPECT_TRUE(info_typed);
  EXPECT_TRUE(menu_seen);
  EXPECT_TRUE(info_seen);
  // The lock copied quarter 2's three legs.
  table::area& l = data::open(*s, "lockvat");
  EXPECT_EQ(l.count_visible(), 3u);
  m.leave();
}

// --- the monthly and annual return screens, and the check grids

// What a stand-in VAT-16 or VAT-20 program saw; it leaves one line in vattmp1.
// The programs that make those returns' texts lie outside this system (the
// screens say "not installed" without them), so these stand in for them.
struct periodic_run {
  // The fields are copies of the context at the moment the program ran. The screens may change the
  // context afterwards, so a look at it later would not show what the program was given.
  int psf, month, fnt;
  std::string mon, lck, asret;
  base::decimal itcbf, ritcbf;
};

class periodic_test : public returns_test {
 protected:
  std::vector<periodic_run> periodic_runs;
  std::vector<std::string> displayed;  // the first line of each report display opened

  // Opens the tables for one screen: lockvat and vat20 for the annual return, challan for the
  // monthly one. A test that needs both sets has to open the missing table itself.
  void periodic_tables(bool vat20) {
    s->close_all();
    if (vat20)
      data::open_all(*s, {"vatsetup", "actmst", "vou_trn", "setup", "vat15", "lockvat", "vat20"});
    else
      data::open_all(*s, {"vatsetup", "actmst", "vou_trn", "setup", "vat15", "challan"});
  }
  void periodic_programs() {
    // The loop's pointer n is captured by value, so each routine keeps its own program name and
    // the line it writes tells which one ran.
    for (const auto* n : {&names::vat16, &names::vat20})
      prog.forms().add_routine(*n, [this, n](platform::program& p, QWidget*) {
        const runtime::context& c = p.ctx();
        periodic_runs.push_back({c.vat.psf, c.vat.month, c.output.fnt, c.vat.mon, c.vat.lck,
                                 c.vat.asret, c.vat.itcbf, c.vat.ritcbf});
        create_vattmp1(*s).append({{"detail", "LINES OF " + std::string(n->text)}});
      });
    output::register_names(prog, program_sv);  // the report display
  }
  // The first line of the report display up, which is then closed; nothing when
  // none is up.
  void take_display() {
    // Has to run after each screen command that may open a display, and before further keys are
    // sent, so that those go to the form and not to the display.
    auto* d = vemo::testing::top_level<output::display>();
    if (!d) return;
    // A display without rows is recorded as an empty text. It thus still counts as opened and
    // differs from no display, which adds nothing.
    displayed.push_back(d->rows()->row_total() > 0
                            ? base::rtrim(d->rows()->text(0, "detail").toStdString())
                            : std::string());
    delete d;
  }
  // The vat15 row of quarter q, its column `col`.
  value quarter_field(int q, const char* col) {
    // Reads through an alias of its own, so the form's record pointer in vat15 stays where it is.
    // Without a row for the quarter the result is an empty value, which differs from a stored
    // zero; the tests use this to see whether a row exists.
    table::area& v = s->use("vat15", "look15");
    value out;
    v.scan([&](table::area& r) {
      if (quarter_number(r.text("quarter")) == q) out = r.get(col);
    });
    s->close("look15");
    return out;
  }
  // In Qt, setText does not count as the user finishing an edit, so no check for leaving the box
  // follows from it. The tests call choose_month or the like themselves.
  static void put(QLineEdit* e, const char* text) { e->setText(text); }
};

TEST_F(periodic_test, vat16_keeps_a_month_in_its_place_of_the_quarter) {
  periodic_tables(false);
  vat16 f(prog, *s);
  EXPECT_EQ(f.ui().lck->text(), "N");
  // The proposal depends on the day the test runs, so it is compared with the function's answer
  // for today and not with a fixed month.
  const int proposed = f.ui().month->text().toInt();
  EXPECT_EQ(proposed, proposed_month(date::today()));
  // February: the fourth quarter (no row yet), its second place, the second year.
  EXPECT_EQ(quarter_field(4, "quarter"), value());
  put(f.ui().month, "2");
  // Choosing the month also makes the row of its quarter when there is none: the lookup before it
  // finds nothing, the one after it does.
  ASSERT_TRUE(f.choose_month());
  EXPECT_EQ(f.ui().month_label->text(), "FEBRUARY-2025");
  EXPECT_EQ(ctx.vat.mon, "FEBRUARY-2025");
  EXPECT_NE(quarter_field(4, "quarter"), value());
  put(f.ui().itc_bf, "120.50");
  put(f.ui().itc_non, "7");
  put(f.ui().vat_no, "V-77");
  put(f.ui().vat_date, "10/03/2025");
  put(f.ui().vat_bank, "SBI");
  put(f.ui().vat_amount, "900");
  put(f.ui().mc_no, "M-8");
  put(f.ui().mc_amount, "100");
  // The answer is for the box that reports the missing program. The figures have to be stored all
  // the same, as the checks after it show.
  msg.answer(runtime::choice::ok);
  f.screen();
  EXPECT_EQ(msg.log().back().text, "VAT-16 return program not installed; figures saved");
  // The month's place in its quarter picks the columns. February is second, so its credit goes to
  // itc_bf2 and its two challans to numbers 3 and 4, that is 2 x 2 - 1 and 2 x 2. The first month
  // has challans 1 and 2, the third 5 and 6.
  EXPECT_EQ(quarter_field(4, "itc_bf2"), value(decimal::parse("120.50")));
  EXPECT_EQ(quarter_field(4, "itc_non2"), value(decimal(7)));
  EXPECT_EQ(base::rtrim(quarter_field(4, "chall_no3").text()), "V-77");
  EXPECT_EQ(quarter_field(4, "date3"), value(date(2025, 3, 10)));
  EXPECT_EQ(base::rtrim(quarter_field(4, "bank3").text()), "SBI");
  EXPECT_EQ(quarter_field(4, "amount3"), value(decimal(900)));
  EXPECT_EQ(base::rtrim(quarter_field(4, "chall_no4").text()), "M-8");
  EXPECT_EQ(quarter_field(4, "amount4"), value(decimal(100)));
  // The first month's credit is a zero and not empty, because the row exists and nothing was
  // entered for January.
  EXPECT_EQ(quarter_field(4, "itc_bf1"), value(decimal()));

  // May stores into place 2 of quarter 1; April's and June's figures stay.
  s->select("vat15").append({{"quarter", "1"}, {"itc_bf1", decimal(11)}, {"amount1", decimal(12)},
                             {"itc_bf3", decimal(33)}, {"amount6", decimal(66)}});
  put(f.ui().month, "5");
  ASSERT_TRUE(f.choose_month());
  EXPECT_EQ(f.ui().month_label->text(), "MAY-2024");
  // The row was there with figures for April and June only. The box has to show May's zero and not
  // February's 120.50, which stood in it before.
  EXPECT_EQ(f.ui().itc_bf->text().trimmed(), "0.00");
  put(f.ui().itc_bf, "55");
  msg.answer(runtime::choice::ok);
  // Print stores the figures just as Screen did for February.
  f.print();
  EXPECT_EQ(quarter_field(1, "itc_bf2"), value(decimal(55)));
  for (auto [col, v] : {std::pair{"itc_bf1", 11}, {"amount1", 12}, {"itc_bf3", 33}, {"amount6", 66}})
    EXPECT_EQ(quarter_field(1, col), value(decimal(v))) << col;
  // Back to February: its stored figures fill the boxes.
  put(f.ui().month, "2");
  ASSERT_TRUE(f.choose_month());
  EXPECT_EQ(f.ui().vat_no->text().trimmed(), "V-77");
  EXPECT_EQ(f.ui().itc_bf->text().trimmed(), "120.50");
  // A month outside 1 to 12 is refused.
  put(f.ui().month, "13");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.choose_month());
  EXPECT_EQ(msg.log().back().text, "Enter Month 1-12");
}

TEST_F(periodic_test, vat20_keeps_its_figures_in_one_record) {
  periodic_tables(true);
  // This credit of the first quarter is where the 700.00 proposed in ritcbf comes from.
  s->select("vat15").append({{"quarter", "1"}, {"itc_bf", decimal(700)}});
  ASSERT_EQ(s->select("vat20").reccount(), 0u);
  periodic_programs();
  {
    vat20 f(prog, *s);
    EXPECT_EQ(f.ui().from_date->text(), "01/04/2024");
    EXPECT_EQ(f.ui().to_date->text(), "31/03/2025");
    EXPECT_EQ(f.ui().asret->text(), "Y");
    EXPECT_EQ(f.ui().ritcbf->text(), "700.00");
    // The dates and the lock choice, each with its message.
    struct refusal {
      QLineEdit* box;
      const char* text;
      // A pointer to a member is enough here, since the three checks take no argument and return
      // whether the box may be left.
      bool (vat20::*left)();
      const char* message;
    };
    // 30/06/2023 lies before the year as well as before the starting date, and the message about
    // the starting date is the one expected.
    for (refusal r : {refusal{f.ui().from_date, "31/03/2024", &vat20::from_left,
                              "Date is out of Financial Year"},
                      refusal{f.ui().to_date, "01/04/2025", &vat20::to_left,
                              "Date is Out of Financial Year"},
                      refusal{f.ui().to_date, "30/06/2023", &vat20::to_left,
                              "Ending Date Should not Less Starting Date"},
                      refusal{f.ui().asret, "X", &vat20::lock_left,
                              "Show as per Return from Lock data   Enter Y or N"}}) {
      const QString was = r.box->text();
      r.box->setText(r.text);
      msg.answer(runtime::choice::ok);
      EXPECT_FALSE((f.*r.left)()) << r.text;
      EXPECT_EQ(msg.log().back().text, r.message);
      r.box->setText(was);
    }
    put(f.ui().itcbf, "1000.25");
    // Typed over the proposed 700.00. The program and the stored record get 55, but the next
    // opening proposes quarter 1's credit again.
    put(f.ui().ritcbf, "55");
    put(f.ui().stkvat, "9");
    put(f.ui().asret, "N");
    // Saves, runs the program with psf 1 and opens the display. Print, tried further down, runs it
    // with psf 2 and opens none.
    f.screen();
    take_display();
  }
  ASSERT_EQ(periodic_runs.size(), 1u);
  EXPECT_EQ(periodic_runs[0].psf, 1);
  EXPECT_EQ(periodic_runs[0].fnt, 15);
  EXPECT_EQ(periodic_runs[0].asret, "N");
  EXPECT_EQ(periodic_runs[0].itcbf, decimal::parse("1000.25"));
  EXPECT_EQ(periodic_runs[0].ritcbf, decimal(55));
  EXPECT_EQ(displayed, (std::vector<std::string>{"LINES OF vat20 program"}));
  table::area& v20 = s->select("vat20");
  // The table was empty before, so the first save has made the record. The second run through
  // print has to reuse it, which the last check of the test proves.
  ASSERT_EQ(v20.reccount(), 1u);
  v20.go(1);
  EXPECT_EQ(v20.number("ritcbf"), decimal(55));
  EXPECT_EQ(v20.number("stkvat"), decimal(9));
  // Opened again: the stored figures, but the return's credit from quarter 1.
  vat20 again(prog, *s);
  EXPECT_EQ(again.ui().itcbf->text().toStdString(), "1000.25");
  EXPECT_EQ(again.ui().stkvat->text(), "9.00");
  EXPECT_EQ(again.ui().ritcbf->text(), "700.00");
  again.print();
  take_display();
  ASSERT_EQ(periodic_runs.size(), 2u);
  EXPECT_EQ(periodic_runs[1].psf, 2);
  // The count stays at 1 because take_display found no display after Print and added nothing.
  EXPECT_EQ(displayed.size(), 1u);
  EXPECT_EQ(s->select("vat20").reccount(), 1u);
}

TEST_F(periodic_test, an_older_years_vat20_gains_the_figures_and_keeps_its_rows) {
  s->close_all();
  const auto path = *s->locate("vat20");
  // The path ends in a four-character extension. It is cut off so that the index goes together
  // with the table: an index left behind would belong to the table just removed.
  for (const char* ext : {".dbf", ".cdx"}) std::filesystem::remove(path.substr(0, path.size() - 4) + ext);
  // Builds the table in its older shape, with amount1 and amount2 but without the annual figures,
  // so that modistru has columns to add.
  table::dbf_store::create(table::disk(), path,
                           data::layout({{"quarter", 'C', 10}, {"amount1", 'N', 14, 2}, {"amount2", 'N', 14, 2}}),
                           table::table_format::older);
  s->use("vat20").append({{"quarter", "1"}, {"amount1", decimal(42)}});
  s->close_all();
  data::modistru(*s, ctx.year.org_path);
  table::area& v = s->use("vat20");
  ASSERT_EQ(v.reccount(), 1u);
  v.go(1);
  EXPECT_EQ(v.number("amount1"), decimal(42));
  // A column's number is negative when the table does not have it, so this shows that each annual
  // figure found its column.
  for (const annual_figure& f : annual_figures()) EXPECT_GE(v.column(f.column), 0) << f.column;
  // The new columns of the old row read as zero, and its amount1 of 42 is not taken for an annual
  // figure.
  EXPECT_EQ(stored_annual(*s), std::vector<decimal>(8));
}

TEST_F(periodic_test, the_check_grids_open_vouchers_and_take_tins) {
  s->close_all();
  data::open_all(*s, {"actmst", "vou_trn"});
  std::vector<data::names::voucher_key> opened;
  // Stands in for the voucher form and keeps the keys it was called with, so the tests can see
  // which voucher a grid line leads to.
  prog.forms().add_routine(startup::names::voucher,
                           [&](platform::program&, QWidget*, const data::names::voucher_key& k) {
                             opened.push_back(k);
                           });
  EXPECT_EQ(check_grid::error_heading(19), "Tax Error");
  EXPECT_EQ(check_grid::error_heading(23), "Tax Error in Vat Form 23");
  table::area& err = create_errvat(*s);
  // The first line has no voucher number and the second has number 17. Enter has to ignore the one
  // and open the other.
  err.append({{"date", date(2024, 8, 10)}, {"bno", "B-1"}, {"party", "RAM TRADERS"},
              {"sale", decimal(1000)}, {"rate", decimal(5)}, {"actvat", decimal(50)}});
  err.append({{"date", date(2024, 8, 11)}, {"bno", "B-2"}, {"vno", 17}, {"vtype", "SL"},
               {"actvat", decimal(20)}});
  // The appends leave the pointer on the second line, so the table is set back to the top before
  // the grid opens on it.
  err.go_top();
  {
    check_grid g(prog, *s, check_grid::list::errvat, check_grid::error_heading(19));
    show(g);
    EXPECT_EQ(g.ui().heading->text(), "Tax Error");
    EXPECT_EQ(g.windowTitle(), "Vat Tax Error");
    EXPECT_EQ(g.grid()->currentIndex().column(), 6);
    g.grid()->setCurrentIndex(g.grid()->model()->index(0, 2));
    EXPECT_EQ(g.grid()->currentIndex().column(), 6);  // only the tax column takes the cursor
    // Enter on a line without a voucher opens nothing and does not move the cursor down either.
    press(*g.grid(), Qt::Key_Return);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(g.grid()->currentIndex().row(), 0);
    press(*g.grid(), Qt::Key_Down);
    press(*g.grid(), Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].number, 17);
    EXPECT_EQ(opened[0].day, date(2024, 8, 11));
    EXPECT_EQ(opened[0].type, "SL");
  }
  {
    // The bill is dated 1 September and the voucher 2 September. The key handed on has to carry
    // the voucher's date.
    create_prdet(*s).append({{"bndt", date(2024, 9, 1)}, {"bn", "P-9"}, {"tax1", decimal(4)},
                             {"rate", decimal(4)}, {"vno", 3}, {"vdate", date(2024, 9, 2)},
                             {"vtype", "PV"}});
    check_grid g(prog, *s, check_grid::list::prdet, check_grid::party_heading("SHYAM & CO"));
    show(g);
    EXPECT_EQ(g.ui().heading->text(), "Invoice Detail of Party   SHYAM & CO");
    EXPECT_EQ(g.grid()->model()->columnCount(), 8);
    press(*g.grid(), Qt::Key_Return);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].day, date(2024, 9, 2));
  }
  // A TIN typed is in actmst at once and stays after Esc.
  data::open(*s, "actmst").go_top();
  filltin t(prog, *s);
  show(t);
  EXPECT_EQ(t.grid()->currentIndex().column(), 3);
  t.grid()->setFocus();
  press(*t.grid(), Qt::Key_F2);
  // F2 has put an editor into the cell and the focus with it, so the keys go to the widget in
  // focus and not to the grid. Enter then closes the editor and stores the text.
  QTest::keyClicks(QApplication::focusWidget(), "09123456789");
  press(*QApplication::focusWidget(), Qt::Key_Return);
  // Reads the first account through a second alias, so it sees what has reached the table and not
  // what the form holds. Inside it, t is the text read and hides the form of the same name.
  auto tin = [&] {
    table::area& look = s->use("actmst", "look_act");
    look.go_top();
    const std::string t = base::rtrim(look.text("am_tin"));
    s->close("look_act");
    return t;
  };
  EXPECT_EQ(tin(), "09123456789");
  // Escape closes the form but takes nothing back, as the TIN was stored when its editor closed.
  press(t, Qt::Key_Escape);
  EXPECT_FALSE(t.isVisible());
  EXPECT_EQ(tin(), "09123456789");
}

TEST_F(periodic_test, the_screens_fit_the_screen) {
  periodic_tables(true);
  // periodic_tables(true) leaves out challan, one of the tables the VAT-16 screen is opened with
  // in the other tests.
  data::open(*s, "challan");
  vat16 a(prog, *s);
  vat20 b(prog, *s);
  vat21 c(prog, *s);
  filltin d(prog, *s);
  check_grid e(prog, *s, check_grid::list::cusdet, check_grid::party_heading("X"));
  for (platform::form* w : std::vector<platform::form*>{&a, &b, &c, &d, &e}) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_LE(w->frameGeometry().width(), 1366) << w->windowTitle().toStdString();
    EXPECT_LE(w->frameGeometry().height(), 740) << w->windowTitle().toStdString();
    w->hide();
  }
}

// The road by keys: the tax menu's VAT-16 on a month typed, its boxes passed by
// Enter and Screen; then VAT-20 by its key, Enter through the dates and figures,
// and Screen.
TEST_F(periodic_test, the_road_from_the_main_form) {
  periodic_programs();
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool v16 = false, v20 = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    when_up<vat16>([&](vat16& f) {
      EXPECT_EQ(focused(), "month");
      typed("11");
      EXPECT_EQ(f.ui().month_label->text(), "NOVEMBER-2024");
      EXPECT_EQ(focused(), "lck");
      key(Qt::Key_Return);
      typed("250");
      for (int i = 0; i < 11; ++i) key(Qt::Key_Return);
      EXPECT_EQ(focused(), "screen");
      // The monthly screen is run by its Alt key here and the annual one by Enter on its button,
      // so both ways are tried.
      alt(Qt::Key_S);
      take_display();
      v16 = true;
      key(Qt::Key_Escape);
    });
    // Returns only after the VAT-16 screen has closed, so the callback for VAT-20 can be set after
    // it without the two getting mixed.
    alt(Qt::Key_6);
    when_up<vat20>([&](vat20&) {
      EXPECT_EQ(focused(), "from_date");
      for (int i = 0; i < 3; ++i) key(Qt::Key_Return);
      EXPECT_EQ(focused(), "itcbf");
      typed("10");
      for (int i = 0; i < 7; ++i) key(Qt::Key_Return);
      EXPECT_EQ(focused(), "screen");
      key(Qt::Key_Return);
      take_display();
      v20 = true;
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_0);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_T);
  EXPECT_TRUE(v16);
  EXPECT_TRUE(v20);
  // Stops here unless both programs ran, since the checks below index the two runs: the monthly
  // one first, then the annual one.
  ASSERT_EQ(periodic_runs.size(), 2u);
  EXPECT_EQ(periodic_runs[0].month, 11);
  EXPECT_EQ(periodic_runs[0].mon, "NOVEMBER-2024");
  EXPECT_EQ(periodic_runs[0].fnt, 11);
  EXPECT_EQ(periodic_runs[0].lck, "N");
  // November is the second month of quarter 3, so the 250 typed stands in itc_bf2 of that
  // quarter's row.
  EXPECT_EQ(quarter_field(3, "itc_bf2"), value(decimal(250)));
  EXPECT_EQ(periodic_runs[1].itcbf, decimal(10));
  EXPECT_EQ(displayed,
            (std::vector<std::string>{"LINES OF vat16 program", "LINES OF vat20 program"}));
  m.leave();
}

}  // namespace
}  // namespace vemo::vat
