// The statement of account on the road, keys only, in the program's windows:
// from the accounting main form to the statement, an account from the pick
// list, a journal line's voucher and back on the same row, the PDF, and the
// next year's ledger of the account.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "common/forms/search1.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "entry/forms/register.h"
#include "entry/forms/voucher.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/forms/mulyear.h"
#include "ledger/books/forms/sumbal.h"
#include "output/forms/leaser.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_act_stat.h"
#include "ui_mulyear.h"
#include "ui_sumbal.h"

namespace vemo::entry {
namespace {

using base::date;
using base::decimal;
using ledger::books::act_stat;
using ledger::books::mulyear;

// Two years of one company, each holding a single journal of 700 between 0100 and 0300, so every
// total of 700.00 can be traced to one voucher. The helpers send each key to whatever holds the
// focus at that moment, as a user's keyboard would, and let the tests cross nested modal windows.
class statement_road : public startup::testing::forms_folder_test {
 protected:
  statement_road() {
    register_startup();
    output::register_names(prog, program_sv);
    common::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    entry::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    // An empty text means the year was made; any other text would show in the failure.
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
    ctx.year.org_ptr = "L";
    auto& act = s->use("actmst");
    act.append({{"am_code", "0001"}, {"am_name", "CASH IN HAND"}, {"am_type", "1002"}});
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"}});
    act.append({{"am_code", "0300"}, {"am_name", "SALES"}, {"am_type", "0301"}});
    journal(s->use("vou_trn"), date(2024, 5, 2), "GOODS SOLD");
    s->close_all();
    // The second year is made once the first holds its accounts and its journal.
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2025-2026", msg), "");
    // Opened by its path and under a name of its own, so the next year's table is not taken for
    // the vou_trn of the chosen year.
    journal(s->use("ALPHA/2025/vou_trn", "next_trn"), date(2025, 6, 1), "NEXT YEAR SALE");
    s->close_all();
    data::open_all(*s, {"actmst", "vou_trn", "vou_mst"});
    // The drive root sends the program's drive paths into the test's folder; the PDF is looked for
    // there later.
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  // The drive root and the layouts folder are set through free functions, not held by the fixture,
  // so they are emptied here and the next test does not inherit them.
  ~statement_road() override {
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  // Writes both legs of voucher JV 1, a debit on 0100 and a credit on 0300 for the same 700,
  // straight into the table without the posting code.
  static void journal(table::area& v, date d, const char* desc) {
    for (auto [code, side] : {std::pair{"0100", "D"}, {"0300", "C"}})
      v.append({{"vou_date", d},
                {"vou_type", "JV"},
                {"vou_no", 1},
                {"vou_acode", code},
                {"vou_dc", side},
                {"vou_amt", decimal(700)},
                {"vou_tct", "T"},
                {"vou_desc", desc}});
  }

  // Looks for the active window, then the active modal one, and takes the widget with the focus
  // inside it, or the window itself when nothing inside has the focus. Null when there is no
  // window and no focus, which focused() turns into an empty name.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // The target is looked up for each press, since the key before may have moved the focus or
  // changed the window. A key that opens a modal window returns only after that window has closed,
  // so its callback must be set before the press.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  static void type(const char* text) {
    for (const char* p = text; *p; ++p) {
      QTest::keyClick(keyboard(), *p);
      QCoreApplication::processEvents();
    }
  }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  // Gives up after 40 tabs, so a missing name fails instead of looping forever. The fatal check
  // leaves only this helper; the caller goes on.
  static void tab_to(const std::string& name) {
    for (int i = 0; i < 40 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
  // Runs `act` once the modal window on top is a T.
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    // The first modal window to appear need not be the T awaited, so a timer looks every 10 ms at
    // the window on top and reports a failure after 30 seconds. The timer belongs to the
    // application because this callback returns before the search ends.
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
          // Stopped before `act` runs: `act` may run event loops of its own, in which a live timer
          // would fire again. deleteLater rather than delete, as the timer's own callback is still
          // executing.
          poll->stop();
          poll->deleteLater();
          act(*t);
        } else if (waited.elapsed() > 30000) {
          poll->stop();
          poll->deleteLater();
          ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up";
        }
      });
      poll->start(10);
    });
  }
};

// The callbacks are nested as the windows are, each set before the key that opens its window. The
// flags show that the callbacks really ran, since a window that never came would otherwise skip
// its checks silently.
TEST_F(statement_road, from_the_main_form_to_the_statement_and_the_next_year) {
  startup::main m(prog, sv);
  m.resize(1366, 768);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool stated = false, voucher_seen = false, pdf_seen = false, next_seen = false;

  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    when_up<act_stat>([&](act_stat& f) {
      stated = true;
      EXPECT_FALSE(f.ui().btnview->isEnabled());
      when_up<common::actlst>([&](common::actlst&) {
        type("RAM");
        key(Qt::Key_Return);
      });
      // Opens the account list; the callback above types RAM and takes RAM TRADERS, 0100, before
      // this call returns.
      alt(Qt::Key_A);
      ASSERT_EQ(base::rtrim(f.account()), "0100");
      EXPECT_EQ(f.totals().tot_dr.str(2), "700.00");
      ASSERT_EQ(focused(), "lines") << "the cursor in the grid";
      ASSERT_EQ(f.lines().currentIndex().row(), 0);
      EXPECT_FALSE(f.ui().det1->text().isEmpty());
      // The journal line's voucher in voucher entry; leaving it ("Exit") builds
      // the statement again.
      when_up<voucher>([&](voucher& v) {
        voucher_seen = v.isVisible();
        alt(Qt::Key_E);
      });
      key(Qt::Key_Return);
      EXPECT_TRUE(voucher_seen);
      // The statement was built again after the voucher closed, so the row and the total are
      // checked a second time.
      EXPECT_EQ(f.lines().currentIndex().row(), 0);
      EXPECT_EQ(f.totals().tot_dr.str(2), "700.00");
      // The PDF, written and shown.
      vemo::testing::when_modal([&](QWidget* preview) {
        // The window on top must be another one than the statement itself.
        pdf_seen = preview != &f;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_F);
      EXPECT_TRUE(pdf_seen);
      const std::string text = vemo::testing::pdf_text(base::to_host("\\xlsfile\\actstate.pdf"));
      EXPECT_NE(text.find("TO GOODS SOLD"), std::string::npos) << text;
      EXPECT_NE(text.find("700.00"), std::string::npos) << text;
      // The next year's ledger of the account; Esc comes back.
      when_up<mulyear>([&](mulyear& y) {
        next_seen = true;
        EXPECT_EQ(y.ui().year->text(), "2025-2026");
        // 700.00 here is the journal of 2025-2026, not the one the statement showed.
        EXPECT_EQ(y.ui().totdr->text(), "700.00");
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_N);
      EXPECT_TRUE(next_seen);
      QTest::qWait(1);
      // keyboard() goes by the active window, so the statement is made active again before Esc is
      // meant for it.
      f.activateWindow();
      key(Qt::Key_Escape);
    });
    // Runs before the body of the callback above, which waits for the statement this Enter opens.
    tab_to("b_act_stat");
    key(Qt::Key_Return);
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  // Opens the submenu; the whole walk takes place inside this one call, and the flags are read
  // after it.
  alt(Qt::Key_R);
  EXPECT_TRUE(stated);
  // The next year's table must not stay open in the session once its ledger has closed.
  EXPECT_EQ(s->find("yr_vou_trn"), nullptr);
}

TEST_F(statement_road, from_the_main_form_to_the_summary_balance_and_its_print_choice) {
  {
    s->close_all();
    auto& act = data::open(*s, "actmst");
    // The order must be set before the seek, which looks the code up in it.
    data::set_order(act, "act_code");
    ASSERT_TRUE(act.seek(table::value("0100")));
    // Only 0100 gets agent A1, so the summary for that agent has exactly one line, with the 700.00
    // of its journal.
    act.replace("am_agcode", table::value("A1"));
    act.replace("am_type", table::value("1004"));
    data::open(*s, "agtmst").append({{"agt_code", "A1"}, {"agt_name", "MOHAN AGENT"}});
  }
  startup::main m(prog, sv);
  m.resize(1366, 768);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool shown = false, chosen = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    when_up<ledger::books::sumbal_form>([&](ledger::books::sumbal_form& f) {
      shown = true;
      // The dates proposed; the agent from the list.
      when_up<common::search1>([&](common::search1&) { key(Qt::Key_Return); });
      // Enter on the proposed dates leads to the agent list, where the callback takes the only
      // agent.
      key(Qt::Key_Return);
      EXPECT_EQ(f.ui().agtnm->text(), "MOHAN AGENT");
      alt(Qt::Key_S);
      EXPECT_EQ(f.lines().model()->rowCount(), 1);
      EXPECT_EQ(f.ui().tottrand->text(), "700.00");
      when_up<output::print_choice>([&](output::print_choice&) {
        chosen = true;
        key(Qt::Key_Escape);
      });
      // Opens the print choice, which is left by Esc, so nothing is printed.
      alt(Qt::Key_D);
      QTest::qWait(1);
      f.activateWindow();
      key(Qt::Key_Escape);
    });
    tab_to("b_sumbal");
    key(Qt::Key_Return);
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_R);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(chosen);
}

}  // namespace
}  // namespace vemo::entry
