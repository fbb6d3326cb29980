// The inward expense form over a year folder: opened on an empty table, paging,
// the find dialog, the lines' fields, Cancel, the R/off link, and the road from
// the GST module menu with keys only: a bill typed and saved, listed, found,
// edited into a cash bill and deleted.
#include "gst/expenses/forms/gstexp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "common/forms/register.h"
#include "gst/expenses/expense_books.h"
#include "gst/forms/register.h"
#include "gst/menu/forms/gstform.h"
#include "platform/credentials.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/label_button.h"
#include "platform/services.h"
#include "support/harness.h"
#include "ui_findexp.h"
#include "ui_gstexp.h"
#include "ui_gstform.h"

namespace vemo::gst::expenses {
namespace {

using table::value;
using testing::a123;
using testing::when_modal;
using testing::xd;

// The form is driven in two ways: most tests call its handlers directly, and the last one sends
// real keys. The legs and rows are read through the same session the form uses.
class gstexp_test : public testing::harness {
 protected:
  // The services are built from the session and the credentials, so those two come first. The
  // names are registered last, once the services exist.
  gstexp_test() {
    ctx = books.ctx;
    ctx.year.org_tdt = ctx.year.org_end;
    s = books.session();
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*s, *cred);
    common::register_names(prog, *sv);
    register_names(prog, *sv);
  }
  // The windows are closed while the session and the services are still alive, since the members
  // are destroyed only after this body has run.
  ~gstexp_test() override {
    testing::close_top_levels();
    std::filesystem::remove_all(key_dir);
  }
  // A modal window gets the key before the active one, so a list opened over the form receives it.
  // Pending events are then processed, so that a change of focus has taken effect before the next
  // key is sent.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // Types into the focused box, then Enter.
  static void type(const QString& text) {
    // The focused box is looked up again for each character, because a single key can move the
    // focus or open a list.
    for (QChar c : text) {
      QWidget* top = QApplication::activeModalWidget();
      QWidget* to = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
      QTest::keyClicks(to, QString(c));
    }
    key(Qt::Key_Return);
  }
  // Tab until `w` has the focus.
  static void tab_to(QWidget* w) {
    // Stops after 60 tabs, so a control that the tab order does not reach fails the check below
    // and does not loop for ever.
    for (int i = 0; i < 60 && !w->hasFocus(); ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
  }
  // Stores a bill without the form. The serial is passed as 1 each time, and save_bill gives a
  // later bill the next free one.
  void saved(const table::row& b) {
    runtime::scripted_messages m;
    ASSERT_TRUE(save_bill(*s, ctx, m, save_mode::add, 1, b).saved);
  }
  // Takes in the legs of all bills, without their numbers, so it suits tests that have one bill in
  // the books.
  std::vector<std::string> legs() {
    std::vector<std::string> out;
    for (auto& r : testing::live(*s, "vou_trn"))
      out.push_back(r["VOU_TYPE"] + " " + r["VOU_DC"] + " " + r["VOU_ACODE"] + " " + r["VOU_AMT"]);
    return out;
  }

  // Members are destroyed in reverse order: the services go before the credentials and the session
  // they were built from, and the books go last.
  testing::expense_books books{"vemo_gstexp"};
  std::unique_ptr<table::session> s;
  std::filesystem::path key_dir = testing::fresh_folder("vemo_gstexp_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
};

TEST_F(gstexp_test, opens_on_an_empty_table_and_adds_serial_1) {
  gstexp f(prog, *s);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "GST Inward Expenses With GST");
  EXPECT_EQ(u.heading->text(), "Inward Expenses With GST ");
  // Fits a 1366 x 768 screen at its default size.
  EXPECT_LE(f.width(), 1366);
  EXPECT_LE(f.height(), 768 - 40);
  EXPECT_LE(f.minimumSizeHint().width(), 1366);
  EXPECT_LE(f.minimumSizeHint().height(), 768 - 40);
  // Mode 0 is viewing, 1 is adding and 2 is editing. The buttons and the read-only state of the
  // boxes follow it.
  EXPECT_EQ(f.mode(), 0);
  EXPECT_TRUE(u.sno->text().isEmpty());
  EXPECT_FALSE(u.edit->isEnabled()) << "no bill to edit on the empty entry";
  EXPECT_FALSE(u.erase->isEnabled());
  EXPECT_FALSE(u.save->isEnabled());
  EXPECT_TRUE(u.vdate->isReadOnly());
  // The date is set before add(), which fills the voucher date from it. 07/06/2025 lies past the
  // year, so the year's last day is used.
  f.set_today(base::date(2025, 6, 7));
  f.add();
  EXPECT_EQ(f.mode(), 1);
  EXPECT_EQ(u.sno->text(), "1");
  EXPECT_EQ(u.vdate->text(), "31/03/2025") << "today is after the year";
  EXPECT_EQ(u.bc->text(), "B");
  // Only the first character is compared, so the check does not depend on how many decimals the
  // quantity shows.
  EXPECT_EQ(u.qty1->text().toStdString().substr(0, 1), "1");
  EXPECT_EQ(u.unit1->text(), "UNT");
  EXPECT_EQ(u.ineli->text(), "N");
  EXPECT_FALSE(u.vdate->isReadOnly());
  EXPECT_FALSE(u.txbamt1->isReadOnly());
  EXPECT_TRUE(u.hsn2->isReadOnly()) << "line 2 opens when its account is taken";
  EXPECT_FALSE(u.expac2->isReadOnly());
  EXPECT_FALSE(u.add->isEnabled());
  EXPECT_FALSE(u.exit->isEnabled());
  EXPECT_TRUE(u.save->isEnabled());
}

TEST_F(gstexp_test, next_past_the_end_prior_and_a_failed_find) {
  saved(a123());
  table::row two = a123();
  // Needs its own invoice number, since the same number and party would be refused.
  two["GX_INV"] = value("B-7");
  saved(two);
  gstexp f(prog, *s);
  auto& u = f.ui();
  EXPECT_EQ(u.sno->text(), "2") << "opened on the last bill";
  EXPECT_EQ(u.totnet->text(), "1180.00");
  // One step past the last bill shows the empty entry, where nothing can be edited. Another step
  // comes back to bill 2.
  f.next();
  EXPECT_TRUE(u.sno->text().isEmpty()) << "past the end";
  EXPECT_FALSE(u.edit->isEnabled());
  f.next();
  EXPECT_EQ(u.sno->text(), "2");
  f.prior();
  f.prior();
  EXPECT_EQ(u.sno->text(), "1") << "stays on the first";
  // The handler has to be set before find(), which runs the dialog modally and returns only when
  // it is closed.
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<findexp*>(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Expense Find Invoice");
    d->ui().bno->setText("Z-1");
    // A failed search returns false and leaves the dialog open, so the handler must close it
    // itself or find() would not return.
    EXPECT_FALSE(d->bno_left());
    EXPECT_EQ(msg.alerts().back(), "This Invoice No Not Found");
    d->ui().close->click();
  });
  f.find();
  EXPECT_TRUE(u.sno->text().isEmpty()) << "Close after a failed find: the empty entry";
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<findexp*>(w);
    ASSERT_TRUE(d);
    d->ui().bno->setText("A-123");
    // A number that is found closes the dialog by itself, so no click follows here.
    EXPECT_TRUE(d->bno_left());
  });
  f.find();
  EXPECT_EQ(u.sno->text(), "1");
}

TEST_F(gstexp_test, lines_3_and_4_need_hsn_and_take_a_unit_from_the_list) {
  gstexp f(prog, *s);
  auto& u = f.ui();
  f.add();
  for (int k : {3, 4}) {
    QLineEdit* expac = k == 3 ? u.expac3 : u.expac4;
    QLineEdit* hsn = k == 3 ? u.hsn3 : u.hsn4;
    QLineEdit* unit = k == 3 ? u.unit3 : u.unit4;
    expac->setText(k == 3 ? "0201" : "0202");
    // Taking the account opens the line's HSN box and fills in the unit UNT.
    ASSERT_TRUE(f.expac_left(k));
    EXPECT_FALSE(hsn->isReadOnly());
    EXPECT_EQ(unit->text(), "UNT");
    // The key that leaves the box matters: Enter with an empty HSN is refused with a message,
    // while Up lets the user go back and correct the account.
    EXPECT_FALSE(f.hsn_left(k, Qt::Key_Return));
    EXPECT_EQ(msg.alerts().back(), no_hsn);
    EXPECT_TRUE(f.hsn_left(k, Qt::Key_Up)) << "leaving upwards passes";
    // The list opens only for an empty unit, so the filled-in UNT is cleared first.
    unit->clear();
    when_modal([&](QWidget* w) {
      auto* l = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(l);
      EXPECT_EQ(l->windowTitle(), "List of Unit AS List Given By GST Council) ");
      EXPECT_EQ(l->list()->count(), 46);
      // Rows count from 0, so 45 is the last of the 46 units. Only the code is put into the box,
      // here KGS or NA.
      l->list()->setCurrentRow(k == 3 ? 20 : 45);
      l->take();
    });
    EXPECT_TRUE(f.unit_entered(k));
    EXPECT_EQ(unit->text(), k == 3 ? "KGS" : "NA");
  }
  // An empty account closes its line again.
  u.expac4->clear();
  EXPECT_TRUE(f.expac_left(4));
  EXPECT_TRUE(u.hsn4->isReadOnly());
  // The refused kinds of expense account keep the focus.
  u.expac2->setText("0310");
  // 0310 is refused as an expense account, and the false result is what holds the user in the box.
  EXPECT_FALSE(f.expac_left(2));
  EXPECT_EQ(msg.alerts().back(), party_account);
}

TEST_F(gstexp_test, gst_by_the_place_of_supply_and_an_overtyped_amount) {
  gstexp f(prog, *s);
  auto& u = f.ui();
  f.add();
  u.pos->setText("09");
  EXPECT_TRUE(f.pos_left());
  EXPECT_EQ(u.pos->text(), "09-Uttar Pradesh");
  // The GST is worked out in two halves, each rounded by itself: 0.125 becomes 0.13, and twice
  // that is 0.26, where rounding the whole would give 0.25.
  u.gstrt1->setText("0.25");
  u.txbamt1->setText("100");
  EXPECT_TRUE(f.taxable_left(1));
  EXPECT_EQ(u.gstamt1->text(), "0.26");
  // 7 is not among the accepted rates, so the box is not left.
  u.gstrt1->setText("7");
  EXPECT_FALSE(f.rate_left(1));
  EXPECT_EQ(msg.alerts().back(), bad_rate);
  u.gstrt1->setText("18");
  u.txbamt1->setText("1000");
  EXPECT_TRUE(f.taxable_left(1));
  EXPECT_EQ(u.gstamt1->text(), "180.00");
  // A typed amount stands against the computed 180.00, and the totals follow it: 1000 + 185 =
  // 1185.
  u.gstamt1->setText("185");
  EXPECT_TRUE(f.gst_left(1));
  EXPECT_EQ(u.totgst->text(), "185.00");
  EXPECT_EQ(u.totnet->text(), "1185.00");
  // Another place of supply leaves the line's GST.
  u.pos->setText("07");
  EXPECT_TRUE(f.pos_left());
  // The text is still "185" as typed and not "185.00", which shows that the box was not written
  // again.
  EXPECT_EQ(u.gstamt1->text(), "185");
  EXPECT_EQ(u.totgst->text(), "185.00");
  // An unknown code opens the state list; Esc takes none, and the code is refused.
  u.pos->setText("38");
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->list()->count(), 37);
    // A row is highlighted before the list is rejected, to prove that a highlighted row alone is
    // not taken.
    l->list()->setCurrentRow(2);
    l->reject();
  });
  EXPECT_FALSE(f.pos_left());
  EXPECT_EQ(u.pos->text(), "38");
  EXPECT_EQ(u.totgst->text(), "185.00");
}

TEST_F(gstexp_test, cancel_answers_a_click_and_asks_first) {
  saved(a123());
  gstexp f(prog, *s);
  auto& u = f.ui();
  f.add();
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  msg.answer(runtime::choice::no);
  u.cancel->click();
  EXPECT_EQ(f.mode(), 1);
  msg.answer(runtime::choice::yes);
  u.cancel->click();
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(u.sno->text(), "1") << "the last bill";
  // Both answers were used up, so each of the two clicks did ask.
  EXPECT_EQ(msg.unanswered(), 0u);
}

TEST_F(gstexp_test, the_roff_link_opens_the_parameter_setup) {
  int opened = 0;
  // The link opens its target by the name "setup", so a counting routine under that name shows the
  // call without the real setup form.
  prog.forms().add_routine("setup", [&](platform::program&, QWidget*) { ++opened; });
  gstexp f(prog, *s);
  EXPECT_EQ(f.ui().rofflink->text(), "Click R/off A/c Setup");
  f.ui().rofflink->click();
  EXPECT_EQ(opened, 1);
}

TEST_F(gstexp_test, the_road_with_keys_only) {
  auto* menu = new gstform(prog, *s);
  show(*menu);
  // A failed ASSERT inside the handler leaves only the handler, and a form that never opens would
  // not run it at all. This flag, set near its end, catches both.
  bool ran = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstexp*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    f->set_today(base::date(2024, 6, 7));
    key(Qt::ALT | Qt::Key_A);
    ASSERT_EQ(f->mode(), 1);
    EXPECT_TRUE(u.vdate->hasFocus());
    // Each type() ends with Enter, which moves on to the next box, so these calls must keep the
    // order of the boxes on the form.
    type("07/06/2024");
    type("A-123");
    type("05/06/2024");
    type("B");
    // The party's code also fills the name, the GSTIN and the place of supply from the account
    // master.
    type("0123");
    EXPECT_EQ(u.pname->text(), "SUPPLIER ONE");
    EXPECT_EQ(u.gstin->text(), "09ABCDE1234F1Z5");
    EXPECT_EQ(u.pos->text(), "09-Uttar Pradesh");
    type("");  // the place of supply as filled
    type("1180");
    ASSERT_TRUE(u.expac1->hasFocus());
    // Set before the "." is typed, since the account list opens while that input is being handled.
    // The name is typed in the list to find the account, and its code lands in the box.
    when_modal([&](QWidget* list) {
      QTest::keyClicks(list->focusWidget() ? list->focusWidget() : list, "RENT");
      key(Qt::Key_Return);
    });
    type(".");
    EXPECT_EQ(u.expac1->text(), "0200");
    EXPECT_EQ(u.expnm1->text(), "RENT");
    type("997212");
    type("");  // quantity 1
    ASSERT_TRUE(u.unit1->hasFocus());
    // Three backspaces remove the three letters of UNT, as only an empty unit opens the list.
    for (int i = 0; i < 3; ++i) key(Qt::Key_Backspace);
    key(Qt::Key_Up);  // back to the quantity, and into the empty unit again
    when_modal([&](QWidget*) {
      for (int i = 0; i < 26; ++i) key(Qt::Key_Down);  // "NOS-NUMBERS"
      key(Qt::Key_Return);
    });
    key(Qt::Key_Return);
    EXPECT_EQ(u.unit1->text(), "NOS");
    type("");
    type("18");
    type("1000");
    EXPECT_EQ(u.gstamt1->text(), "180.00");
    EXPECT_EQ(u.totnet->text(), "1180.00");
    key(Qt::ALT | Qt::Key_S);
    // If the save was refused the form stays in mode 1, and the last alert is printed to tell why.
    EXPECT_EQ(f->mode(), 0) << (msg.alerts().empty() ? "" : msg.alerts().back());
    EXPECT_EQ(legs(), (std::vector<std::string>{"JV D 0200 1000.00", "JV D 0301 90.00",
                                                "JV D 0302 90.00", "JV C 0123 1180.00"}));
    // List: the bill's line, Enter shows it.
    tab_to(u.list);
    when_modal([&](QWidget* list) {
      auto* l = qobject_cast<platform::choice_list*>(list);
      ASSERT_TRUE(l);
      EXPECT_EQ(l->windowTitle(), "List of Inward GST Expenses");
      ASSERT_EQ(l->list()->count(), 1);
      // The first 19 characters hold the date and the serial, which are enough to know the bill.
      // The rest of the line is not compared.
      EXPECT_EQ(l->list()->item(0)->text().left(19), "07/06/2024 !     1!");
      key(Qt::Key_Return);
    });
    key(Qt::Key_Return);
    EXPECT_EQ(u.sno->text(), "1");
    // Find by the invoice number.
    tab_to(u.find);
    when_modal([&](QWidget*) { type("A-123"); });
    key(Qt::Key_Return);
    EXPECT_EQ(u.inv->text(), "A-123");
    // Edit into a cash bill.
    key(Qt::ALT | Qt::Key_E);
    ASSERT_EQ(f->mode(), 2);
    // Three bare Enters keep the voucher date, the invoice number and its date, and bring the
    // focus to the box where B is changed to C.
    type("");
    type("");
    type("");
    type("C");
    key(Qt::ALT | Qt::Key_S);
    EXPECT_EQ(f->mode(), 0) << (msg.alerts().empty() ? "" : msg.alerts().back());
    // Four legs and not eight: the journal voucher was replaced and did not stay beside the cash
    // voucher.
    EXPECT_EQ(legs(), (std::vector<std::string>{"CV D 0200 1000.00", "CV D 0301 90.00",
                                                "CV D 0302 90.00", "CV C 0001 1180.00"}));
    // Delete, confirmed.
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_D);
    EXPECT_TRUE(legs().empty());
    EXPECT_TRUE(testing::live(*s, "gstexp").empty());
    // With its only bill gone the form falls back to the empty entry.
    EXPECT_TRUE(u.sno->text().isEmpty());
    ran = true;
    // Leaves the form, which ends its modal run and lets the key press on the menu return.
    key(Qt::ALT | Qt::Key_X);
  });
  auto& mu = menu->ui();
  tab_to(mu.expenses);
  // Does not return until the expense form is closed, so the whole handler above runs within this
  // one key press.
  key(Qt::Key_Return);
  EXPECT_TRUE(ran);
  delete menu;
}

}  // namespace
}  // namespace vemo::gst::expenses
