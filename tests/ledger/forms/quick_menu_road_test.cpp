// The quick menu's road from the statement of account to the trial balance,
// keys only: each form leaves no cursor behind, and the trial balance lists the
// accounts with "ALL".
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/finals/forms/zoom.h"
#include "ledger/forms/register.h"
#include "startup/billing/forms/menu.h"
#include "support/modal.h"
#include "ui_menu.h"
#include "ui_zoom.h"

namespace vemo::ledger {
namespace {

using base::decimal;

// Fixture on top of the billing one: three table areas' worth of setup is reduced to two accounts
// and one cash voucher of 700, debited to RAM TRADERS and credited to CASH. Keys go to the active
// modal window's focused control, or to the application's when no modal window is up.
class quick_menu_road : public startup::testing::billing_test {
 protected:
  quick_menu_road() {
    auto& act = s->use("actmst");
    act.append({{"am_code", "0001"}, {"am_name", "CASH"}, {"am_type", "1002"}});
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"}});
    auto& v = s->use("vou_trn");
    for (auto [code, side] : {std::pair{"0100", "D"}, {"0001", "C"}})
      v.append({{"vou_date", base::date(2024, 5, 2)}, {"vou_type", "CV"}, {"vou_no", 1},
                {"vou_acode", code}, {"vou_dc", side}, {"vou_amt", decimal(700)},
                {"vou_tct", "C"}, {"vou_desc", "PAID"}});
    s->close_all();
    ctx.company.org_cc = "0001";
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.org_rep = ctx.user.org_fnl = "Y";
    register_names(prog, program_sv);
  }
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* f = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
    QTest::keyClick(f ? f : top, k.key(), k.keyboardModifiers());
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  // Presses Tab until the button has the focus, at most 150 times, so a button that cannot be
  // reached gives false and not an endless loop.
  static bool tab_to(QWidget* b) {
    for (int k = 0; k < 150 && QApplication::focusWidget() != b; ++k) key(Qt::Key_Tab);
    return QApplication::focusWidget() == b;
  }
};

TEST_F(quick_menu_road, the_trial_balance_after_the_statement) {
  startup::menu m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(m.ui().act_stat->isEnabled());
  ASSERT_TRUE(m.ui().zoom->isEnabled());

  bool stated = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<books::act_stat*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // Noted while the statement is open. Without it the null check after closing would also pass
    // if the cursor had never been made.
    stated = s->find("ledger") != nullptr;
    key(Qt::Key_Escape);
  });
  ASSERT_TRUE(tab_to(m.ui().act_stat));
  key(Qt::Key_Return);
  EXPECT_TRUE(stated);
  EXPECT_EQ(s->find("ledger"), nullptr) << "the statement's cursor went with it";

  // Starts at -1 so that a handler that never ran fails the row check at the end.
  int rows = -1;
  std::string dr;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<finals::zoom*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    table::area* l = s->find("ledger");
    ASSERT_NE(l, nullptr) << "the quick menu makes the trial balance's cursor";
    EXPECT_GE(l->column("vou_acode"), 0);
    key(QKeyCombination(Qt::AltModifier, Qt::Key_A));
    // Model and total are copied out before Escape, because the form may be gone once the key that
    // opened it returns.
    rows = f->model()->rowCount();
    dr = f->ui().dr->text().toStdString();
    EXPECT_EQ(static_cast<int>(s->find("ledger")->reccount()), rows);
    key(Qt::Key_Escape);
  });
  // The focus has to be back in the menu window before Tab can walk its buttons again.
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(tab_to(m.ui().zoom));
  key(Qt::Key_Return);
  EXPECT_GE(rows, 2);
  // The single voucher debits 700 once, so that is the whole debit total.
  EXPECT_EQ(dr, "700.00");
  // A missing cursor or form would be reported as a message and not as a failure, so the log is
  // searched for one.
  for (const auto& said : msg.log()) EXPECT_EQ(said.text.find("not found"), std::string::npos);
  EXPECT_EQ(s->find("ledger"), nullptr);
  EXPECT_EQ(s->find("zoom"), nullptr);
}

}  // namespace
}  // namespace vemo::ledger
