// The road from the quick menu with keys only: Tab to "Receipts /Payments",
// Enter; a cheque receipt set against two bills in the dialog, saved.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../../../startup/forms/billing_fixture.h"
#include "base/text.h"
#include "data/upkeep/indexing.h"
#include "ledger/receipts/forms/dialogs.h"
#include "ledger/receipts/forms/receipt.h"
#include "ledger/receipts/forms/register.h"
#include "startup/billing/forms/menu.h"
#include "support/modal.h"
#include "ui_menu.h"
#include "ui_pendpay.h"
#include "ui_receipt.h"

namespace vemo::ledger::receipts {
namespace {

using base::decimal;

// Adds a bank, a debtor and two open bills to the billing books. The key helpers name no field, so
// the test depends on the form moving the focus in the right order.
class receipt_road : public startup::testing::billing_test {
 protected:
  receipt_road() {
    // Bill-to-bill receipts switched on.
    {
      table::area& setup = s->use("setup");
      setup.go_top();
      setup.replace("btb", table::value("Y"));
    }
    s->close_all();
    auto& act = data::use_indexed(*s, "actmst");
    act.append({{"am_code", "0010"}, {"am_name", "BANK"}, {"am_type", "0103"}});
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"}});
    auto& v = data::use_indexed(*s, "vou_trn");
    // The debit legs are G1 for 100 and G2 for 200, 300 in all. The receipt of 250 below pays the
    // first in full and 150 of the second.
    for (int k = 1; k <= 2; ++k)
      v.append({{"vou_date", base::date(2024, 5, k)},
                {"vou_type", "SL"},
                {"vou_no", k},
                {"vou_acode", "0100"},
                {"vou_dc", "D"},
                {"vou_amt", decimal(100 * k)},
                {"vou_tct", "T"},
                {"vou_abc", "G"},
                {"vou_bno", std::to_string(k)}});
    s->close_all();
    ctx.company.org_cc = "0001";
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.org_data = "Y";
    register_names(prog, program_sv);
  }
  // A modal window takes precedence over the application's focus, so the same helper serves the
  // menu and the form opened from it.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* f = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
    QTest::keyClick(f ? f : top, k.key(), k.keyboardModifiers());
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void type(const QString& t) {
    QTest::keyClicks(QApplication::focusWidget(), t);
    key(Qt::Key_Return);
  }
};

TEST_F(receipt_road, from_the_quick_menu) {
  startup::menu m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(m.ui().receipt->isEnabled());
  bool entered = false;
  // The handler is set before the Return near the end that presses the menu button; that key
  // returns when the form is closed.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<receipt_form*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    key(QKeyCombination(Qt::AltModifier, Qt::Key_A));
    type("R");
    type("10/06/2024");
    type("Q");
    // The short codes 100 and 10 stand for accounts 0100 and 0010; the form fills in the leading
    // zeros.
    type("100");
    type("10");
    type("885");
    type("ON ACCOUNT");
    // The amount typed below opens this dialog, so its handler comes first. Enter on each bill
    // gives 100 and then the 150 left, which brings the balance to zero.
    vemo::testing::when_modal([&](QWidget* d) {
      auto* p = qobject_cast<pendpay*>(d);
      ASSERT_NE(p, nullptr);
      QTest::keyClick(p->bills_grid(), Qt::Key_Return);
      QTest::keyClick(p->bills_grid(), Qt::Key_Down);
      QTest::keyClick(p->bills_grid(), Qt::Key_Return);
      EXPECT_EQ(p->ui().balance->text(), "0.00");
      QTest::keyClick(p->bills_grid(), Qt::Key_S, Qt::AltModifier);
    });
    type("250");
    // The dialog has just closed, and Alt+S must reach the form, so the test waits until the form
    // is active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(f->state(), receipt_form::mode::viewing);
    // Set after the checks in the form, so an ASSERT that leaves the handler early is seen as
    // false at the end.
    entered = true;
    key(Qt::Key_Escape);
  });
  // At most 200 steps are taken, so a button that Tab cannot reach fails the check below instead
  // of looping for ever.
  for (int k = 0; k < 200 && QApplication::focusWidget() != m.ui().receipt; ++k) key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), m.ui().receipt);
  key(Qt::Key_Return);
  EXPECT_TRUE(entered);
  // The tables are opened afresh for the checks, so they show what was stored.
  s->close_all();
  std::vector<std::string> rows;
  s->use("rec_det").scan([&](table::area& a) {
    rows.push_back(a.text("r_abc") + a.text("r_bno") + "|" + a.number("r_amt").str(2));
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"G1|100.00", "G2|150.00"}));
  int legs = 0;
  s->use("vou_trn").scan([&](table::area& a) {
    if (a.text("vou_sptag") == "RR") ++legs;
  });
  // One receipt books two legs however many bills it settles; the split between the bills is in
  // rec_det alone.
  EXPECT_EQ(legs, 2);
}

}  // namespace
}  // namespace vemo::ledger::receipts
