// The VAT proforma form: showing and paging, the view's edge cases, Add's
// proposals and the header checks, Modify, Cancel, the totals form closed
// without storing, and Ctrl+D while adding; Find by vehicle, the line's note and
// packing detail, and the earlier-rates panel.
#include "vat/proforma/forms/performa.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <QListWidget>
#include <QPlainTextEdit>

#include "base/text.h"
#include "common/forms/notepad.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/sales/forms/findinv.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "support/services.h"
#include "ui_billing.h"
#include "ui_findinv.h"
#include "ui_invinfo1.h"
#include "ui_notepad.h"
#include "ui_pklist.h"
#include "vat/menu/steps.h"
#include "vat/names.h"
#include "vat/proforma/forms/perinfo1.h"
#include "vat/proforma/forms/register.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Opens up the services of the base for tests that register the real forms. Such a test declares
// it before the form, so that it is destroyed after the form.
struct services_of : vemo::testing::with_services {
  explicit services_of(table::session& s) : with_services(s) {}
  platform::services& get() { return sv; }
};

class performa_test : public vemo::testing::harness {
 protected:
  // Seeds what the tests share: the cash account, one party with address and TIN, one item and two
  // sale types. The order of the types matters to the list test, where one step down from VT must
  // reach VZ. ctx is assigned last so that it has the cash account's code.
  performa_test() {
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL",
              {{"am_add1", "MALL ROAD"},
               {"am_town", "AMRITSAR"},
               {"am_state", "PUNJAB"},
               {"am_tin", "03561111111"}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    y.area("invsetup").append({{"sl_code", "VT"}, {"tax_rt", value(decimal(5))}});
    y.area("invsetup").append({{"sl_code", "VZ"}, {"tax_rt", value(decimal(12))}});
    y.printset({{"itemshow", "Y"}, {"inv_ser", "N"}});
    y.ctx.company.org_cc = "0001";
    ctx = y.ctx;
  }
  ~performa_test() override { vemo::testing::close_top_levels(); }

  // Stores a header and its lines. The entries of more follow the defaults, so a field named
  // again, such as im_ccode, takes the later value. Quantities run 1, 2 and so on: two lines total
  // 3, each with an amount of 10.
  void proforma(long n, date d, const table::changes& more = {}, int lines = 1) {
    table::changes c = {{"im_vr", "R"},       {"im_num", value(static_cast<long long>(n))},
                        {"im_date", d},       {"im_bc", "B"},
                        {"im_ccode", "0020"}, {"im_sltype", "VT"}};
    c.insert(c.end(), more.begin(), more.end());
    y.area("saleret").append(c);
    for (int i = 0; i < lines; ++i)
      y.area("saletrn").append({{"id_vr", "R"},
                                {"id_num", value(static_cast<long long>(n))},
                                {"id_icode", "0012"},
                                {"id_qty", value(decimal(i + 1))},
                                {"id_amt", value(decimal(10))}});
  }
  // The opening steps run first and give the number the form starts on. Today is fixed at 1
  // December 2024 so that the proposed dates and the date checks don't depend on the computer's
  // clock.
  std::unique_ptr<performa> open() {
    const long num = performa_steps(*y.s, ctx);
    auto f = std::make_unique<performa>(prog, *y.s, ctx.doc.showdet, num);
    f->set_today([] { return date(2024, 12, 1); });
    return f;
  }
  static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
  int rows(performa& f) { return f.lines()->row_total(); }
  // Only message boxes are kept, in the order shown; other kinds of message in the log are left
  // out.
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& m : msg.log())
      if (m.what == runtime::shown::kind::box) out.push_back(m.text);
    return out;
  }

  // Declared in the derived class, so it is destroyed after the destructor body has closed the
  // windows and before the harness goes.
  gst::testing::sale_year y{"vat_performa"};
};

TEST_F(performa_test, an_empty_store_pages_on_the_empty_page_and_refuses_modify) {
  auto f = open();
  auto& u = f->ui();
  // Each paging step is called through a member pointer, one after another on the same form, and
  // each must leave the number blank and the shown number 0.
  for (auto step : {&performa::next, &performa::prior, &performa::first, &performa::last}) {
    ((*f).*step)();
    EXPECT_EQ(text(u.num), "");
    EXPECT_EQ(f->shown_number(), 0);
  }
  // With nothing shown there is nothing to change, so the form stays out of the entry mode.
  f->modify();
  EXPECT_EQ(f->doc().addmod, 0);
  // The form must be able to shrink to a 1366 x 768 screen.
  const QSize least = f->minimumSizeHint();
  EXPECT_LE(least.width(), 1366);
  EXPECT_LE(least.height(), 768);
}

TEST_F(performa_test, showing_paging_a_cash_proforma_and_the_detail_switch) {
  // Two lines, with quantities 1 and 2, give the 3.00 checked below.
  proforma(1, date(2024, 5, 1), {}, 2);
  proforma(2, date(2024, 5, 2),
           {{"im_ccode", "0001"}, {"im_pty", "RAMESH"}, {"im_ptyad1", "GATE 2"}, {"im_bc", "C"}});
  // A release order of the kind after them is passed over.
  y.area("saleret").append({{"im_vr", "R"}, {"im_num", value(3LL)}, {"im_date", date(2024, 5, 3)}});
  auto f = open();
  auto& u = f->ui();
  // The form opens on the last proforma, not on number 3, which has neither party nor lines.
  EXPECT_EQ(text(u.num), "2");
  // Under the cash account the name and address come from the proforma's own fields, and the TIN
  // is shown as eleven blanks.
  EXPECT_EQ(base::rtrim(text(u.pty)), "RAMESH");
  EXPECT_EQ(base::rtrim(text(u.add1)), "GATE 2");
  EXPECT_EQ(text(u.tin), std::string(11, ' '));
  EXPECT_EQ(text(u.bc), "CASH-MEMO");
  f->next();
  EXPECT_EQ(text(u.num), "2");  // Next on the last stays
  f->prior();
  EXPECT_EQ(text(u.num), "1");
  // For an ordinary party the town and state are taken from its account and joined in one field.
  EXPECT_EQ(text(u.town), "AMRITSAR PUNJAB");
  EXPECT_EQ(text(u.bc), "BILL");
  ASSERT_EQ(rows(*f), 2);
  EXPECT_EQ(f->lines()->text(0, "id_iname").trimmed().toStdString(), "TEA LEAF");
  EXPECT_EQ(text(u.qty), "3.00");
  f->prior();
  EXPECT_EQ(text(u.num), "1");  // Prior on the first stays
  // Switching the detail off clears the lines and with them the total quantity, while the same
  // proforma stays shown.
  f->toggle_detail();
  EXPECT_EQ(rows(*f), 0);
  EXPECT_EQ(text(u.qty), "0.00");
  EXPECT_EQ(u.detail->text(), "Show Detail");
  // Modify still reads the lines, and stands invsetup on the stored type.
  y.area("invsetup").go_bottom();
  // invsetup was just moved to its last row, VZ, so finding it on VT afterwards proves that Modify
  // looked the type up. The lines come back although the detail is switched off, as an entry needs
  // them.
  f->modify();
  ASSERT_EQ(f->doc().addmod, 2);
  EXPECT_EQ(rows(*f), 2);
  EXPECT_EQ(base::alltrim(y.area("invsetup").text("sl_code")), "VT");
  EXPECT_FALSE(u.num->isEnabled());
  // Cancelling an entry asks for confirmation; the answer has to be waiting before the call.
  msg.answer(runtime::choice::yes);
  f->cancel_entry();  // the last proforma, lines as the switch says
  EXPECT_EQ(text(u.num), "2");
  EXPECT_EQ(rows(*f), 0);
  f->toggle_detail();
  f->modify();
  // While viewing, the field shows the words CASH-MEMO; in an entry it holds the letter that can
  // be typed over.
  EXPECT_EQ(text(u.bc), "C");  // a cash memo's own letter
}

TEST_F(performa_test, find_shows_the_proforma_the_finder_left) {
  proforma(1, date(2024, 5, 1));
  proforma(2, date(2024, 5, 2));
  prog.forms().add_routine(names::findper, [this](platform::program&, QWidget*) {
    table::area& sr = y.area("saleret");
    sr.go_top();
  });
  auto f = open();
  EXPECT_EQ(text(f->ui().num), "2");
  EXPECT_TRUE(f->ui().btnfind->isEnabled());
  f->find_proforma_form();
  EXPECT_EQ(text(f->ui().num), "1");
}

TEST_F(performa_test, find_by_vehicle_searches_the_proforma_store) {
  services_of svc(*y.s);
  register_proformas(prog, svc.get());
  proforma(1, date(2024, 5, 1), {{"im_vehicle", "PB10AB1"}});
  proforma(2, date(2024, 5, 2));
  // A bill with a matching vehicle is not a proforma.
  y.area("billmst").append({{"im_vr", "V"}, {"im_num", value(7LL)}, {"im_vehicle", "PB10ZZ"}});
  auto f = open();
  ASSERT_EQ(text(f->ui().num), "2");
  // The leftover series must not narrow the search, since the proformas here are stored without
  // one.
  ctx.doc.invsr = "A";  // a series left by the bill form
  size_t offered = 0;
  // The outer handler serves the finder and the inner one its list. The inner one is armed before
  // vehicle_left, which opens the list and waits for it.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* find = qobject_cast<gst::findinv*>(w);
    ASSERT_TRUE(find);
    EXPECT_FALSE(find->ui().vehicle->isHidden());
    // Small letters and only the start of the number are enough to match PB10AB1. Were the bill's
    // PB10ZZ searched too, two rows would be offered instead of one.
    find->ui().vehicle->setText("pb10");
    vemo::testing::when_modal([&](QWidget* l) {
      auto* list = qobject_cast<platform::choice_list*>(l);
      ASSERT_TRUE(list);
      offered = static_cast<size_t>(list->list()->count());
      list->take();
    });
    find->vehicle_left();
  });
  f->find_proforma_form();
  EXPECT_EQ(offered, 1u);
  EXPECT_EQ(text(f->ui().num), "1");
}

TEST_F(performa_test, the_line_dialogs_and_the_earlier_rates_panel) {
  prog.forms().add_form(common::names::notepad,
                        [this](platform::program& p) { return new common::notepad(p, *y.s); });
  prog.forms().add_form(common::names::pklist,
                        [this](platform::program& p) { return new common::pklist(p, *y.s); });
  y.printset({{"add_narr", "Y"}, {"lastrate", "Y"}});
  // The first row is VT, the type the proforma uses; its pack_list of Y is what makes leaving the
  // quantity open the packing detail.
  table::area& inv = y.area("invsetup");
  inv.go_top();
  inv.replace("pack_list", value("Y"));
  // An earlier bill for the same item and party, which is what the panel has to find.
  y.area("billdata")
      .append({{"id_vr", "V"},
               {"id_num", value(3LL)},
               {"id_date", date(2024, 4, 9)},
               {"id_icode", "0012"},
               {"id_ccode", "0020"},
               {"id_qty", value(decimal(2))},
               {"id_rate", value(decimal(50))}});
  proforma(1, date(2024, 5, 1));
  auto f = open();
  auto& u = f->ui();
  // The header steps are called directly instead of by keys, in the order a user would pass them:
  // the party must be known before the item is entered, as the earlier rates are those given to
  // that party.
  f->add();
  u.sltype->setText("VT");
  ASSERT_TRUE(f->sltype_left());
  u.pcode->setText("0020");
  ASSERT_TRUE(f->pcode_left(Qt::Key_Return));
  // The arguments are column, row, text and the leaving key. The columns used here are 2 for the
  // code, 4 for the detail, 7 for the quantity and 9 for the rate.
  ASSERT_TRUE(f->cell_left(2, 0, "12", Qt::Key_Return));
  EXPECT_FALSE(f->rate_panel()->isHidden());
  table::area& rates = y.area("lastrate");
  ASSERT_EQ(rates.reccount(), 1u);
  rates.go_top();
  // The bill's kind and its number, set right in five places: V and 3 give "V-    3".
  EXPECT_EQ(base::alltrim(rates.text("desc")), "V-    3");
  // Detail: the note pad, its text into the line.
  vemo::testing::when_modal([](QWidget* w) {
    auto* n = qobject_cast<common::notepad*>(w);
    ASSERT_TRUE(n);
    n->ui().note->setPlainText("FRAGILE");
    n->save_exit();
  });
  // Leaving the detail opens the note pad because add_narr is Y; the call returns after the pad
  // has saved and closed.
  ASSERT_TRUE(f->cell_left(4, 0, "", Qt::Key_Tab));
  // Quantity: the packing detail under a sale type with pack_list.
  vemo::testing::when_modal([](QWidget* w) {
    auto* k = qobject_cast<common::pklist*>(w);
    ASSERT_TRUE(k);
    k->ui().detail->setText("2 BOXES");
    k->close_save();
  });
  ASSERT_TRUE(f->cell_left(7, 0, "2", Qt::Key_Tab));
  table::area& tmp = y.area("tmpbill");
  tmp.go_top();
  // Both texts must have reached the working line in tmpbill, not just the dialogs.
  EXPECT_EQ(base::rtrim(tmp.get("id_notpad").text()), "FRAGILE");
  EXPECT_EQ(base::rtrim(tmp.text("id_pklist")), "2 BOXES");
  // Leaving the rate hides the panel; Modify never shows it.
  ASSERT_TRUE(f->cell_left(9, 0, "50", Qt::Key_Return));
  EXPECT_TRUE(f->rate_panel()->isHidden());
  msg.answer(runtime::choice::yes);
  f->cancel_entry();
  // Cancelling has brought back the stored proforma. The same item and party are then entered
  // under Modify, so only the mode can account for the panel staying hidden.
  f->modify();
  ASSERT_EQ(f->doc().addmod, 2);
  ASSERT_TRUE(f->cell_left(2, 0, "12", Qt::Key_Return));
  EXPECT_TRUE(f->rate_panel()->isHidden());
}

TEST_F(performa_test, add_proposes_number_and_date) {
  proforma(4, date(2024, 5, 1));
  // A row of another kind with a higher number tells the two ways of numbering apart: 4 + 1 = 5
  // within the kind, 20 + 1 = 21 over the whole store.
  y.area("saleret").append({{"im_vr", "F"}, {"im_num", value(20LL)}});
  const struct {
    const char* name;
    const char* inv_ser;
    date today;
    const char* num;
    const char* dt;
  } cases[] = {{"inv_ser N: the kind's highest", "N", date(2024, 12, 1), "5", "01/12/2024"},
               {"any other value: every row's", "Y", date(2024, 12, 1), "21", "01/12/2024"},
               {"today after the year: its last day", "N", date(2025, 6, 1), "5", "31/03/2025"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting is written before the form opens, and each case gets a form of its own, so
    // nothing carries over from the case before.
    y.printset({{"inv_ser", c.inv_ser}});
    auto f = open();
    // The date is copied into the closure, which therefore does not refer to the loop's variable.
    f->set_today([d = c.today] { return d; });
    f->add();
    EXPECT_EQ(f->doc().addmod, 1);
    EXPECT_EQ(text(f->ui().num), c.num);
    EXPECT_EQ(text(f->ui().dt), c.dt);
    EXPECT_EQ(text(f->ui().bc), "B");
    EXPECT_EQ(text(f->ui().lst), "1");
    // An entry starts with one line ready to be filled.
    EXPECT_EQ(rows(*f), 1);
    EXPECT_EQ(f->ui().title->text(), "ADD NEW PERFORMA INVOICE");
  }
}

// A sale type not found opens the types' list: Esc, the highlight moved, takes
// none (the type as typed, the cursor in it); Enter takes the highlighted one.
TEST_F(performa_test, esc_on_the_sale_type_list_keeps_the_type_typed) {
  auto f = open();
  auto& u = f->ui();
  // The form has to be visible for its fields to take the focus, which this test depends on.
  show(*f);
  f->add();
  QTest::qWait(1);
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    u.sltype->setFocus();
    u.sltype->setText("ZZ");
    // Armed before the Enter that opens the list. Down moves the highlight from VT to VZ, so
    // Escape is shown to ignore a moved highlight and Enter to take it.
    vemo::testing::down_then(key);
    press(*f, Qt::Key_Return);
    QApplication::processEvents();
    if (key == Qt::Key_Escape) {
      EXPECT_EQ(text(u.sltype), "ZZ");
      // The type was not accepted, so the cursor must not have gone on to the next field.
      EXPECT_EQ(f->focusWidget(), u.sltype);
    } else {
      EXPECT_EQ(text(u.sltype), "VZ");
    }
  }
}

// The cases run in order on one form, and the last case of each field leaves an acceptable value.
// Number 4 is already stored. 31/03/2024 lies outside the year, while 05/12/2024 lies inside it
// but after the fixed today, so it is told and still taken.
TEST_F(performa_test, the_header_checks) {
  proforma(4, date(2024, 5, 1));
  auto f = open();
  auto& u = f->ui();
  f->add();
  const struct {
    QLineEdit* field;
    const char* typed;
    bool taken;
    const char* box;  // "" for none
  } cases[] = {
      {u.num, "4", false, " No. Already Exist"},
      {u.num, "0", false, "Enter Invoice No."},
      {u.num, "7", true, ""},
      {u.dt, "31/03/2024", false, "Date is Out of Financial Year"},
      {u.dt, "05/12/2024", true, "Performa Invoice Date Greater Than Current Computer Date"},
      {u.dt, "01/06/2024", true, ""},
      {u.bc, "X", false, "Enter B-Bill or C-Cash-Memo"},
      {u.bc, "b", true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Clearing the log leaves only this case's boxes to compare. An answer is queued only where a
    // box is expected.
    msg.clear();
    if (*c.box) msg.answer(runtime::choice::ok);
    c.field->setText(c.typed);
    // The field's pointer chooses the leaving check to call.
    const bool taken = c.field == u.num  ? f->num_left(Qt::Key_Return)
                       : c.field == u.dt ? f->dt_left(Qt::Key_Return)
                                         : f->bc_left(Qt::Key_Return);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(boxes(), std::string(c.box).empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.box});
  }
  // "C" with no party: the cash account, whose name is typed or "CASH SALE".
  u.pcode->clear();
  // The party was cleared first, so that C fills in the company's cash account 0001.
  u.bc->setText("C");
  ASSERT_TRUE(f->bc_left(Qt::Key_Return));
  EXPECT_EQ(text(u.pcode), "0001");
  ASSERT_TRUE(f->pcode_left(Qt::Key_Return));
  EXPECT_EQ(text(u.pty), "CASH SALE");
  // A cash customer's address is typed on the proforma, so the field is open; with party 0020 it
  // comes from the account and is closed.
  EXPECT_TRUE(u.add1->isEnabled());
  u.pcode->setText("0020");
  ASSERT_TRUE(f->pcode_left(Qt::Key_Return));
  EXPECT_EQ(base::rtrim(text(u.pty)), "MOHAN LAL");
  EXPECT_FALSE(u.add1->isEnabled());
  // List 0 closes the list discount.
  u.lst->setText("0");
  f->lst_left();
  EXPECT_FALSE(u.lstdisc->isEnabled());
}

TEST_F(performa_test, the_totals_form_cancelled_and_ctrl_d_while_adding) {
  services_of svc(*y.s);
  register_proformas(prog, svc.get());
  proforma(4, date(2024, 5, 1));
  proforma(5, date(2024, 5, 2));
  auto f = open();
  auto& u = f->ui();
  // Arms the rejection and then saves, since save opens the totals form and waits for it.
  auto cancel_totals = [&] {
    vemo::testing::when_modal([](QWidget* w) {
      ASSERT_TRUE(qobject_cast<perinfo1*>(w));
      static_cast<perinfo1*>(w)->reject();
    });
    f->save();
  };
  // After Add: the empty page.
  f->add();
  u.sltype->setText("VT");
  u.pcode->setText("0020");
  cancel_totals();
  EXPECT_EQ(f->doc().addmod, 0);
  EXPECT_EQ(text(u.num), "");
  // After Modify: the proforma unchanged.
  f->last();
  f->modify();
  cancel_totals();
  EXPECT_EQ(text(u.num), "5");
  EXPECT_EQ(rows(*f), 1);
  // Ctrl+D while adding removes nothing and shows the last proforma.
  f->add();
  // During Add the proforma on screen is not stored yet. The key ends the entry instead, and both
  // stored headers remain.
  f->delete_proforma();
  EXPECT_EQ(f->doc().addmod, 0);
  EXPECT_EQ(text(u.num), "5");
  EXPECT_EQ(y.area("saleret").reccount(), 2u);
  // A net of 0: told, and the totals form stays open.
  f->add();
  // No item is entered, so the net comes to 0 and the store is refused.
  u.sltype->setText("VT");
  bool stayed = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* c = qobject_cast<perinfo1*>(w);
    ASSERT_TRUE(c);
    msg.answer(runtime::choice::ok);
    c->save_only();
    // Read before the reject on the next line, which closes the form in any case.
    stayed = c->isVisible();
    c->reject();
  });
  f->save();
  EXPECT_TRUE(stayed);
  // The log still holds the whole test's boxes, so the last one is the one to compare.
  EXPECT_EQ(boxes().back(), proforma_zero_net);
}

}  // namespace
}  // namespace vemo::vat
