// The opening balances by keys: the quick menu's button, the totals and state
// line as balances are changed in the dialog, the side refusal, Exit writing
// nothing, a negative amount with "D", and the filter gone on EXIT.
#include "masters/forms/op_bal.h"

#include <QPushButton>

#include "account_tools_fixture.h"
#include "startup/billing/forms/menu.h"
#include "ui_menu.h"
#include "ui_op_bal.h"
#include "ui_opform.h"

namespace vemo::masters {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

class op_bal_test : public testing::account_tools_test {
 protected:
  op_bal_test() {
    s->use("actmst", {}, true).zap();
    account("0001", "CASH", "", "1002", decimal(1200));
    account("0002", "SHARMA", "MOGA", "1004", decimal(-700),
            {{"am_dc", value("C")}, {"am_natu", value("Sundry Debtors")}});
    account("0003", "ZERO", "", "1004");
    account("0004", "a.<<Create New Account >>", "", "NONE", decimal(50));
  }
  // The balance of account `code`.
  decimal obal(const char* code) {
    table::area& a = table_of("actmst");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (text(a, "am_code") == code) return a.get("am_obal").number();
    }
    return decimal(-1);
  }
  std::string dc(const char* code) {
    obal(code);
    return text(table_of("actmst"), "am_dc");
  }
  // Enter on the highlighted line, then `act` on the dialog.
  void in_dialog(op_bal& f, std::function<void(opform&)> act) {
    bool seen = false;
    when_modal([&](QWidget* w) {
      auto* d = qobject_cast<opform*>(w);
      ASSERT_NE(d, nullptr);
      seen = true;
      act(*d);
      if (d->isVisible()) d->reject();
    });
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    press(f, Qt::Key_Return);
    EXPECT_TRUE(seen);
  }
};

TEST_F(op_bal_test, the_quick_menu_opens_the_list) {
  startup::menu m(prog, b);
  ASSERT_TRUE(m.ui().op_bal->isEnabled());
  QString title;
  when_modal([&](QWidget* w) {
    title = w->windowTitle();
    EXPECT_NE(qobject_cast<op_bal*>(w), nullptr);
    press(*w, Qt::Key_Escape);
  });
  m.ui().op_bal->click();
  EXPECT_EQ(title, "Opening Balance");
}

TEST_F(op_bal_test, balances_are_changed_line_by_line) {
  op_bal f(prog, *s);
  show(f);
  auto& u = f.ui();
  // The placeholder is neither listed nor counted.
  ASSERT_EQ(f.rows().row_total(), 3);
  EXPECT_EQ(u.debit->text(), "1200.00");
  EXPECT_EQ(u.credit->text(), "700.00");
  EXPECT_EQ(u.diff->text(), "500.00");
  EXPECT_EQ(u.state->text(), "DEBIT >CREDIT");
  EXPECT_TRUE(f.rows().text(0, "line").contains("1200.00 |             "));

  // CASH 700 debit: the totals tally.
  in_dialog(f, [&](opform& d) {
    EXPECT_EQ(d.ui().balance->text(), "1200.00");
    EXPECT_EQ(d.ui().side->text(), "D");
    retype(d, "700");
    enter(d, "D");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(obal("0001"), decimal(700));
  EXPECT_EQ(u.state->text(), "OPENING BAL.TAILED");
  EXPECT_EQ(u.diff->text(), "0.00");

  // SHARMA: a side that is neither D nor C is refused; Exit then writes nothing.
  press(f, Qt::Key_Down);
  EXPECT_EQ(u.natu->text(), "Sundry Debtors");
  msg.answer(runtime::choice::ok);
  in_dialog(f, [&](opform& d) {
    EXPECT_EQ(d.ui().side->text(), "C");
    retype(d, "1200");
    retype(d, "X");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.ui().side);
    press(d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Enter D-Debit C-Credit");
  EXPECT_EQ(obal("0002"), decimal(-700));

  // SHARMA 0: the side goes blank; the difference is the debit alone.
  in_dialog(f, [&](opform& d) {
    retype(d, "0");
    retype(d, "C");
  });
  EXPECT_EQ(obal("0002"), decimal(0));
  EXPECT_EQ(dc("0002"), "");
  EXPECT_EQ(u.state->text(), "DEBIT >CREDIT");

  // ZERO: -1200 typed with D is a credit of 1200; the totals tally the other way.
  press(f, Qt::Key_Down);
  in_dialog(f, [&](opform& d) {
    EXPECT_EQ(d.ui().side->text(), "");
    retype(d, "-1200");
    enter(d, "D");
  });
  EXPECT_EQ(obal("0003"), decimal(-1200));
  EXPECT_EQ(dc("0003"), "D");
  EXPECT_EQ(u.credit->text(), "1200.00");
  EXPECT_EQ(u.diff->text(), "-500.00");
  EXPECT_EQ(u.state->text(), "CREDIT >DEBIT");

  press(f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(table_of("actmst").count_visible(), 4u) << "the filter is gone";
}

}  // namespace
}  // namespace vemo::masters
