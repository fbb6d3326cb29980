// The purchase register from the accounting main form, keys only: Alt+R, Alt+P
// ("PURCHASE BOOK"), "Screen": the register in showdet; Enter on a bill opens
// its purchase. And the options' date refusals.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "ledger/books/forms/reg_options.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "output/names.h"
#include "startup/accounting/forms/main.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/modal.h"
#include "ui_reg_options.h"
#include "vat/forms/register.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;

// The constructor runs in a fixed order: it makes a company and year, chooses both into ctx, then
// seeds the year's tables with one purchase bill, number 7, for the tests to find.
class registers_road : public startup::testing::forms_folder_test {
 protected:
  registers_road() {
    register_startup();
    output::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    vat::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    // An empty string is what counts as success here; the year it makes is chosen a few lines
    // below.
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    // choose_company is handed the area itself, so the record the area stands on matters.
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    data::modistru(*s, ctx.year.org_path);
    ctx.company.org_prn = "PRN";
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    // Rows already in actmst are deleted first, so the three accounts added below are the live
    // ones.
    for (act.go_top(); !act.eof(); act.skip()) act.delete_row();
    auto account = [&](const char* code, const char* name, const char* type) {
      act.append({{"am_code", code}, {"am_name", name}, {"am_type", type}, {"am_town", "AGRA"}});
    };
    account("0001", "CASH IN HAND", "1002");
    account("0100", "RAM TRADERS", "0602");
    account("0500", "PURCHASE 4%", "1500");
    s->use("vatsetup").append(
        {{"type", "Purc"}, {"group_code", "PST"}, {"ac_code", "0500"}, {"vat_rate", decimal(4)}});
    auto& v = s->use("vou_trn");
    // One voucher, two legs: 1000 debited to 0500, the account vatsetup ties to Purc, and 1000
    // credited to the party 0100. Both legs share the date, type and number, so they balance.
    for (auto [code, dc] : {std::pair{"0500", "D"}, {"0100", "C"}})
      v.append({{"vou_date", date(2024, 6, 1)},
                {"vou_type", "PV"},
                {"vou_no", 7},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(1000)},
                {"vou_tct", "T"},
                {"vou_desc", "B-77"}});
    s->close_all();
  }
  ~registers_road() override {
    // The folder is set through a free function and not on the fixture, so it is reset here or it
    // would outlast the test.
    base::set_report_folder({});
    vemo::testing::delete_top_levels<platform::form>();
  }
  // The window is looked up afresh for every key, because menus, options and register open and
  // close between presses. A window with no focused child takes the key itself.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
};

TEST_F(registers_road, the_dates_are_refused_as_the_options_say) {
  ledger::books::reg_options f(prog, ledger::books::reg_options::kind::sale);
  EXPECT_EQ(f.windowTitle(), "Sale Register");
  EXPECT_EQ(f.ui().to->text().toStdString(), ctx.year.org_tdt.dmy());  // not 31 March
  EXPECT_TRUE(f.ui().both->isChecked());
  EXPECT_TRUE(f.ui().vat->isChecked());
  EXPECT_EQ(f.ui().vat->text(), "VAT-SALE");
  struct date_case {
    const char *from, *to, *message;
  };
  // Each bad date sits just past a limit: 01/04/2025 is one day after the year's end, and in the
  // last row both dates are within the year but the end is one day before the start.
  for (const date_case& c : std::vector<date_case>{
           {"", "31/03/2025", "Enter Starting Date"},
           {"01/03/2024", "31/03/2025", "Date is Out of Financial Year"},
           {"01/04/2024", "", "Enter Ending Date"},
           {"01/04/2024", "01/04/2025", "Date is Out of Financial Year"},
           {"01/05/2024", "30/04/2024", "Ending Date Must be Greater then or equal to Starting Date"}}) {
    SCOPED_TRACE(c.message);
    f.ui().from->setText(c.from);
    f.ui().to->setText(c.to);
    // The answer is queued before the boxes are left, since the refusal asks for it during the
    // call.
    msg.answer(runtime::choice::ok);
    // The && stops at the first refusal: the first two rows fail in from_left, while the other
    // three need it to pass so that to_left gives the message.
    EXPECT_FALSE(f.from_left() && f.to_left());
    EXPECT_EQ(msg.log().back().text, c.message);
  }
}

TEST_F(registers_road, the_purchase_book_from_the_main_form_with_keys) {
  int opened = 0;
  // This routine opens no window, so focus stays in the register. It counts a call when vou_trn
  // stands on voucher 7, which proves that the right record was selected.
  prog.forms().add_routine(output::names::editpur, [&](platform::program&, QWidget*) {
    auto& v = s->select("vou_trn");
    if (v.number("vou_no") == decimal(7)) ++opened;
  });
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool shown = false;
  // The handler is set before Alt+R because the menu is modal: the key press returns after the
  // menu has closed.
  vemo::testing::when_modal([&](QWidget* menu) {
    alt(Qt::Key_P);  // "PURCHASE BOOK"
    auto* f = vemo::testing::top_level<ledger::books::reg_options>();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(f->windowTitle(), "Purchase Register");
    vemo::testing::when_modal([&](QWidget* w) {
      ASSERT_NE(qobject_cast<output::showdet*>(w), nullptr);
      auto& cb = s->select("cb");
      // bill becomes the zero-based position of the first record with vno 7, which is also the
      // number of Down presses from the top: a bill in the third record gives 2.
      int bill = -1, row = 0;
      for (cb.go_top(); !cb.eof(); cb.skip(), ++row)
        if (bill < 0 && cb.number("vno") == decimal(7)) bill = row;
      // This fails for -1, bill not found, and also for 0, where no Down press would be made and
      // moving through the grid would go untested.
      ASSERT_GT(bill, 0);
      shown = true;
      for (int i = 0; i < bill; ++i) key(Qt::Key_Down);
      key(Qt::Key_Return);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_S);  // "Screen"
    // The options are closed and the menu activated first, because key() sends Escape to the
    // active window.
    f->close();
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_R);
  // An ASSERT inside a handler leaves just that handler, so these two checks also catch a road
  // that ended early or never began.
  EXPECT_TRUE(shown);
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace vemo::vat
