// The return's actions on its window: Enter on the pages' lines, the transfer
// voucher, the challan with its payment detail, Work-sheet 7, the lock and the
// complete set; the road by keys from Get Data to "Voucher Posted" and the
// challan's preview.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../../../startup/forms/billing_fixture.h"
#include "common/names.h"
#include "data/open.h"
#include "platform/report_layout.h"
#include "setup/names.h"
#include "startup/billing/forms/menu.h"
#include "startup/names.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_checkgrid.h"
#include "ui_menu.h"
#include "ui_payinfo.h"
#include "ui_vat15.h"
#include "ui_vat15stk.h"
#include "ui_vatchln.h"
#include "ui_vatprn.h"
#include "ui_vattrf.h"
#include "vat/forms/register.h"
#include "vat/names.h"
#include "vat/quarterly/forms/vat15.h"
#include "vat/quarterly/forms/vat15stk.h"
#include "vat/quarterly/forms/vatchln.h"
#include "vat/quarterly/forms/vattrf.h"
#include "vat/returns/forms/check_grids.h"
#include "vat/returns/forms/vatform.h"
#include "vat/returns/forms/vatinfo.h"

namespace vemo::vat::quarterly {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::alt;
using vemo::testing::focused;
using vemo::testing::key;
using vemo::testing::typed;
using vemo::testing::when_up;

// Each test starts from one sale of quarter 2: voucher SL 1 of 01/07/2024 to RAM TRADERS, 1000
// plus 5 % tax = 1050. The figures expected below follow from it: 1000 taxable, 50 output tax, 50
// payable. A row added here changes the line counts, totals and challan amounts of several tests
// at once.
class quarterly_actions : public startup::testing::billing_test {
 protected:
  quarterly_actions() {
    vat::register_names(prog, program_sv);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The financial year ends here, so 01/04/2025 is the first date the transfer voucher refuses.
    ctx.year.org_end = date(2025, 3, 31);
    // Each row ties a sale account to its tax account and rate: 0200 to 0201 at 5 %, 0400 to 0401
    // at 2 %. Nothing is posted to 0400, so the 2 % pair adds no row to the transfer voucher.
    auto& vs = s->use("vatsetup");
    vs.append({{"ac_code", "0200"},
               {"type", "Sale"},
               {"group_code", "STX"},
               {"vat_rate", decimal(5)},
               {"vat_code", "0201"}});
    vs.append({{"ac_code", "0400"},
               {"type", "Sale"},
               {"group_code", "SIS"},
               {"vat_rate", decimal(2)},
               {"vat_code", "0401"}});
    auto& act = s->use("actmst");
    for (auto [c, n] : {std::pair{"0100", "RAM TRADERS"},
                        {"0200", "SALE 5%"},
                        {"0201", "VAT 5%"},
                        {"0400", "CST SALE"},
                        {"0401", "CST 2%"},
                        {"0900", "VAT PAYABLE"}})
      act.append({{"am_code", c}, {"am_name", n}});
    auto& v = s->use("vou_trn");
    auto& c = s->use("com_trn");
    const date d(2024, 7, 1);
    // The voucher balances: 1050 debited to the party, 1000 and 50 credited. Only the first row
    // names std::tuple; the loop takes its element type from it and converts the bare braces that
    // follow, so the amounts have to stay plain ints.
    for (auto [a, dc, x] : {std::tuple{"0100", "D", 1050}, {"0200", "C", 1000}, {"0201", "C", 50}})
      v.append({{"vou_date", d},
                {"vou_type", "SL"},
                {"vou_no", 1},
                {"vou_acode", a},
                {"vou_dc", dc},
                {"vou_amt", decimal(x)},
                {"vou_tct", "T"}});
    // The commodity split of the same voucher, tied to it by date, type and number. Its tax has to
    // equal the 50 credited to 0201, or the two records of the sale disagree.
    c.append({{"com_vdt", d},
              {"com_type", "SL"},
              {"com_vno", 1},
              {"com_sptag", "SL"},
              {"com_cmcd", "C1"},
              {"com_cmnm", "RICE"},
              {"com_ptycd", "0100"},
              {"com_slcd", "0200"},
              {"sale_amt", decimal(1000)},
              {"vat_amt", decimal(50)}});
    auto& st = data::open(*s, "stamp");
    st.go_top();
    st.replace("vatqtr", "2");
    // The rows were written through use(); the tables are closed and six of them opened again by
    // name, so a test begins with these open and the others, such as com_trn, closed.
    s->close_all();
    data::open_all(*s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
  }
  // The layouts folder is set for the whole process, so it is reset for the next test. Windows
  // left by a test that stopped early are closed too, or they could take the next one's focus and
  // keys.
  ~quarterly_actions() override {
    platform::set_installed_layouts({});
    vemo::testing::close_top_levels();
  }
  // The row of form15 whose tag is `tag`.
  static int line_of(const vat15& f, const char* tag) {
    // The first match wins when several lines carry the tag.
    const auto& l = f.record().form15;
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i].sptag == tag) return int(i);
    // No line carries the tag; -1 is not a valid row of the grid.
    return -1;
  }
  // Presses Enter on one row as a user would. `page` counts from 0 and `grid` is the position
  // among that page's grids. The page is brought to the front first, because a widget on a hidden
  // page cannot take the focus.
  static void enter_on(vat15& f, int page, int grid, int row) {
    f.pages()->setCurrentIndex(page);
    platform::grid* g = f.grids(page)[size_t(grid)];
    g->setFocus();
    // A row can be entered in its enabled column only, and which column that is differs from grid
    // to grid, so the enabled one is looked up instead of being passed in.
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->flags(g->model()->index(row, c)) & Qt::ItemIsEnabled)
        g->setCurrentIndex(g->model()->index(row, c));
    // The key is sent to the grid itself, so the window need not be active.
    QTest::keyClick(g, Qt::Key_Return);
  }
};

TEST_F(quarterly_actions, enter_on_a_line_opens_what_lies_behind_it) {
  std::vector<std::string> lists;
  // Stands in for the detail list: it notes the caption and the rows of the "detail" table as
  // code=amount, for example "0200=1000.00", and opens no window.
  prog.forms().add_routine(startup::names::detshow, [&](platform::program&, QWidget*) {
    std::string l = ctx.status.detcap + ":";
    s->select("detail").scan([&](table::area& a) {
      l += " " + base::rtrim(a.text("code")) + "=" + a.number("amount").str();
    });
    lists.push_back(l);
  });
  std::vector<long> vouchers;
  // Stands in for the voucher window. The list has to be still empty at the end: no line entered
  // in this test leads straight to a voucher.
  prog.forms().add_routine(startup::names::voucher,
                           [&](platform::program&, QWidget*, const data::names::voucher_key& k) {
                             vouchers.push_back(k.number);
                           });
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  // The pages stay disabled until Get Data has computed the quarter.
  f.get_data();
  // The return's lines: a local sale line, the output tax; a heading opens nothing.
  enter_on(f, 0, 0, line_of(f, "S23"));
  enter_on(f, 0, 0, line_of(f, "OUT"));
  enter_on(f, 0, 0, 0);
  // The sale worksheet's line at 5 %.
  enter_on(f, 0, 1, 0);
  // Four Enters, three lists: the heading in row 0 added none. The order is that of the calls
  // above.
  EXPECT_EQ(lists,
            (std::vector<std::string>{
                "Sale Local Detail For Quarter 2: 0200=1000.00",
                " Output Vat & Surcharge Detail For Quarter 2: 0201=50.00",
                "Sale Subject to VAT Within State For Quarter 2  Tax  5.00%: 0200=1000.00"}));
  EXPECT_EQ(ctx.doc.preop, "N");
  // The quarter information behind a payment line.
  bool info = false;
  // The handler is set before the key is pressed, because the dialog opens and closes inside
  // enter_on. The flag tells afterwards that it really came up; without it a line that opens
  // nothing would pass unnoticed.
  when_up<vatinfo>([&](vatinfo& i) {
    info = true;
    i.close();
  });
  enter_on(f, 0, 0, line_of(f, "PAY"));
  EXPECT_TRUE(info);
  // VAT-23: the party's bills.
  bool bills = false;
  when_up<check_grid>([&](check_grid& g) {
    bills = true;
    EXPECT_EQ(g.ui().heading->text(), "Invoice Detail of Party   RAM TRADERS");
    g.close();
  });
  enter_on(f, 2, 0, 0);
  EXPECT_TRUE(bills);
  // The bills shown are the rows of "cusdet", still there after the grid has closed. The one bill
  // holds 1000 taxable and 50 tax in its first pair of columns.
  table::area& cusdet = s->select("cusdet");
  cusdet.go_top();
  EXPECT_EQ(cusdet.number("taxb1"), decimal(1000));
  EXPECT_EQ(cusdet.number("tax1"), decimal(50));
  EXPECT_TRUE(vouchers.empty());
}

TEST_F(quarterly_actions, the_forms_menus_party_line_opens_the_same_bills) {
  // The forms menu works on the quarter in ctx.vat. No quarterly window is opened here, so the
  // test fills in the number and both dates itself.
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  vatform f(prog, *s);
  // RAM TRADERS is a taxable party without a TIN: the TIN grid comes first.
  bool tins = false;
  // Set before show_form, since the TIN grid opens inside that call.
  when_up<filltin>([&](filltin& t) {
    tins = true;
    t.close();
  });
  f.show_form(23);
  EXPECT_TRUE(tins);
  // enter() works on the current line, so the party's line is made current first.
  f.list()->setCurrentIndex(f.list()->model()->index(0, 0));
  bool bills = false;
  when_up<check_grid>([&](check_grid& g) {
    bills = true;
    EXPECT_EQ(g.ui().heading->text(), "Invoice Detail of Party   RAM TRADERS");
    EXPECT_EQ(g.grid()->model()->rowCount(), 1);
    g.close();
  });
  f.enter();
  EXPECT_TRUE(bills);
}

TEST_F(quarterly_actions, the_transfer_account_by_name_and_a_vanished_code) {
  {
    table::area& st = data::open(*s, "setup");
    st.go_top();
    // A stored code without an account is dropped: the box opens empty and Post stays off until a
    // valid account is chosen.
    st.replace("vat_trfcd", "0999");  // no longer in actmst
  }
  std::vector<std::string> asked;
  // Stands in for the account list: it keeps the search text and leaves actmst standing on 0900.
  // The form takes its choice from that record, as the code and name checked below show.
  prog.forms().add_routine(common::names::actlst,
                           [&](platform::program&, QWidget*, const std::string& t) {
                             asked.push_back(t);
                             data::open(*s, "actmst").locate([](const table::area& r) {
                               return base::rtrim(r.text("am_code")) == "0900";
                             });
                           });
  // The form writes its marks back into these rows, so they are declared before it and outlive it.
  // The first row has an account and 50 to transfer; the second, code 0311, has no account name.
  std::vector<transfer_row> rows = {{"0201", "VAT 5%", decimal(), decimal(50), "", false},
                                    {"0311", "", decimal(15), decimal(), "", true}};
  vattrf t(prog, *s, rows, date(2024, 9, 30));
  t.show();
  EXPECT_EQ(t.ui().code->text(), "");
  EXPECT_FALSE(t.ui().post->isEnabled());
  EXPECT_EQ(rows[0].yn, "Y");
  EXPECT_EQ(rows[1].yn, "");  // a code without account is not marked
  // "VAT" is no account code, so leaving the box hands the text to the account list as the search.
  t.ui().code->setText("VAT");
  t.code_left(Qt::Key_Tab);
  EXPECT_EQ(asked, std::vector<std::string>{"VAT"});
  EXPECT_EQ(t.ui().code->text(), "0900");
  EXPECT_EQ(t.ui().acname->text(), "VAT PAYABLE");
  EXPECT_TRUE(t.ui().post->isEnabled());
  // One day past the year's end of 31/03/2025: date_left returns false and the alert says why.
  t.ui().trf_date->setText("01/04/2025");
  EXPECT_FALSE(t.date_left(Qt::Key_Tab));
  EXPECT_EQ(msg.alerts().back(), "Date is Out of Financial Year");
  // A mark other than Y, N or blank is refused.
  t.activateWindow();
  // key() and typed() go to whatever has the focus, which needs an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
  t.list()->setFocus();
  t.list()->setCurrentIndex(t.list()->model()->index(0, 5));
  typed("x");
  key(Qt::Key_Return);
  EXPECT_EQ(msg.alerts().back(), "Enter Y or N ");
  EXPECT_EQ(rows[0].yn, "Y");
  // The refused "x" is still in the cell's editor, so it is deleted before the next mark is typed.
  // A small "n" is stored as "N".
  key(Qt::Key_Backspace);
  typed("n");
  key(Qt::Key_Return);
  EXPECT_EQ(rows[0].yn, "N");
}

TEST_F(quarterly_actions, a_commodity_box_keeps_a_known_name_and_picks_another) {
  {
    // Two names that start alike. The test goes through three cases: a known name in another case,
    // an unknown name and an emptied box.
    table::area& t = data::open(*s, "trade");
    t.append({{"comm_code", "C1"}, {"comm_name", "Rice"}});
    t.append({{"comm_code", "C2"}, {"comm_name", "Rice Bran"}});
  }
  std::vector<std::string> asked;
  // Stands in for the commodity list: it moves "tmpcomm" one record on, and the box takes the name
  // found there, "Rice Bran".
  prog.forms().add_routine(setup::names::commlst,
                           [&](platform::program&, QWidget*, const std::string& t) {
                             asked.push_back(t);
                             s->select("tmpcomm").skip();  // the second commodity
                           });
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  f.ui().goods1->setText("RICE");  // typed in any case: kept as typed
  EXPECT_TRUE(f.goods_left(f.ui().goods1));
  EXPECT_EQ(f.ui().goods1->text(), "RICE");
  EXPECT_TRUE(asked.empty());
  // The blanks around the name are cut before the search, so the list is asked for "WHEAT".
  f.ui().goods2->setText(" WHEAT ");
  EXPECT_TRUE(f.goods_left(f.ui().goods2));
  EXPECT_EQ(asked, std::vector<std::string>{"WHEAT"});
  EXPECT_EQ(f.ui().goods2->text(), "Rice Bran");
  f.ui().goods2->clear();
  EXPECT_TRUE(f.goods_left(f.ui().goods2));
  // Still one request: an empty box is left without opening the list.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(quarterly_actions, the_road_by_keys_to_the_posted_voucher_and_the_challan) {
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // There is nothing to post before Get Data; Alt+D runs it and enables the button.
  EXPECT_FALSE(f.ui().post_voucher->isEnabled());
  alt(Qt::Key_D);
  ASSERT_TRUE(f.ui().post_voucher->isEnabled());
  // Tab is pressed until the button has the focus. The limit of 120 turns a button that Tab cannot
  // reach into a failed check instead of an endless loop.
  for (int k = 0; k < 120 && QApplication::focusWidget() != f.ui().post_voucher; ++k)
    key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.ui().post_voucher);
  bool posted = false;
  // Runs while the main window waits inside its own key press, so the whole dialog has to be
  // worked through and closed here.
  when_up<vattrf>([&](vattrf& t) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(t.list()->model()->rowCount(), 1);  // the output VAT of 50
    EXPECT_EQ(t.ui().t_credit->text(), "50.00");
    EXPECT_EQ(t.ui().trf_date->text(), "30/09/2024");
    // Post stays off while no account is chosen. Typing 0900 and leaving the box with Tab finds
    // VAT PAYABLE, after which Tab can reach the button.
    EXPECT_FALSE(t.ui().post->isEnabled());
    for (int k = 0; k < 20 && focused() != "code"; ++k) key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "code");
    typed("0900");
    key(Qt::Key_Tab);
    EXPECT_EQ(t.ui().acname->text(), "VAT PAYABLE");
    for (int k = 0; k < 20 && QApplication::focusWidget() != t.ui().post; ++k) key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), t.ui().post);
    key(Qt::Key_Return);
    posted = true;
    // Closes the dialog if posting left it open; otherwise the key press in the main window would
    // never return.
    if (t.isVisible()) t.close();
  });
  key(Qt::Key_Return);
  EXPECT_TRUE(posted);
  EXPECT_EQ(msg.alerts().back(), "Voucher Posted");
  // Posting also keeps the account as the next default.
  table::area& setup = data::open(*s, "setup");
  setup.go_top();
  EXPECT_EQ(setup.text("vat_trfcd"), "0900");

  // The dialog has just closed; the Tab keys must wait until this window is active again.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  for (int k = 0; k < 120 && QApplication::focusWidget() != f.ui().challan; ++k) key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.ui().challan);
  bool previewed = false;
  when_up<vatchln>([&](vatchln& c) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
    EXPECT_EQ(c.ui().h_b->text(), "45.00");  // 50 payable: 45 VAT and 5 surcharge
    for (int k = 0; k < 80 && QApplication::focusWidget() != c.ui().vat2_a4; ++k) key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c.ui().vat2_a4);
    // The third level: the preview opens on top of the challan, which lies on the return. Its
    // handler is set before the Return key that prints.
    vemo::testing::when_modal([&](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), "Vemo+ Report Preview");
      previewed = true;
      w->close();
    });
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    if (c.isVisible()) c.close();
  });
  key(Qt::Key_Return);
  EXPECT_TRUE(previewed);
}

TEST_F(quarterly_actions, the_challan_stores_on_escape_and_prints_the_depositor) {
  {
    table::area& ch = data::open(*s, "challan");
    // Rows already there are deleted, so the single row counted at the end is the one this form
    // stored.
    for (ch.go_top(); !ch.eof(); ch.skip()) ch.delete_row();
  }
  std::vector<std::string> shown;
  // Previews and PDFs go into one list in the order they are made, the first by title and the
  // second by path.
  return_outputs out;
  out.preview = [&](const platform::report_document&, const std::string& t) { shown.push_back(t); };
  out.pdf = [&](const platform::report_document&, const std::string& p) { shown.push_back(p); };
  // Stands in for the account list and picks 0100, so "other company" prints RAM TRADERS as the
  // depositor.
  prog.forms().add_routine(
      common::names::actlst, [&](platform::program&, QWidget*, const std::string&) {
        table::area& a = data::open(*s, "actmst");
        a.locate([](const table::area& r) { return base::rtrim(r.text("am_code")) == "0100"; });
      });
  {
    vatchln c(prog, *s);
    c.set_outputs(out);
    c.show();
    EXPECT_FALSE(c.ui().h_a->isEnabled());  // a VAT dealer
    c.ui().h_b->setText("1000");
    c.ui().h_e->setText("100");
    c.ui().h_l->setText("25");
    // Focus is put into the box and taken away with Tab, because leaving it works out the total:
    // 1000 + 100 + 25 = 1125.
    c.ui().h_l->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(c.ui().t_z->text(), "1125.00");
    EXPECT_EQ(c.ui().remark->text(), "Processing Fess U/R 40-A (2024-25)");
    c.ui().other_company->setChecked(true);
    c.print(3);
    EXPECT_EQ(c.printed().at("coname").text(), "RAM TRADERS");
    EXPECT_EQ(c.printed().at("netamt1").text().empty(), false);
    c.ui().self_company->setChecked(true);
    c.ui().make_pdf->setChecked(true);
    c.print(2);
    EXPECT_EQ(c.printed().at("coname").text(), "ALPHA TRADERS");
    // Typed after the last print. Its 7 in the stored row shows that Escape saves the boxes as
    // they stand, not as they were printed.
    c.ui().h_f->setText("7");
    key(Qt::Key_Escape);
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(shown[1].find("vat2ChlA.pdf"), std::string::npos);
  table::area& ch = data::open(*s, "challan");
  // One row: the two prints before it added none of their own.
  EXPECT_EQ(ch.count_visible(), 1u);
  ch.go_top();
  EXPECT_EQ(ch.number("add_amt"), decimal(7));
  EXPECT_EQ(ch.number("process"), decimal(25));
  EXPECT_EQ(ch.number("vatamt"), decimal(1000));

  // The payment detail: kinds switched back and forth keep what was typed.
  payinfo p(prog, *s);
  p.set_outputs(out);
  p.show();
  // 3 x 500 + 4 x 2 = 1508.
  p.ui().no2->setText("3");
  p.ui().no8->setText("4");
  p.count();
  EXPECT_EQ(p.ui().amt10->text(), "1508.00");
  p.ui().cheque->setChecked(true);
  EXPECT_FALSE(p.ui().no2->isVisibleTo(&p));
  p.ui().bank->setText("PUNJAB BANK");
  p.ui().cash->setChecked(true);
  p.ui().cheque->setChecked(true);
  p.preview();
  // The figure printed for payment by cheque. The cash total of 1508 and the bank's name both came
  // through the switches.
  EXPECT_EQ(p.printed().at("payterm").number(), decimal(2));
  EXPECT_EQ(p.printed().at("amt10").number(), decimal(1508));
  EXPECT_EQ(base::rtrim(p.printed().at("bank").text()), "PUNJAB BANK");
}

TEST_F(quarterly_actions, worksheet_lock_and_the_complete_set) {
  // One list collects previews, PDFs and printer jobs, so its size counts the output of whichever
  // kind.
  std::vector<std::string> shown;
  return_outputs out;
  out.preview = [&](const platform::report_document&, const std::string& t) { shown.push_back(t); };
  out.pdf = [&](const platform::report_document&, const std::string& p) { shown.push_back(p); };
  out.print = [&](const platform::report_document&, bool) { shown.push_back("printer"); };
  vat15 f(prog, *s, program_sv.cred);
  f.set_outputs(out);
  f.show();
  f.get_data();
  EXPECT_TRUE(f.ui().worksheet7->isVisibleTo(&f));
  // Work-sheet 7: laid out, a figure typed, saved; Get Data runs again after it.
  when_up<vat15stk>([&](vat15stk& w) {
    // The sheet opens empty; get_saved lays out its 20 rows. Two figures typed into row 8 then
    // make the total: 50000 + 150000 = 200000.
    EXPECT_EQ(w.list()->model()->rowCount(), 0);
    w.get_saved();
    ASSERT_EQ(w.list()->model()->rowCount(), 20);
    w.list()->model()->setData(w.list()->model()->index(8, 1), "50000", Qt::EditRole);
    w.list()->model()->setData(w.list()->model()->index(8, 3), "150000", Qt::EditRole);
    EXPECT_EQ(w.ui().t5->text(), "200000");
    w.print(true);
    w.save_close();
  });
  f.worksheet7();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("W_sheet7.pdf"), std::string::npos);
  EXPECT_EQ(data::open(*s, "vat15stk").count_visible(), 20u);

  // The lock: a first lock without a question, then the relock asked.
  f.lock_return();
  EXPECT_EQ(data::open(*s, "lockvat").count_visible(), 3u);
  // The answer is put ready before the second lock asks. Three rows before and after: locking
  // again replaces the quarter's rows instead of adding three more.
  msg.answer(runtime::choice::yes);
  f.lock_return();
  EXPECT_EQ(data::open(*s, "lockvat").count_visible(), 3u);

  // The complete set previewed: six forms, an empty VAT-24 with its blank row.
  shown.clear();
  when_up<vatprn>([&](vatprn& d) {
    EXPECT_EQ(d.ui().heading->text(), "Complete Set Print");
    d.preview();
  });
  f.complete_set_print();
  EXPECT_EQ(shown.size(), 6u);
  // The quarter has no purchases, so this single row is the blank one added for printing.
  EXPECT_EQ(f.record().vat24.size(), 1u);
  EXPECT_EQ(ctx.vat.btnval, 0);
  // The blank VAT-18 line printed has no voucher: Enter on it opens none.
  ASSERT_EQ(f.record().vat18.size(), 1u);
  int vouchers = 0;
  prog.forms().add_routine(startup::names::voucher,
                           [&](platform::program&, QWidget*, const data::names::voucher_key&) { ++vouchers; });
  enter_on(f, 4, 0, 0);
  EXPECT_EQ(vouchers, 0);
  // Closed in the dialog: nothing printed.
  shown.clear();
  when_up<vatprn>([&](vatprn&) { key(Qt::Key_Escape); });
  f.complete_set_print();
  EXPECT_TRUE(shown.empty());
}

TEST_F(quarterly_actions, the_quick_menus_vat_challan_opens_the_challan) {
  EXPECT_TRUE(prog.forms().has(vat::names::payinfo));
  // Set before the menu is built; the challan button is checked as enabled further down.
  ctx.user.org_tax = "Y";
  startup::menu m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(m.ui().vatchln->isEnabled());
  for (int k = 0; k < 200 && QApplication::focusWidget() != m.ui().vatchln; ++k) key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), m.ui().vatchln);
  bool opened = false;
  // The challan opens inside the Return key pressed below, so this handler has to be in place
  // first.
  when_up<vatchln>([&](vatchln& c) {
    opened = true;
    EXPECT_EQ(c.windowTitle(), "VAT Challan New");
    key(Qt::Key_Escape);  // stores the row, as Exit
  });
  key(Qt::Key_Return);
  EXPECT_TRUE(opened);
  EXPECT_EQ(data::open(*s, "challan").count_visible(), 1u);
  m.close();

  vatchln c(prog, *s);
  // A window cannot be made smaller than this, so a larger hint would push its edge off a screen
  // of 1366 x 768.
  const QSize need = c.minimumSizeHint();
  EXPECT_LE(need.width(), 1366);
  EXPECT_LE(need.height(), 768);
  std::vector<stock_row> sheet = saved_worksheet(*s, 1);
  vat15stk w(prog, *s, sheet, 1);
  EXPECT_LE(w.minimumSizeHint().width(), 1366);
  std::vector<transfer_row> none;
  vattrf t(prog, *s, none, date(2024, 9, 30));
  EXPECT_LE(t.minimumSizeHint().height(), 768);
}

}  // namespace
}  // namespace vemo::vat::quarterly
