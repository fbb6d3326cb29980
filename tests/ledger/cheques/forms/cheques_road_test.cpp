// The road with keys only from the quick menu's "Cheque Printing": a bank set up,
// a cheque issued and posted, printed, and the register of its bank previewed.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../../startup/forms/billing_fixture.h"
#include "base/text.h"
#include "entry/forms/register.h"
#include "ledger/cheques/forms/cheques.h"
#include "ledger/receipts/forms/register.h"
#include "output/forms/register.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/menu.h"
#include "support/modal.h"
#include "ui_chqiss.h"
#include "ui_chqlist.h"
#include "ui_chqprn.h"
#include "ui_chqsetup.h"
#include "ui_menu.h"

namespace vemo::ledger::cheques {
namespace {

using base::decimal;

// Books with a cash, a bank and a party account, and the key helpers of the road. The helpers send
// keys to whatever has the focus, so a test must press them in the order in which the windows move
// from field to field.
class cheques_road : public startup::testing::billing_test {
 protected:
  cheques_road() {
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    s->close_all();
    auto& act = s->use("actmst");
    act.append({{"am_code", "0001"}, {"am_name", "CASH"}, {"am_type", "0101"}});
    act.append({{"am_code", "0010"}, {"am_name", "SBI CURRENT A/C"}, {"am_type", "1003"}});
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"},
                {"am_town", "PUNE"}});
    // Closed again once the accounts are in, so the windows under test start with no area left
    // open by the fixture.
    s->close_all();
    ctx.company.org_cc = "0001";
    // The same day is typed further down as the last date of the register.
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.org_data = "Y";
    receipts::register_names(prog, program_sv);
    entry::register_names(prog, program_sv);
    register_names(prog, program_sv);
    output::register_names(prog, program_sv);
  }
  ~cheques_road() override { platform::set_installed_layouts({}); }
  // A modal window's own focus widget comes first, then the application's, and the modal window
  // itself when neither exists.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* f = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
    QTest::keyClick(f ? f : top, k.key(), k.keyboardModifiers());
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // Return ends the field, which sets off its check and moves on to the next; text that must stay
  // in its field is sent with keyClicks instead.
  static void type(const QString& t) {
    QTest::keyClicks(QApplication::focusWidget(), t);
    key(Qt::Key_Return);
  }
  // Gives up after 100 tabs, so a widget that cannot take the focus gives false and not an endless
  // loop.
  static bool tab_to(QWidget* b) {
    for (int k = 0; k < 100 && QApplication::focusWidget() != b; ++k) key(Qt::Key_Tab);
    return QApplication::focusWidget() == b;
  }
  // Must be called before the key that opens the preview. The handler keeps a copy of the pointer,
  // so the flag has to outlive the modal window.
  static void expect_preview(bool* seen) {
    vemo::testing::when_modal([=](QWidget* w) {
      EXPECT_EQ(w->windowTitle().toStdString(), "Vemo+ Report Preview");
      *seen = true;
      w->close();
    });
  }
};

TEST_F(cheques_road, setup_issue_print_and_register_from_the_quick_menu) {
  startup::menu m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(m.ui().chqprn->isEnabled());
  // A failed ASSERT inside a handler leaves only that lambda and the test runs on. Each flag is
  // therefore set late in its stage and checked at the end, which also shows a window that never
  // opened.
  bool set_up = false, issued = false, printed = false, listed = false;
  // Handlers are set before the key that opens their window, since that key press comes back only
  // when the window has closed. The nesting below follows the windows: launcher, then setup or
  // issue, then register, then its bank list.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* l = qobject_cast<chqprn*>(w);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(l));
    vemo::testing::when_modal([&](QWidget* sw) {
      auto* f = qobject_cast<chqsetup*>(sw);
      ASSERT_NE(f, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(f));
      alt(Qt::Key_A);
      // The code alone brings the bank's name, and the account code below brings the account's
      // name from actmst.
      type("SBI");
      EXPECT_EQ(f->ui().bname->text(), "STATE BANK OF INDIA");
      type("0010");
      EXPECT_EQ(f->ui().acname->text(), "SBI CURRENT A/C");
      type("30112233445");
      type("Y");
      type("R SHAH");
      type("Y");
      alt(Qt::Key_S);
      EXPECT_EQ(f->state(), mode::viewing);
      set_up = true;
      alt(Qt::Key_X);
    });
    alt(Qt::Key_S);  // "Cheque Setup" by its key
    ASSERT_TRUE(QTest::qWaitForWindowActive(l));
    vemo::testing::when_modal([&](QWidget* iw) {
      auto* f = qobject_cast<chqiss*>(iw);
      ASSERT_NE(f, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(f));
      alt(Qt::Key_A);
      type("SBI");
      // No cheque of this bank exists yet, so the proposed number is 1.
      EXPECT_EQ(f->ui().chqno->text(), "1");
      key(Qt::Key_Return);  // the date
      key(Qt::Key_Return);  // the proposed number
      type("0100");
      EXPECT_EQ(f->ui().pdesc->text(), "RAM TRADERS");
      // The name proposed, the amount is next, and it takes only a number.
      EXPECT_EQ(QApplication::focusWidget(), f->ui().amount);
      // The x is refused as it is typed and the other keys stay, which leaves 500.50.
      type("5x00.50");
      EXPECT_EQ(f->ui().amount->text(), "500.50");
      key(Qt::Key_Return);
      // No Return here: Alt+S has to save while the narration still has the focus.
      QTest::keyClicks(QApplication::focusWidget(), "RENT");
      alt(Qt::Key_S);
      ASSERT_EQ(f->state(), mode::viewing);
      issued = true;
      // Set before Alt+T, which prints the cheque just saved.
      expect_preview(&printed);
      alt(Qt::Key_T);
      vemo::testing::when_modal([&](QWidget* rw) {
        auto* r = qobject_cast<chqlist*>(rw);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(r));
        vemo::testing::when_modal([&](QWidget* pick) {
          auto* c = qobject_cast<platform::choice_list*>(pick);
          ASSERT_NE(c, nullptr);
          // Takes the row the list opens on, which must be the State Bank, the only bank set up.
          key(Qt::Key_Return);
        });
        ASSERT_TRUE(tab_to(r->ui().select));
        key(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitForWindowActive(r));
        EXPECT_EQ(r->ui().bank->text(), "STATE BANK OF INDIA");
        // Selected first so that the typed date replaces what the field holds.
        r->ui().from->selectAll();
        type("01/04/2024");
        r->ui().to->selectAll();
        type("31/03/2025");
        expect_preview(&listed);
        alt(Qt::Key_P);
        table::area* t = s->find("chqlist");
        ASSERT_NE(t, nullptr);
        // Only the first cheque has been issued by now; the second follows after the register is
        // closed.
        EXPECT_EQ(t->reccount(), 1u);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_L);
      // A second cheque, then Find brings the first back.
      f->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(f));
      alt(Qt::Key_A);
      type("SBI");
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      type("0100");
      type("100");
      key(Qt::Key_Return);
      alt(Qt::Key_S);
      ASSERT_EQ(f->state(), mode::viewing);
      // The proposal goes on from the bank's last cheque, from 1 to 2.
      EXPECT_EQ(f->ui().chqno->text(), "2");
      bool found = false;
      vemo::testing::when_modal([&](QWidget* fw) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(fw));
        EXPECT_EQ(fw->windowTitle(), "Find By Cheque No.");
        auto* number = fw->findChild<QLineEdit*>();
        ASSERT_NE(number, nullptr);
        // The typed 1 must replace any number already there, or another cheque would be looked
        // for.
        number->selectAll();
        QTest::keyClicks(number, "1");
        QTest::keyClick(number, Qt::Key_Return);
        found = true;
      });
      ASSERT_TRUE(f->ui().find->isEnabled());
      ASSERT_TRUE(tab_to(f->ui().find));
      key(Qt::Key_Space);
      EXPECT_TRUE(found);
      // The window showed cheque 2 before, so number and amount both have to change back.
      EXPECT_EQ(f->ui().chqno->text(), "1");
      EXPECT_EQ(f->ui().amount->text(), "500.50");
      alt(Qt::Key_X);
    });
    alt(Qt::Key_I);  // "Cheque Issue" by its key
    // Reached once the issue window has closed; it closes the launcher and lets the menu's key
    // press return.
    key(Qt::Key_Escape);
  });
  ASSERT_TRUE(tab_to(m.ui().chqprn));
  key(Qt::Key_Return);
  EXPECT_TRUE(set_up);
  EXPECT_TRUE(issued);
  EXPECT_TRUE(printed);
  EXPECT_TRUE(listed);
  s->close_all();
  std::vector<std::string> legs;
  s->use("vou_trn").scan([&](table::area& a) {
    legs.push_back(a.text("vou_type") + "|" + a.text("vou_acode") + "|" + a.text("vou_dc") + "|" +
                   a.number("vou_amt").str(2) + "|" + a.text("vou_sptag"));
  });
  // Each cheque posts two legs of equal amount, a debit of the payee 0100 and a credit of 0010,
  // the account given in the bank setup. Both carry the tag CQ, and the cheques stand in the order
  // of issue.
  EXPECT_EQ(legs, (std::vector<std::string>{"JV|0100|D|500.50|CQ", "JV|0010|C|500.50|CQ",
                                            "JV|0100|D|100.00|CQ", "JV|0010|C|100.00|CQ"}));
}

}  // namespace
}  // namespace vemo::ledger::cheques
