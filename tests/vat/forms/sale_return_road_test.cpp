// The VAT sale return from the billing menu, keys only, through the real
// windows: "H  Vat -Sale Return", Add, Enter past the number and date, a type,
// "B", a party, two lines (put into tmpbill as the line grid leaves them), F3
// and Alt+S in `retinfo1`; the voucher debits the sale and VAT accounts and
// credits the party, and the goods come back into stock. Alt+P, Alt+S previews
// its credit note; "Form-8f" takes a driver and previews. "List" by Tab and
// Enter on its row; then Alt+M, a changed quantity, F3, Alt+S; then Ctrl+D, Yes.
// A second return takes its lines from a pending challan ("Imort From
// Challan") and an agent typed into the totals form.
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/copy_forms.h"
#include "gst/side/forms/register_side.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_billing.h"
#include "ui_chlimport.h"
#include "ui_form8f.h"
#include "ui_invinfo1.h"
#include "ui_invoice.h"
#include "ui_notelist.h"
#include "ui_print1.h"
#include "ui_vatbill.h"
#include "vat/bills/forms/billing.h"
#include "vat/billtools/forms/form8f.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"
#include "vat/salereturns/forms/retinfo_form.h"
#include "vat/salereturns/forms/retlist.h"
#include "vat/salereturns/forms/rprint.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Takes VAT sale returns through add, print, change and delete, and one through a challan import,
// checking after the saves what reached the voucher and stock tables. Callbacks for the windows
// are set before the key or click that opens them, and nest as the windows do. Bill lines do not
// go through the grid: `lines` writes them into `tmpbill`, between the header entry and F3, and
// the form totals them from there. `legs`, `stock` and `returns_stored` read the tables back
// without deleted records, so a change that left its old postings behind would show as extra
// entries.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// Asks for the focus anew at each character, as a key may move it. It neither selects the old text
// nor sends Return; the caller does both where needed.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Holds the company, accounts and rates that the expected voucher amounts rest on, and the readers
// that turn the stored rows into short strings.
class sale_return_road : public startup::testing::billing_test {
 protected:
  sale_return_road() {
    // The areas are closed first because the files under them are about to be overwritten.
    s->close_all();
    // Lays the template year's data files over the fixture's own, replacing those of the same
    // name, so the rows below are added to the template's tables.
    for (const auto& e :
         std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::open(*s, t);
      for (const auto& r : rows) a.append(r);
    };
    add("printset", {{{"prnstyle", "  "}, {"itemshow", "Y"}}});
    // Each account has a part in the voucher: 0020 is the party, 0600 takes the sale and 0601 the
    // tax. 0206 is for rounding, and stays out of the expected vouchers because their totals are
    // whole.
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"},
                    {"am_name", "MOHAN LAL"},
                    {"am_bank", "MOHA"},
                    {"am_tin", "04561111111"}},
                   {{"am_code", "0600"}, {"am_name", "VAT SALES"}},
                   {{"am_code", "0601"}, {"am_name", "VAT 4%"}},
                   {{"am_code", "0206"}, {"am_name", "ROUND OFF"}}});
    // Ties the type "VT" to its 4 % rate and to the accounts its voucher is posted to.
    add("invsetup", {{{"sl_code", "VT"},
                      {"sl_name", "VAT 4%"},
                      {"inv_vr", "V"},
                      {"tax_rt", value(decimal(4))},
                      {"sale_ac", "0600"},
                      {"tax_code", "0601"},
                      {"r_code", "0206"}}});
    add("items", {{{"item_code", "0012"}, {"item_desc", "TEA LEAF"}},
                  {{"item_code", "0013"}, {"item_desc", "SUGAR"}}});
    // Done after the last append, so that the windows do not start with the areas left open here.
    s->close_all();
    // `org_end` is the date the form proposes when today is later, and the first test compares the
    // date box with it.
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    ctx.company.org_tin = "04100000000";
    ctx.company.org_stk = "Y";
    register_names(prog, program_sv);
  }
  ~sale_return_road() override { vemo::testing::close_top_levels(); }

  // One string per live voucher row: account, D or C, and the amount with two decimals, as in
  // "0600D250.00". The order is that of the records, so the tests also fix the order of posting.
  std::vector<std::string> legs() {
    std::vector<std::string> out;
    table::area& v = data::open(*s, "vou_trn");
    for (uint32_t r = 1; r <= v.reccount(); ++r) {
      v.go(r);
      if (!v.deleted())
        out.push_back(base::rtrim(v.text("vou_acode")) + v.text("vou_dc") +
                      v.number("vou_amt").str(2));
    }
    return out;
  }
  // One string per live stock row, as item/direction/quantity. The quantity is normalized, so two
  // pieces read "2" whatever decimals the field has.
  std::vector<std::string> stock() {
    std::vector<std::string> out;
    table::area& m = data::open(*s, "mr_trn");
    for (uint32_t r = 1; r <= m.reccount(); ++r) {
      m.go(r);
      if (!m.deleted())
        out.push_back(base::rtrim(m.text("mrt_icode")) + "/" + m.text("mrt_io") + "/" +
                      m.number("mrt_qty").normalized().str());
    }
    return out;
  }
  // Counts the headers that are not deleted; `reccount` alone would still include a deleted
  // return.
  int returns_stored() {
    int n = 0;
    table::area& sr = data::open(*s, "srmst");
    for (uint32_t r = 1; r <= sr.reccount(); ++r) {
      sr.go(r);
      n += sr.deleted() ? 0 : 1;
    }
    return n;
  }
  // Sets the first line to `qty` of item 0012 at 100 and makes sure a second line, 1 of item 0013
  // at 50, is there. It writes into the current record, so the form must already be in an entry
  // with a first record in `tmpbill`. The amount is worked out here because the grid, which is
  // bypassed, does not do it.
  void lines(const char* qty) {
    table::area& t = data::open(*s, "tmpbill");
    t.go_top();
    const decimal q = decimal::parse(qty);
    t.replace({{"id_icode", "0012"},
               {"id_iname", "TEA LEAF"},
               {"id_qty", value(q)},
               {"id_rate", value(decimal(100))},
               {"id_amt", value(q * decimal(100))}});
    t.go_bottom();
    // The last record being number 1 means there is only one line so far. On a change the two
    // stored lines are back in `tmpbill`, and a second append would make a third.
    if (t.recno() == 1)
      t.append({{"id_icode", "0013"},
                {"id_iname", "SUGAR"},
                {"id_qty", value(decimal(1))},
                {"id_rate", value(decimal(50))},
                {"id_amt", value(decimal(50))}});
  }
};

// Sets the callback first, then presses F3; the totals form comes up while that key is handled,
// and Alt+S in it saves. Callers check the stored rows right after this returns.
void save_by_keys() {
  when_modal_as<retinfo>([](retinfo* c) {
    EXPECT_EQ(c->windowTitle(), "Invoice Return Calculation");
    alt(Qt::Key_S);
  });
  key(Qt::Key_F3);
}

TEST_F(sale_return_road, a_vat_return_added_changed_and_deleted_by_keys) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  startup::invoice m(prog, b);
  show(m);
  // An ASSERT that fails in a callback ends just that callback, so this flag is what tells the
  // test that the walk got to its end.
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().vatret->isEnabled());
    when_modal_as<billing>([&](billing* f) {
      auto& u = f->ui();
      EXPECT_EQ(f->windowTitle(), "Sale Return");
      EXPECT_EQ(u.title->text(), "VAT - SALE RETURN");
      EXPECT_EQ(u.lblnum->text(), "CR.No.");
      alt(Qt::Key_A);
      // `addmod` is 1 while adding, 2 while changing and 0 when the form only shows a return.
      ASSERT_EQ(f->bill().sale.addmod, 1);
      EXPECT_EQ(u.title->text(), "ADD NEW VAT SALE RETURN");
      EXPECT_EQ(u.num->text(), "1");
      ASSERT_EQ(QApplication::focusWidget(), u.num);
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.dt);
      EXPECT_EQ(u.dt->text().toStdString(), ctx.year.org_end.dmy());  // today is later
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.sltype);
      type("vt");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.bc);
      // Selected first so that the "b" replaces whatever the box already holds.
      u.bc->selectAll();
      type("b");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.pcode);
      // The party is found by letters here, and the box then holds its code, 0020.
      type("moha");
      key(Qt::Key_Return);
      ASSERT_EQ(u.pcode->text(), "0020");
      EXPECT_EQ(u.pty->text().trimmed(), "MOHAN LAL");
      // Comes after the header is accepted and before F3, which totals what is in `tmpbill`: 2 x
      // 100 + 50 = 250.
      lines("2");
      save_by_keys();
      EXPECT_EQ(f->bill().sale.addmod, 0);
      EXPECT_EQ(u.num->text(), "1");
      // 250 and VAT 4 % 10.00 back to the party.
      EXPECT_EQ(legs(), (std::vector<std::string>{"0600D250.00", "0601D10.00", "0020C260.00"}));
      EXPECT_EQ(stock(), (std::vector<std::string>{"0012/I/2", "0013/I/1"}));

      // Alt+P, Alt+S: the credit note of the return shown, previewed.
      {
        table::area& p = data::open(*s, "printset");
        p.go_top();
        p.replace({{"prnstyle", "1"}});
      }
      std::string previewed;
      when_modal_as<rprint>([&](rprint* p) {
        EXPECT_EQ(p->ui().bno->text(), "1");
        // Set from inside the print window, as the preview opens on top of it. The title is kept
        // in a variable outside and checked once both windows are closed.
        when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
          previewed = d->windowTitle().toStdString();
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);
      });
      alt(Qt::Key_P);
      EXPECT_EQ(previewed, "Credit Note Print");
      EXPECT_EQ(u.num->text(), "1");

      // "Form-8f" (a label, no focus): a driver, Tab to Print/Preview, Space.
      previewed.clear();
      // `previewed` was emptied just above, so the title of the credit note cannot pass for this
      // one.
      when_modal_as<billtools::form8f>([&](billtools::form8f* d) {
        EXPECT_EQ(QApplication::focusWidget(), d->ui().driver);
        type("RAJU");
        for (int i = 0; i < 4; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d->ui().prnprv);
        when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
          previewed = p->windowTitle().toStdString();
          key(Qt::Key_Escape);
        });
        key(Qt::Key_Space);
        // The preview's own Escape closes only the preview; this second one closes the driver
        // window.
        key(Qt::Key_Escape);
      });
      u.form8f->click();
      EXPECT_EQ(previewed, "Form 8f Detail");
      {
        // The driver typed for the form is also kept in the return's header.
        table::area& sr = data::open(*s, "srmst");
        sr.go_top();
        EXPECT_EQ(sr.text("im_driver"), "RAJU");
      }
      EXPECT_EQ(u.num->text(), "1");

      // "List", reached by Tab: Enter on the row shows that return.
      u.btnnext->setFocus();
      for (int i = 0; i < 60 && QApplication::focusWidget() != u.btnlist; ++i) key(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), u.btnlist);
      when_modal_as<retlist>([](retlist* l) {
        EXPECT_EQ(l->windowTitle(), "Goods Return List");
        ASSERT_EQ(l->ui().grid, QApplication::focusWidget());
        key(Qt::Key_Return);
      });
      key(Qt::Key_Space);
      EXPECT_EQ(u.num->text(), "1");

      alt(Qt::Key_M);
      ASSERT_EQ(f->bill().sale.addmod, 2);
      EXPECT_EQ(u.title->text(), "MODIFY VAT SALE RETURN");
      // The second line stands as stored, so the total is 3 x 100 + 50 = 350, with 4 % tax of 14
      // and 364 to the party.
      lines("3");
      save_by_keys();
      EXPECT_EQ(f->bill().sale.addmod, 0);
      // Three rows and not six: the first voucher has been replaced. The stock likewise shows 3 of
      // item 0012, not 2 + 3.
      EXPECT_EQ(legs(), (std::vector<std::string>{"0600D350.00", "0601D14.00", "0020C364.00"}));
      EXPECT_EQ(stock(), (std::vector<std::string>{"0012/I/3", "0013/I/1"}));

      // The answer is queued before Ctrl+D, since the question comes up while that key is handled.
      msg.answer(runtime::choice::yes);
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
      // Deleting the return must take its voucher and stock rows with it, not only the header.
      EXPECT_EQ(returns_stored(), 0);
      EXPECT_TRUE(legs().empty());
      EXPECT_TRUE(stock().empty());
      EXPECT_TRUE(u.num->text().isEmpty());  // none of the kind left
      drove = true;
      alt(Qt::Key_E);
    });
    // Opens the return form, whose callback was set above; when that form has been left, Escape
    // closes the menu.
    alt(Qt::Key_H);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

TEST_F(sale_return_road, a_return_from_a_pending_challan_with_an_agent) {
  {
    // Sets up challan 4 for party 0020, the party entered below, with one line of 3 x 100, and an
    // agent for the totals form.
    table::area& p = data::open(*s, "printset");
    p.go_top();
    p.replace({{"chl_pick", "Y"}});
    data::open(*s, "agtmst").append({{"agt_code", "0007"}, {"agt_name", "RAM AGENT"}});
    data::open(*s, "chlmst")
        .append({{"im_vr", "C"},
                 {"im_num", value(decimal(4))},
                 {"im_date", date(2024, 7, 2)},
                 {"im_ccode", "0020"},
                 {"im_net_amt", value(decimal(300))}});
    data::open(*s, "chldata")
        .append({{"id_vr", "C"},
                 {"id_num", value(decimal(4))},
                 {"id_icode", "0012"},
                 {"id_qty", value(decimal(3))},
                 {"id_rate", value(decimal(100))},
                 {"id_amt", value(decimal(300))}});
    s->close_all();
  }
  // Has to be registered before the form is used, as the import button opens a window from this
  // module.
  gst::side::register_side(prog, *s);  // the challan list, as the program has it
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill*) {
    when_modal_as<billing>([&](billing* f) {
      auto& u = f->ui();
      alt(Qt::Key_A);
      // The two Returns accept the proposed number and date.
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      type("vt");
      key(Qt::Key_Return);
      u.bc->selectAll();
      type("b");
      key(Qt::Key_Return);
      EXPECT_TRUE(u.chlimport->isHidden());  // until a party is accepted
      type("0020");
      key(Qt::Key_Return);
      ASSERT_EQ(u.pcode->text(), "0020");
      ASSERT_TRUE(u.chlimport->isVisible());
      lines("1");  // typed lines are dropped by the import
      when_modal_as<gst::side::chlimport>([&](gst::side::chlimport* c) {
        auto* g = c->ui().grid;
        const QModelIndex mark = c->rows().index(0, 4);
        g->setFocus();
        g->setCurrentIndex(mark);
        // Opens the cell's editor so that the mark can be typed into it. The Return below enters
        // the "y" before OK reads the rows.
        g->edit(mark);
        auto* e = qobject_cast<QLineEdit*>(g->indexWidget(mark));
        ASSERT_TRUE(e);
        e->selectAll();
        QTest::keyClicks(e, "y");
        QTest::keyClick(e, Qt::Key_Return);
        c->ui().ok->click();
      });
      u.chlimport->click();
      {
        table::area& t = data::open(*s, "tmpbill");
        // `reccount` includes deleted records, so 1 means the two typed lines are really gone from
        // the table and not merely marked.
        ASSERT_EQ(t.reccount(), 1u);
        t.go_top();
        EXPECT_EQ(t.number("id_chlno"), decimal(4));
        // The import works out the tax too: 4 % of 300 is 12.
        EXPECT_EQ(t.number("id_taxamt"), decimal(12));
      }
      when_modal_as<retinfo>([](retinfo* c) {
        // The agent by its code, typed without its leading zeros.
        c->agent_code()->setFocus();
        type("7");
        key(Qt::Key_Return);
        EXPECT_EQ(c->agent_name()->text(), "RAM AGENT");
        alt(Qt::Key_S);
      });
      key(Qt::Key_F3);
      EXPECT_EQ(f->bill().sale.addmod, 0);
      // 300 from the challan and 12 tax make the 312 credited to the party; nothing of the typed
      // lines is posted.
      EXPECT_EQ(legs(), (std::vector<std::string>{"0600D300.00", "0601D12.00", "0020C312.00"}));
      EXPECT_EQ(stock(), (std::vector<std::string>{"0012/I/3"}));
      table::area& sr = data::open(*s, "srmst");
      sr.go_top();
      EXPECT_EQ(sr.text("im_agcode"), "0007");
      table::area& cm = data::open(*s, "chlmst");
      cm.go_top();
      // Saving the return marks the challan it was taken from.
      EXPECT_EQ(cm.text("inv_ok"), "Y");
      drove = true;
      alt(Qt::Key_E);
    });
    alt(Qt::Key_H);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
