// The statement of account over a bill, keys only, in the program's windows:
// from the accounting main form through the invoice menu and the GST menu to
// the tax invoice, F7 to the statement, a party from the pick list, a new From,
// the PDF, the voucher detail and the multi-year statement, then back in the
// bill form, which still saves a bill; and the quick menu's quick statement.
#include <QApplication>
#include <QTest>

#include "../../../startup/forms/forms_folder.h"
#include "../sale_year.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/menu/forms/gstform.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/gstpost1.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/books/forms/anyact.h"
#include "ledger/books/forms/bactstat.h"
#include "ledger/books/forms/lastlst.h"
#include "ledger/books/forms/mulstat.h"
#include "ledger/books/names.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/main.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/menu.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/bill_keys.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_act_stat.h"
#include "ui_anyact.h"
#include "ui_bactstat.h"
#include "ui_gstinfo1.h"
#include "ui_gstinv.h"
#include "ui_mulstat.h"

namespace vemo::gst {
namespace {

using base::date;
using base::decimal;
using ledger::books::bactstat;
using ledger::books::mulstat;
using table::value;
using vemo::testing::alt;
using vemo::testing::focused;
using vemo::testing::key;
using vemo::testing::typed;
using vemo::testing::when_up;

// Swallows the window activations of a window while the modal windows over it
// are open.
class blocked_activation : public QObject {
 public:
  // Installs itself as the window's event filter, and the destructor takes it off again, so the
  // blocking lasts exactly as long as this object. The window is held by reference and must
  // outlive it.
  explicit blocked_activation(QWidget& w) : w_(w) { w.installEventFilter(this); }
  ~blocked_activation() override { w_.removeEventFilter(this); }
  // Returning true ends the event here, before the window's own handler sees it. Every other event
  // type returns false and goes on as usual.
  bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }

 private:
  QWidget& w_;
};

// Fixture with one company, ABC, and its year 2024-2025: eight ledger accounts beside the party,
// one sale type, one item and two journal vouchers. All tests build on the same figures: party
// 0100 owes 700 less 200, so 500 on the debit side.
class bactstat_road : public startup::testing::forms_folder_test {
 protected:
  bactstat_road() {
    register_startup();
    output::register_names(prog, program_sv);
    common::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    gst::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text}) prog.forms().remove(n);
    s->use("company").append({{"org_code", "ABC"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"},
                              {"org_stk", "Y"}});
    // The company table is closed before the year is made, and the tables are opened afresh
    // afterwards to choose the company and the year.
    s->close_all();
    // An empty text means the year was made; otherwise the text shows in the failure. EXPECT is
    // used because the ASSERT macros return a value and cannot stand in a constructor.
    EXPECT_EQ(startup::make_year(*s, "ABC", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    s->close_all();
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
    ctx.year.org_ptr = "L";
    ctx.company.org_gstin = "03AAPFU0939F1ZV";
    ctx.company.org_state = "PUNJAB";
    auto& act = data::open(*s, "actmst");
    auto account = [&](const char* code, const char* name, const char* type) {
      act.append({{"am_code", code},
                  {"am_name", name},
                  {"am_type", type},
                  {"am_state", "Punjab"},
                  {"am_town", "JALANDHAR"}});
    };
    account("0001", "CASH IN HAND", "1002");
    account("0100", "RAM TRADERS", "1004");
    // append leaves the new row current, so this completes account 0100. It must stay directly
    // after that account's call, or the GSTIN and address would land on another row.
    act.replace({{"am_gstin", "03AABCR1718E1ZL"}, {"am_add1", "GT ROAD"}, {"am_pin", "144001"}});
    for (auto [code, name] : {std::pair{"0200", "SALES"},
                              {"0201", "SGST OUT"},
                              {"0202", "CGST OUT"},
                              {"0203", "IGST OUT"},
                              {"0204", "CESS OUT"},
                              {"0205", "FREIGHT"},
                              {"0206", "ROUND OFF"},
                              {"0207", "NCCD"}})
      account(code, name, "1001");
    // The sale type points at the accounts just added, so their codes must agree: 0201 to 0204 for
    // the taxes and the cess, 0205 for both d_code and packing, 0206 for the rounding. The rates
    // are 9 + 9 within the state or 18 across it.
    data::open(*s, "invsetup").append({{"sl_code", "GS"},      {"sl_name", "TYPE GS"},
                                       {"inv_vr", "G"},        {"sc", "S"},
                                       {"vatgst", "G"},        {"gs", "G"},
                                       {"sale_ac", "0200"},    {"g_sgstcd", "0201"},
                                       {"g_cgstcd", "0202"},   {"g_igstcd", "0203"},
                                       {"g_agstcd", "0204"},   {"d_code", "0205"},
                                       {"packing", "0205"},    {"r_code", "0206"},
                                       {"nccd_cd", "0207"},    {"round_inv", "Y"},
                                       {"rev_chg", "N"},       {"g_sgst", decimal(9)},
                                       {"g_cgst", decimal(9)}, {"g_igst", decimal(18)}});
    data::open(*s, "items")
        .append({{"item_code", "0010"},
                 {"item_desc", "COPPER WIRE"},
                 {"hsn", "7408"},
                 {"item_unit", "KGS"},
                 {"item_rate", decimal(100)},
                 {"item_oqty", decimal(500)},
                 {"item_cls", decimal(500)},
                 {"sgst", decimal(9)},
                 {"cgst", decimal(9)},
                 {"igst", decimal(18)},
                 {"osgst", decimal(9)},
                 {"ocgst", decimal(9)},
                 {"oigst", decimal(18)}});
    table::area& p = data::open(*s, "printset");
    p.go_top();
    if (p.eof()) p.append_blank();
    // replace writes to the current row, which is why a blank row is appended first when the table
    // has none.
    p.replace({{"prn_dec", value(3)}, {"irn", "N"}, {"eway", "N"}, {"mul_sr", "N"}});
    auto& v = data::open(*s, "vou_trn");
    // Two balanced vouchers, numbered by their month: number 5 debits the party 700 against sales,
    // number 6 credits it 200 against cash. The second has only the cash account as its other leg,
    // which the voucher detail checks below rely on.
    for (auto [d, dc, code, amt, desc] :
         {std::tuple{date(2024, 5, 2), "D", "0100", 700, "GOODS SOLD"},
          {date(2024, 5, 2), "C", "0200", 700, "GOODS SOLD"},
          {date(2024, 6, 3), "C", "0100", 200, "PART PAID"},
          {date(2024, 6, 3), "D", "0001", 200, "PART PAID"}})
      v.append({{"vou_date", d},
                {"vou_type", "JV"},
                {"vou_no", d.month()},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "T"},
                {"vou_desc", desc}});
    // No table stays open from the set-up; the forms under test open what they need themselves.
    s->close_all();
    // Paths such as \xlsfile\actstate.pdf now resolve under the fixture's own folder. This setting
    // and the layouts folder are not members of the fixture, so the destructor has to reset both.
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  // Runs before the base fixture is destroyed, so windows left over from a test are deleted while
  // the session and the program they work on still exist.
  ~bactstat_road() override {
    vemo::testing::delete_top_levels<platform::form>();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
};

// The checks sit in handlers that run only when their window comes up. A handler that never ran
// would check nothing, so each leaves a flag behind that is tested after the windows have closed.
TEST_F(bactstat_road, f7_of_the_tax_invoice_shows_the_statement_and_the_bill_still_saves) {
  startup::main m(prog, sv);
  m.resize(1366, 768);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool stated = false, pdf_seen = false, years_seen = false, saved = false;
  // "Invoice Module" is a window of its own.
  alt(Qt::Key_B);
  // The cast gives null when some other window is active, and the test stops there instead of
  // sending keys to the wrong form.
  auto* invoice_menu = qobject_cast<startup::invoice*>(QApplication::activeWindow());
  ASSERT_NE(invoice_menu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(invoice_menu));
  // The offscreen platform may activate the menu window while the modal
  // windows over it block it, which a desktop never does; the menu would then
  // close the tables of the forms above it.
  blocked_activation hold(*invoice_menu);
  {
    // Each handler is set before the key that opens its window, because that key press does not
    // return until the modal window closes. The code therefore nests from the outermost window
    // inwards, while the opening keys stand at the end of each block.
    when_up<gstform>([&](gstform& menu) {
      when_up<gstinv>([&](gstinv& g) {
        // The form's clock is fixed on the date typed into the bill header below, so the result
        // does not depend on the day the test runs.
        g.set_clock([] { return gstinv::clock_now{11, 30, date(2024, 11, 5)}; });
        when_up<bactstat>([&](bactstat& f) {
          stated = true;
          EXPECT_EQ(f.windowTitle(), "Statement of Account");
          const QSize own = f.sizeHint().expandedTo(f.minimumSize());
          // The form's own wanted size, not the size it was given, must fit: 1366 wide like the
          // main window, and 728 high, 40 less than its 768.
          EXPECT_LE(own.width(), 1366);
          EXPECT_LE(own.height(), 728);
          when_up<common::actlst>([&](common::actlst&) {
            for (const char* c = "RAM"; *c; ++c) QTest::keyClick(vemo::testing::keyboard(), *c);
            key(Qt::Key_Return);
          });
          alt(Qt::Key_A);
          ASSERT_EQ(base::rtrim(f.account()), "0100");
          // Both vouchers lie in the period: 700 debit less 200 credit.
          EXPECT_EQ(f.ui().totbal->text(), "500.00");
          EXPECT_EQ(focused(), "lines");
          // A new From: the journal of May moves into the opening.
          for (int i = 0; i < 20 && focused() != "from"; ++i)
            key(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
          // The walk back with Shift+Tab gives up after 20 steps, so this tells a field that was
          // reached from one that was not, before a date is typed into it.
          ASSERT_EQ(focused(), "from");
          QTest::keyClicks(vemo::testing::keyboard(), "01062024");
          alt(Qt::Key_V);
          // From 1 June the 700 of May is no longer a line but still counts in the debit total
          // through the opening. The two rows are the opening and the June receipt.
          EXPECT_EQ(f.totals().tot_dr.str(2), "700.00");
          EXPECT_EQ(f.lines().model()->rowCount(), 2);
          // The PDF, written and shown.
          vemo::testing::when_modal([&](QWidget* preview) {
            // The handler takes any modal window, so it only counts one that is not the statement
            // itself.
            pdf_seen = preview != &f;
            key(Qt::Key_Escape);
          });
          alt(Qt::Key_F);
          EXPECT_TRUE(pdf_seen);
          const std::string text =
              vemo::testing::pdf_text(base::to_host("\\xlsfile\\actstate.pdf"));
          for (const char* t : {"OPENING BALANCE", "700.00", "BY PART PAID", "200.00", "500.00"})
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
          // The labels take a click: the voucher detail (the cash leg is none),
          // then two earlier years that the company does not have.
          f.ui().detail->click();
          EXPECT_EQ(f.ui().detail->text(), "Off Voucher Detail");
          EXPECT_EQ(f.lines().model()->rowCount(), 2);
          when_up<mulstat>([&](mulstat& y) {
            years_seen = true;
            y.ui().years->setFocus();
            // Two years back from 2024-2025 are 2022-2023 and 2023-2024. Neither was made, which
            // gives the two alerts expected at the end, the oldest first.
            typed("2");
            vemo::testing::when_modal([&](QWidget*) { key(Qt::Key_Escape); });
            y.ui().btnpreview->click();
            key(Qt::Key_Escape);
          });
          f.ui().multi->click();
          // The statement is made the active window again so that Escape closes it and not
          // something else.
          f.activateWindow();
          key(Qt::Key_Escape);
        });
        key(Qt::Key_F7);
        // Back in the bill form: a bill still saves.
        g.activateWindow();
        alt(Qt::Key_A);
        // addmod 1 marks a new bill, the same value the next test sets by hand before posting.
        ASSERT_EQ(g.bill().addmod, 1);
        vemo::testing::header(
            g, {{"dt", "05/11/2024"}, {"bc", "B"}, {"pcode", "0100"}, {"sltype", "GS"}});
        vemo::testing::line(g, {{2, "10"}, {7, "10"}});
        // Lets events queued by the line entry run before F3 is pressed.
        QTest::qWait(0);
        when_up<gstinfo1>([&](gstinfo1& t) {
          alt(Qt::Key_S);
          // The window hides itself when the save goes through. If it is still visible it is
          // rejected, since an open modal window would keep the F3 key press from returning.
          saved = !t.isVisible();
          if (!saved) t.reject();
        });
        key(Qt::Key_F3);
        alt(Qt::Key_E);
      });
      // Opens the tax invoice; everything in the gstinv handler above happens inside this key
      // press, and only then is the menu closed.
      alt(Qt::Key_A);
      menu.reject();
    });
    // The main form beneath is modal too: the keys go to the menu window.
    QWidget* to = invoice_menu->focusWidget() ? invoice_menu->focusWidget() : invoice_menu;
    QTest::keyClick(to, Qt::Key_0, Qt::AltModifier);
  }
  invoice_menu->close();
  EXPECT_TRUE(stated);
  EXPECT_TRUE(years_seen);
  EXPECT_TRUE(saved) << (msg.log().empty() ? "" : msg.log().back().text);
  // The whole list is compared, so an additional alert, for instance one raised while saving the
  // bill, fails the test too.
  std::vector<std::string> alerts = msg.alerts();
  EXPECT_EQ(alerts, (std::vector<std::string>{
                        "There is no Last Year i.e. 2022-2023|create of This Company",
                        "There is no Last Year i.e. 2023-2024|create of This Company"}));
  EXPECT_EQ(data::open(*s, "billmst").reccount(), 1u);
}

// Enter on a sale of the statement of account shows its bill in the GST bill
// form, opened by its name as the program opens it; Esc comes back to the same
// row.
TEST_F(bactstat_road, enter_on_a_sale_of_the_statement_shows_its_bill_in_the_bill_form) {
  // One line of 10 x 100 = 1000 with 9% SGST and 9% CGST, 90 each. The totals set below must agree
  // with it: 1000 + 90 + 90 = 1180.
  table::area& lines = gst::create_tmpbill(*s, gst::sale_layout::tax_invoice, 3);
  lines.append({{"id_icode", "0010"},
                {"id_iname", "COPPER WIRE"},
                {"id_qty", decimal(10)},
                {"id_rate", decimal(100)},
                {"id_amt", decimal(1000)},
                {"id_taxable", decimal(1000)},
                {"id_sgstrt", decimal(9)},
                {"id_cgstrt", decimal(9)},
                {"id_sgstamt", decimal(90)},
                {"id_cgstamt", decimal(90)}});
  sale_bill b;
  b.kind = "G";
  b.addmod = 1;
  b.header = {{"IM_VR", value("G")},
              {"IM_NUM", value(12)},
              {"IM_DATE", value(date(2024, 11, 5))},
              {"IM_CCODE", value("0100")},
              {"IM_SLTYPE", value("GS")},
              {"IM_BC", value("B")}};
  b.totals.grsamt = b.totals.txbamt = decimal(1000);
  b.totals.sgst = b.totals.cgst = decimal(90);
  b.totals.netamt = decimal(1180);
  gstpost1(*s, ctx, b, &lines);
  // The number is read back from the header after posting, so the test holds whether the bill kept
  // 12 or was given another number.
  const long posted = std::stol(b.header["IM_NUM"].number().str(0));
  s->close_all();

  // The values start at -1, which no posted number or row can equal, so a window that never opened
  // cannot pass for a match.
  long shown = -1;
  int sale_row = -1, back_on = -1;
  when_up<ledger::books::act_stat>([&](ledger::books::act_stat& f) {
    table::area& act = data::open(*s, "actmst");
    data::set_order(act, "act_code");
    // seek looks the code up in the order set just before. take_account() is given no code, so
    // actmst must already stand on account 0100.
    ASSERT_TRUE(act.seek(value("0100")));
    f.take_account();
    // The period runs to the end of the year, so the bill of 5 November falls inside it.
    f.ui().to->setText("31/03/2025");
    f.view();
    for (int r = 0; r < f.lines().model()->rowCount(); ++r)
      if (f.lines().model()->index(r, 1).data().toString().trimmed() == "SL") sale_row = r;
    ASSERT_GE(sale_row, 0);
    // The row is what matters here: Enter acts on the current row, and the same row is expected
    // after the return.
    f.lines().setCurrentIndex(f.lines().model()->index(sale_row, 5));
    f.lines().setFocus();
    when_up<gstinv>([&](gstinv& g) {
      shown = g.ui().num->text().trimmed().toLong();
      EXPECT_EQ(g.ui().pcode->text().trimmed(), "0100");
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    // Read only once the bill form has closed, because the Return above comes back no earlier.
    back_on = f.lines().currentIndex().row();
    f.reject();
  });
  prog.forms().open(ledger::books::names::act_stat);
  EXPECT_EQ(shown, posted);
  EXPECT_EQ(ctx.doc.vr, "G");
  EXPECT_EQ(back_on, sale_row);
}

TEST_F(bactstat_road, the_quick_menus_quick_statement_runs_to_the_last_voucher) {
  bool listed = false, shown = false;
  when_up<startup::menu>([&](startup::menu& q) {
    // Both handlers are set before the one Return on quickac: choosing the party leads straight on
    // to the statement, with no step of this handler in between.
    when_up<common::actlst>([&](common::actlst&) {
      listed = true;
      for (const char* c = "RAM"; *c; ++c) QTest::keyClick(vemo::testing::keyboard(), *c);
      key(Qt::Key_Return);
    });
    when_up<ledger::books::actdet>([&](ledger::books::actdet& d) {
      shown = true;
      EXPECT_EQ(d.built().name, "RAM TRADERS");
      // The two vouchers of May and June both count, which shows that the statement reaches the
      // last one.
      EXPECT_EQ(d.built().tot_dr.str(2), "700.00");
      EXPECT_EQ(d.built().tot_cr.str(2), "200.00");
      key(Qt::Key_Escape);
    });
    for (int i = 0; i < 80 && focused() != "quickac"; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "quickac");
    key(Qt::Key_Return);
    q.reject();
  });
  prog.forms().open(startup::names::menu);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(shown);
}

TEST_F(bactstat_road, any_company_any_year_from_the_quick_menu_leaves_the_open_year_as_it_was) {
  bool shown = false, pdf_seen = false;
  // Presses Tab until the named control has the focus, at most 80 times, so a name that is not on
  // the form ends in a failure and not in an endless loop.
  auto tab_to = [](const char* name) {
    for (int i = 0; i < 80 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  };
  when_up<startup::menu>([&](startup::menu& q) {
    when_up<ledger::books::anyact>([&](ledger::books::anyact& f) {
      shown = true;
      auto& u = f.ui();
      // The company table holds a single row, so Return on the list as it opens takes ALPHA
      // TRADERS.
      when_up<platform::choice_list>([](platform::choice_list&) { key(Qt::Key_Return); });
      tab_to("btncomp");
      key(Qt::Key_Return);
      EXPECT_EQ(u.compname->text(), "ALPHA TRADERS");
      when_up<platform::choice_list>([](platform::choice_list& l) {
        EXPECT_EQ(l.list()->item(0)->text(), "2024-2025");
        key(Qt::Key_Return);
      });
      tab_to("btnyear");
      key(Qt::Key_Return);
      EXPECT_EQ(u.year->text(), "2024-2025");
      when_up<ledger::books::lastlst>([](ledger::books::lastlst&) {
        for (const char* c = "RAM"; *c; ++c) QTest::keyClick(vemo::testing::keyboard(), *c);
        key(Qt::Key_Return);
      });
      alt(Qt::Key_A);
      EXPECT_EQ(u.actname->text(), "RAM TRADERS JALANDHAR");
      EXPECT_EQ(u.totbal->text(), "500.00");
      EXPECT_EQ(u.totside->text(), "DR");
      ASSERT_EQ(focused(), "lines");
      // The first row is the May voucher, whose other leg is the sales account. Only the first
      // five characters are compared, so whatever follows the name is left open.
      EXPECT_EQ(u.det1->text().left(5), "SALES");
      key(Qt::Key_Down);
      EXPECT_TRUE(u.det1->text().isEmpty()) << "the cash leg of June is passed over";
      // The preview is recognised by its title, so another modal window, such as a message, would
      // not count as the PDF being shown.
      vemo::testing::when_modal([&](QWidget* w) {
        pdf_seen = w->windowTitle() == "Vemo+ Report Preview";
        key(Qt::Key_Escape);
      });
      tab_to("btnpdf");
      key(Qt::Key_Return);
      alt(Qt::Key_C);
    });
    for (int i = 0; i < 80 && focused() != "anyact"; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "anyact");
    key(Qt::Key_Return);
    q.reject();
  });
  prog.forms().open(startup::names::menu);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(pdf_seen);
  const std::string text = vemo::testing::pdf_text(base::to_host("\\xlsfile\\actstate.pdf"));
  EXPECT_NE(text.find("BY PART PAID"), std::string::npos) << text;
  // The open year's own statement of the account, through its own tables.
  bool stated = false;
  // After a look through anyact, the open year must still give the same 500 on the debit side. The
  // side is compared with its leading space, which this form shows and anyact does not.
  when_up<bactstat>([&](bactstat& f) {
    f.take_account("0100");
    stated = f.ui().totbal->text() == "500.00" && f.ui().totside->text() == " DR";
    key(Qt::Key_Escape);
  });
  prog.forms().open(ledger::books::names::bactstat);
  EXPECT_TRUE(stated);
}

}  // namespace
}  // namespace vemo::gst
