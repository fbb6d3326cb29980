// The receipt and payment form through its window: the fields' rules, the
// allocation dialog, Save, Edit and Delete, and the road with keys only.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../receipt_books.h"
#include "ledger/receipts/forms/dialogs.h"
#include "ledger/receipts/forms/prints.h"
#include "ui_recprn.h"
#include "ledger/receipts/forms/receipt.h"
#include "ledger/receipts/forms/register.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/services.h"
#include "ui_findrec.h"
#include "ui_pendpay.h"
#include "ui_receipt.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// The tests either send keys to a shown window or set the fields and call the rule methods, such
// as party_left(), directly. In the second way setText alone runs no rule, so the calls must
// follow the order in which a user would leave the fields.
class receipt_test : public harness, public with_services {
 protected:
  receipt_test() : harness("receipt_form"), with_services(ses) {
    const fsys::path year = dir / "ABC" / "2024";
    fsys::create_directories(year);
    make_books(year);
    make_receipt_tables(year);
    book_settings(year, "setup",
                  {{"btb", table::value("Y")}, {"b_pur", table::value("N")}, {"sendsms", table::value("N")}});
    ses.set_path("ABC/2024");
    ctx.company.org_cc = "0001";
    ctx.company.org_pvt = "N";
    ctx.user.user_name = "TESTER";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    // The account's usual fields come from account(); the type is added here because the form
    // treats parties differently by it.
    auto acc = [](const char* code, const char* name, const char* obal, const char* type) {
      changes c = account(code, name, obal);
      c.push_back({"am_type", value(type)});
      return c;
    };
    // The debtor 0100 has bills to settle, while the sales account 0300 is there for the test in
    // which such a party opens a further dialog.
    fill("actmst", {acc("0001", "CASH", "0", "0101"), acc("0010", "BANK", "0", "0103"),
                    acc("0100", "DEBTOR", "0", "1004"), acc("0300", "SALES", "0", "0801")});
    // The debtor owes 100.00 on G1 and 500.00 on G2. A receipt of 300 therefore settles the first
    // bill in full and 200.00 of the second.
    fill("vou_trn", {bill_leg("0100", "D", "100.00", "G", "1", base::date(2024, 5, 1), 1),
                     bill_leg("0100", "D", "500.00", "G", "2", base::date(2024, 5, 2), 2)});
    register_names(prog, sv);
  }
  // The table is opened under an alias of its own and just that alias is closed, so an area the
  // form or a test has open on the same table is left alone.
  void fill(const char* t, const std::vector<changes>& rows) {
    auto& a = data::use_indexed(ses, t, std::string("fill_") + t);
    for (const auto& r : rows) a.append(r);
    ses.close(std::string("fill_") + t);
  }
  std::vector<std::string> legs() { return dump(ses, "vou_trn", leg_cols()); }
  std::vector<std::string> details() {
    return dump(ses, "rec_det", {"r_no", "r_rp", "r_abc", "r_bno", "r_amt"});
  }
  // The keys go to the focus widget of the given window, not to that of the application; Return
  // then leaves the field and runs its rule.
  static void type(QWidget& w, const QString& text) {
    QTest::keyClicks(w.focusWidget(), text);
    press(w, Qt::Key_Return);
  }
};

TEST_F(receipt_test, the_road_with_keys_only) {
  receipt_form f(prog, sv);
  show(f);
  auto& u = f.ui();
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_EQ(f.state(), receipt_form::mode::adding);
  ASSERT_EQ(f.focusWidget(), u.kind);
  type(f, "R");
  EXPECT_EQ(u.num->text(), "1");
  type(f, "10/06/2024");
  type(f, "Q");
  type(f, "100");  // the party by code, zeros added
  EXPECT_EQ(u.party->text(), "0100");
  EXPECT_EQ(u.party_name->text(), "DEBTOR");
  type(f, "10");
  EXPECT_EQ(u.bank_name->text(), "BANK");
  type(f, "885");
  type(f, "on account");
  bool dialog = false;
  // Leaving the amount opens the dialog inside type(f, "300") below, so the handler has to be set
  // first.
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<pendpay*>(w);
    ASSERT_NE(d, nullptr);
    dialog = true;
    // Enter in "Intt." of the two bills.
    QTest::keyClick(d->bills_grid(), Qt::Key_Return);
    QTest::keyClick(d->bills_grid(), Qt::Key_Down);
    QTest::keyClick(d->bills_grid(), Qt::Key_Return);
    // Enter gives a bill as much as it can take of what is left: 100.00 to G1, then the remaining
    // 200.00 to G2 out of its 500.00, with a balance of zero.
    EXPECT_EQ(d->ui().total->text(), "300.00");
    EXPECT_EQ(d->ui().balance->text(), "0.00");
    QTest::keyClick(d->bills_grid(), Qt::Key_S, Qt::AltModifier);
  });
  type(f, "300");
  EXPECT_TRUE(dialog);
  EXPECT_TRUE(u.save->isEnabled());
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(f.state(), receipt_form::mode::viewing);
  EXPECT_EQ(details(), (std::vector<std::string>{"1|R|G|1|100.00", "1|R|G|2|200.00"}));
  // Two legs are the seeded bills and two are new, so index 2 is the first leg of the receipt, the
  // credit to the debtor.
  EXPECT_EQ(legs().size(), 4u);
  EXPECT_EQ(legs()[2],
            "20240610|JV|1|0100|C|300.00|VIDE RT. NO. 1 CH. NO. 885 ON ACCOUNT|T|1|RR|TESTER");

  // Edit: a new amount; the dialog lists the entry's rows; Save.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Alt+E needs the window active again after the dialog and the save, hence the wait before it.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_E));
  ASSERT_EQ(f.state(), receipt_form::mode::editing);
  while (f.focusWidget() != u.amount) press(f, Qt::Key_Return);
  // The handler is set once the cursor has reached the amount, because leaving that field is what
  // opens the dialog. The allocation is still 300.00 while the amount becomes 250.
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<pendpay*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ui().total->text(), "300.00");
    msg.answer(runtime::choice::ok);  // "Receipt Amount Not Match with Bill Amount"
    QTest::keyClick(d->bills_grid(), Qt::Key_S, Qt::AltModifier);
  });
  QTest::keyClicks(u.amount, "250");
  // Typing into the field replaces the old amount instead of adding digits to it.
  EXPECT_EQ(u.amount->text(), "250");
  press(f, Qt::Key_Return);
  // Save refuses the 300.00 allocated against 250.00 and opens the dialog again,
  // where the first allocation goes.
  msg.answer(runtime::choice::ok);  // "The bills are allocated 300.00, 50.00 more ..."
  bool again = false;
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<pendpay*>(w);
    ASSERT_NE(d, nullptr);
    again = true;
    // Alt+D works on the current row of the list, so the first allocation is selected beforehand.
    // Taking away its 100.00 leaves the 200.00 of G2.
    d->list_grid()->setCurrentIndex(d->list_grid()->model()->index(0, 2));
    QTest::keyClick(d->list_grid(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(d->ui().total->text(), "200.00");
    msg.answer(runtime::choice::ok);  // "Receipt Amount Not Match with Bill Amount"
    QTest::keyClick(d->bills_grid(), Qt::Key_S, Qt::AltModifier);
  });
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_TRUE(again);
  // The refused save leaves the form in editing and the two stored detail rows as they were.
  ASSERT_EQ(f.state(), receipt_form::mode::editing);
  EXPECT_EQ(details().size(), 2u);  // nothing written yet
  // The cursor is back in the amount: leaving it shows the list as left.
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<pendpay*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ui().total->text(), "200.00");
    msg.answer(runtime::choice::ok);  // "Receipt Amount Not Match with Bill Amount"
    QTest::keyClick(d->bills_grid(), Qt::Key_S, Qt::AltModifier);
  });
  // Now 200.00 is allocated against 250.00 and the save goes through: less than the amount is
  // accepted after the message, more than the amount is refused.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(f.state(), receipt_form::mode::viewing);
  // The changed leg is still at index 2, with 250.00 in place of 300.00. The first 36 characters
  // end just after "VIDE RT.", so the rest of the text is not compared.
  EXPECT_EQ(legs()[2].substr(0, 36), "20240610|JV|1|0100|C|250.00|VIDE RT.");
  EXPECT_EQ(details(), (std::vector<std::string>{"1|R|G|2|200.00"}));

  // Delete, Yes preselected.
  msg.answer(runtime::choice::yes);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  // The two legs left are the seeded bills; both legs of the receipt are gone with it.
  EXPECT_EQ(legs().size(), 2u);
  EXPECT_TRUE(details().empty());
  EXPECT_TRUE(u.num->text().isEmpty());  // the only entry: the empty view
}

TEST_F(receipt_test, the_kind_renumbers_and_a_party_changed_empties_the_list) {
  // The one entry in the books is payment 4. Receipts and payments are numbered apart, so R
  // proposes 1 and P proposes 5.
  fill("rec_mst", {{{"rec_pay", value("P")}, {"rec_no", value(4LL)}}});
  receipt_form f(prog, sv);
  auto& u = f.ui();
  f.add();
  u.kind->setText("R");
  EXPECT_TRUE(f.kind_left());
  EXPECT_EQ(u.num->text(), "1");
  u.kind->setText("P");
  EXPECT_TRUE(f.kind_left());
  EXPECT_EQ(u.num->text(), "5");
  u.kind->setText("X");
  EXPECT_FALSE(f.kind_left());
  EXPECT_EQ(msg.alerts().back(), "R-Receipt or P-Payment");
  // The refused X is still in the field, so a valid kind is set before the test goes on to the
  // party.
  u.kind->setText("R");
  f.kind_left();
  u.party->setText("0100");
  EXPECT_TRUE(f.party_left());
  u.amount->setText("50");
  when_modal([](QWidget* w) {
    auto* d = qobject_cast<pendpay*>(w);
    ASSERT_NE(d, nullptr);
    // The first bill is open for 100.00 but the amount is 50, so 50 is all there is to allocate to
    // it.
    d->allocate(0);
    d->save_exit();
    d->accept();
  });
  EXPECT_TRUE(f.amount_left());
  EXPECT_TRUE(u.save->isEnabled());
  // Another party: the list and Save wait for the amount again.
  when_modal([](QWidget* w) { static_cast<platform::form*>(w)->accept(); });
  u.party->setText("0300");
  EXPECT_TRUE(f.party_left());  // a sales account opens "Received From"
  // The allocations belong to the bills of the former party, so Save must stay off until the
  // amount is left again for the new one.
  EXPECT_FALSE(u.save->isEnabled());
  f.cancel();
  EXPECT_EQ(f.state(), receipt_form::mode::viewing);
}

TEST_F(receipt_test, bills_of_one_number_and_day_in_two_sub_series_are_settled_each) {
  std::vector<changes> legs;
  // The two legs agree in party, series, number, day and amount; vou_sr is the one field that
  // tells them apart.
  for (const char* sr : {"A", "B"}) {
    legs.push_back(bill_leg("0100", "D", "100.00", "G", "17", base::date(2024, 5, 3), 3));
    legs.back().push_back({"vou_sr", value(sr)});
  }
  fill("vou_trn", legs);
  receipt_form f(prog, sv);
  auto& u = f.ui();
  // The list counts from 0. B is taken at row 3 in the second round as well, although A has been
  // settled by then.
  for (size_t bill : {2u, 3u}) {  // after G1 and G2: G17 of series A, then of B
    SCOPED_TRACE(bill);
    f.add();
    u.kind->setText("R");
    f.kind_left();
    u.party->setText("0100");
    f.party_left();
    u.amount->setText("100");
    when_modal([bill](QWidget* w) {
      auto* d = qobject_cast<pendpay*>(w);
      ASSERT_NE(d, nullptr);
      d->allocate(static_cast<int>(bill));
      d->save_exit();
      d->accept();
    });
    ASSERT_TRUE(f.amount_left());
    // A refused save opens the dialog again: closed here, and counted.
    int reopened = 0;
    // If save() opened the dialog again it would wait there and the test would hang. A timer still
    // fires inside that modal loop, so it can reject the dialog and count it; when_modal does not
    // fit, as no window is expected.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<pendpay*>(QApplication::activeModalWidget())) {
        ++reopened;
        d->reject();
      }
    });
    // The timer starts after amount_left() has returned, so it cannot reject the dialog in which
    // the bill is allocated.
    guard.start(10);
    f.save();
    guard.stop();
    EXPECT_EQ(reopened, 0);
    EXPECT_EQ(f.state(), receipt_form::mode::viewing);
  }
  // Each receipt must carry its own sub-series: a match on number and day alone would put both on
  // the same bill.
  EXPECT_EQ(dump(ses, "rec_det", {"r_no", "r_abc", "r_sr", "r_bno", "r_pbdt", "r_amt"}),
            (std::vector<std::string>{"1|G|A|17|20240503|100.00", "2|G|B|17|20240503|100.00"}));
}

TEST_F(receipt_test, the_date_box_takes_a_date_as_typed) {
  receipt_form f(prog, sv);
  show(f);
  f.add();
  // The expected date, 15 November 2024, lies inside the financial year of the fixture.
  expect_typed_dates(f.ui().date, msg, base::date(2024, 11, 15));
}

TEST_F(receipt_test, the_date_and_amount_rules) {
  receipt_form f(prog, sv);
  auto& u = f.ui();
  f.add();
  // The year runs from 1 April 2024 to 31 March 2025. The day before it is refused and its first
  // day is accepted, so the lower limit belongs to the year.
  u.date->setText("31/03/2024");
  EXPECT_FALSE(f.date_left());
  EXPECT_EQ(msg.alerts().back(), "Date is Out of Financial Year");
  u.date->setText("01/04/2024");
  EXPECT_TRUE(f.date_left());
  u.mode->setText("C");
  f.mode_left();
  u.party->setText("0100");
  f.party_left();
  // The books hold no cash receipt from this party, so the line shown on leaving the party in mode
  // C reads zero.
  EXPECT_EQ(u.info->text(), "CASH RECD. 0.00");
  u.amount->setText("0");
  EXPECT_FALSE(f.amount_left());
  EXPECT_EQ(msg.alerts().back(), "Enter Amount");
}

TEST_F(receipt_test, print_after_save_asks_and_opens_the_print_on_the_saved_entry) {
  receipt_form f(prog, sv);
  show(f);
  auto& u = f.ui();
  ASSERT_TRUE(u.print_after->isEnabled());
  EXPECT_FALSE(u.print_after->isChecked());
  u.print_after->setChecked(true);
  f.add();
  u.kind->setText("P");
  ASSERT_TRUE(f.kind_left());
  u.mode->setText("C");
  f.mode_left();
  u.party->setText("0100");
  ASSERT_TRUE(f.party_left());
  u.amount->setText("50");
  // No handler is set here: for this payment the amount is left without the allocation dialog, and
  // if it opened the call would not return.
  ASSERT_TRUE(f.amount_left());
  ASSERT_TRUE(u.save->isEnabled());
  std::string from;
  bool opened = false;
  // The question and the print window both come up inside save(), so the answer and the handler
  // are prepared before it.
  msg.answer(runtime::choice::yes);
  when_modal([&](QWidget* w) {
    auto* r = qobject_cast<recprn_form*>(w);
    ASSERT_NE(r, nullptr);
    opened = true;
    from = r->ui().from->text().toStdString();
    // The print is closed without printing, which lets save() return.
    r->reject();
  });
  f.save();
  EXPECT_EQ(f.state(), receipt_form::mode::viewing);
  EXPECT_TRUE(opened);
  // The payment is the first of its kind and gets number 1, and the print opens with that number
  // as the start of its range.
  EXPECT_EQ(from, "1");
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, "Want to Print ");
  EXPECT_TRUE(u.print_after->isChecked()) << "kept while the form stays open";
}

TEST_F(receipt_test, the_form_and_its_dialog_fit_the_screen) {
  receipt_form f(prog, sv);
  EXPECT_LE(f.sizeHint().width(), 1366);
  EXPECT_LE(f.sizeHint().height(), 768);
  // The dialog needs an opened list to be built. It is measured by its size hint and never shown,
  // so no handler is needed.
  allocation_list list;
  list.open(ses, ctx.year.org_fdt, {"0100", "R", 0, base::date(2024, 6, 1), decimal(10)});
  pendpay d(prog, list, "DEBTOR ,");
  EXPECT_LE(d.sizeHint().width(), 1366);
  EXPECT_LE(d.sizeHint().height(), 768);
  EXPECT_EQ(d.windowTitle(), "Pending Payment Bill Wise");
  EXPECT_EQ(f.windowTitle(), "Receipts/Payment Module");
}

TEST_F(receipt_test, next_prior_and_a_find_while_entering) {
  // Both entries have number 1 and differ in kind, so the find further down must go by kind as
  // well as number.
  fill("rec_mst", {{{"rec_pay", value("R")}, {"rec_no", value(1LL)}, {"rec_type", value("C")}},
                   {{"rec_pay", value("P")}, {"rec_no", value(1LL)}, {"rec_type", value("Q")}}});
  receipt_form f(prog, sv);
  auto& u = f.ui();
  EXPECT_EQ(f.shown().kind, "P");  // the last row
  f.next();
  EXPECT_TRUE(u.num->text().isEmpty());  // past the end
  // Past the last row the form shows an empty view; one more step returns to the last entry
  // instead of staying there.
  f.next();
  EXPECT_EQ(f.shown().kind, "P");
  f.prior();
  EXPECT_EQ(f.shown().kind, "R");
  f.prior();
  EXPECT_EQ(f.shown().kind, "R");  // the first stays
  // Add proposes the kind and mode last shown.
  f.add();
  EXPECT_EQ(u.kind->text(), "R");
  EXPECT_EQ(u.mode->text(), "C");
  when_modal([](QWidget* w) {
    auto* d = qobject_cast<findrec*>(w);
    ASSERT_NE(d, nullptr);
    d->ui().kind->setText("P");
    d->ui().rno->setText("1");
    // Nothing else closes the dialog here, so leaving the number with an entry found must end it
    // by itself.
    d->rno_left();
  });
  f.find_no();
  // The find gives up the entry being added and shows the one found; the two legs counted below
  // are the seeded bills.
  EXPECT_EQ(f.state(), receipt_form::mode::viewing);
  EXPECT_EQ(f.shown().kind, "P");
  EXPECT_TRUE(dump(ses, "vou_trn", {"vou_sptag"}).size() == 2u);  // nothing written
}

TEST_F(receipt_test, find_by_number) {
  fill("rec_mst", {{{"rec_pay", value("R")}, {"rec_no", value(1LL)}, {"rec_num", value(77LL)}},
                   {{"rec_pay", value("P")}, {"rec_no", value(1LL)}, {"rec_num", value(77LL)}}});
  // The dialog is used without being shown: the fields are set and the leave rules called by hand.
  findrec d(prog, rec_mst(ses));
  auto& u = d.ui();
  u.kind->setText("X");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(d.kind_left());
  u.kind->setText("P");
  u.manual->setText("77");
  d.manual_left();
  // found() gives the record's position, counted from 1. Both entries have the manual number 77,
  // and kind P picks the second.
  EXPECT_EQ(d.found(), 2u);
  u.rno->setText("9");
  d.rno_left();
  // Zero means no entry was found, and it replaces the 2 of the search before.
  EXPECT_EQ(d.found(), 0u);
}

}  // namespace
}  // namespace vemo::ledger::receipts
