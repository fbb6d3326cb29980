// The monthly trading through its windows: the percentage box, the months, a
// month's account and its statement, the prints, and the road from the
// accounting main form with keys only.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "../../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/finals/final_names.h"
#include "ledger/finals/forms/tradmon.h"
#include "ledger/names.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/modal.h"
#include "ui_traddet.h"
#include "ui_tradmon.h"

namespace vemo::ledger::finals {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;

// Fixture that builds a company with one year, 2024-2025, and books small enough to check by hand,
// then drives the windows over them. The constructor makes the year, chooses it, replaces its
// accounts with four of its own, posts two vouchers each in April and May, and leaves the tables
// open for the form. The tests then either call the form's methods directly or press keys through
// the helpers below. A window that runs modally has to have its callback armed before the step
// that opens it.
class tradmon_forms_test : public startup::testing::forms_folder_test {
 protected:
  tradmon_forms_test() {
    register_startup();
    output::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    // choose_company is handed the table and no code, so the table has to stand on ALPHA's row
    // first.
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    data::modistru(*s, ctx.year.org_path);
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    // The print command copies the report to lpt1.out in the test's folder, so a test can read
    // exactly what a "D" printer would have been sent.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    auto& act = s->use("actmst");
    // The accounts that come with the new year go, so that only the four below can add to the
    // figures.
    for (act.go_top(); !act.eof(); act.skip()) act.delete_row();
    auto account = [&](const char* code, const char* name, const char* type, int obal) {
      act.append({{"am_code", code},
                  {"am_name", name},
                  {"am_type", type},
                  {"am_obal", decimal(obal)}});
    };
    account("0001", "CASH IN HAND", "1002", 0);
    account("0400", "OPENING STOCK", "1400", 10000);
    account("0500", "PURCHASES", "1500", 0);
    account("0600", "SALES", "1600", 0);
    // At 10 % April closes at 10,000 + 5,000 + 800 - 8,000 = 7,800, and May at 7,800 + 3,000 + 400
    // - 4,000 = 7,200. The tests below rest on these amounts.
    pair(date(2024, 4, 10), 1, "0500", "0001", 5000);
    pair(date(2024, 4, 12), 2, "0001", "0600", 8000);
    pair(date(2024, 5, 10), 3, "0500", "0001", 3000);
    pair(date(2024, 5, 12), 4, "0001", "0600", 4000);
    auto& b = s->use("bsheet");
    // The percentage is kept in the first row of bsheet, so a row has to be there before replace
    // can write to it.
    if (b.reccount() == 0) b.append_blank();
    b.go_top();
    b.replace("bgp", decimal(7));
    s->close_all();
    data::open_all(*s, {"vou_trn", "bsheet", "actmst"});
  }
  ~tradmon_forms_test() override {
    // The report folder and the layouts are set for the whole process, not for this fixture, so
    // they are cleared here or the next test would inherit them.
    base::set_report_folder({});
    platform::set_installed_layouts({});
    vemo::testing::delete_top_levels<platform::form>();
  }
  // Posts one balanced voucher: two rows with the same date, number and amount, the first debiting
  // dr and the second crediting cr.
  void pair(date d, int no, const char* dr, const char* cr, int amt) {
    auto& v = s->use("vou_trn");
    for (auto [code, side] : {std::pair{dr, "D"}, {cr, "C"}})
      v.append({{"vou_date", d},
                {"vou_type", "JV"},
                {"vou_no", no},
                {"vou_acode", code},
                {"vou_dc", side},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "T"},
                {"vou_desc", "ENTRY"}});
  }
  std::vector<data::names::account_period> statements;
  // Puts a recorder in place of the account statement, so a test can check the code and dates
  // asked for without a window coming up. The real form's name is removed first, and the call
  // belongs before the step that opens a statement.
  void record_statements() {
    prog.forms().remove(ledger::names::actdet);
    prog.forms().add_routine(ledger::names::actdet,
                             [this](platform::program&, QWidget*,
                                    const data::names::account_period& a) {
                               statements.push_back(a);
                             });
  }
  // Binary mode keeps carriage returns and form feeds as written. A file that does not exist reads
  // as an empty string.
  static std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Finds the widget a real key press would reach: the focus widget of the active window, or of
  // the modal one if none is active. The window itself stands in when nothing in it has the focus,
  // and the result is null when there is no window either.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // The target is looked up anew for each press, because the key before it may have moved the
  // focus or opened or closed a window.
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
  // Runs act once a modal window of type T is in front. The first modal widget reported may be
  // another one, such as the submenu still open below, so a timer looks every 10 ms and gives up
  // with a test failure after 30 seconds.
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
          // The timer is stopped before act runs, since act may press keys that process events,
          // and a further tick would run act a second time. It is freed with deleteLater because
          // this is its own slot.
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

TEST_F(tradmon_forms_test, the_percentage_is_shown_refused_at_zero_and_stored) {
  tradmon f(prog, program_sv);
  EXPECT_EQ(f.ui().bgp->text(), "7.00");
  EXPECT_TRUE(f.rows()->isHidden());
  EXPECT_EQ(s->select("fintmp").reccount(), 0u);
  EXPECT_EQ(s->select("montrad").reccount(), 0u);
  // Zero and an empty box are both refused: the message is logged, the method returns false and
  // the months stay hidden.
  for (const char* refused : {"0", ""}) {
    SCOPED_TRACE(refused);
    f.ui().bgp->setText(refused);
    EXPECT_FALSE(f.bgp_left(Qt::Key_Return));
    EXPECT_EQ(msg.log().back().text, "Enter G.P%");
    EXPECT_TRUE(f.rows()->isHidden());
  }
  EXPECT_TRUE(f.bgp_left(Qt::Key_Escape));  // left by Esc: neither checked nor used
  f.ui().bgp->setText("10");
  EXPECT_TRUE(f.bgp_left(Qt::Key_Return));
  EXPECT_FALSE(f.rows()->isHidden());
  // The accepted percentage is written back to bsheet in place of the 7 set by the fixture.
  auto& b = s->select("bsheet");
  b.go_top();
  EXPECT_EQ(b.get("bgp").number(), decimal(10));
  auto& m = s->select("fintmp");
  ASSERT_EQ(m.reccount(), 12u);
  m.go_top();
  EXPECT_EQ(base::rtrim(m.text("mnth")), "APRIL 2024");
  EXPECT_EQ(m.get("clsstk").number(), decimal(7800));  // 10,000 + 5,000 + 800 - 8,000
  m.skip();
  EXPECT_EQ(m.get("opstk").number(), decimal(7800));
  // Column 6 is the closing stock. The next lines try to move to column 2 of May's row and expect
  // to be sent back to 6.
  EXPECT_EQ(f.rows()->currentIndex().column(), 6);
  f.rows()->setCurrentIndex(f.rows()->model()->index(1, 2));
  EXPECT_EQ(f.rows()->currentIndex().column(), 6);  // only the closing stock takes the focus
}

TEST_F(tradmon_forms_test, a_month_opens_its_account_and_a_row_the_whole_years_statement) {
  record_statements();
  tradmon f(prog, program_sv);
  f.ui().bgp->setText("10");
  ASSERT_TRUE(f.bgp_left(Qt::Key_Return));
  bool seen = false;
  // Armed before enter(1), which returns only when the month's window has been closed, so the
  // callback has to close it. The flag proves that the callback ran at all.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* d = qobject_cast<traddet*>(w);
    ASSERT_NE(d, nullptr);
    seen = true;
    EXPECT_EQ(d->ui().heading->text(), "TRADING A/C FOR MONTH OF MAY 2024");
    EXPECT_EQ(d->ui().t_ass->text(), d->ui().t_lib->text());
    // The other side comes to the same sum: sales 4,000 and closing stock 7,200.
    EXPECT_EQ(d->ui().t_ass->text(), "11200.00");  // 7,800 + 3,000 + 400
    d->enter(0, 1);  // the opening stock: no code, nothing opens
    EXPECT_TRUE(statements.empty());
    d->enter(0, 3);  // BY SALES
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].code, "0600");
    // The statement covers the whole accounting year, although it was opened from May.
    EXPECT_EQ(statements[0].from, date(2024, 4, 1));
    EXPECT_EQ(statements[0].to, date(2025, 3, 31));
    d->print();
    d->close();
  });
  f.enter(1);
  EXPECT_TRUE(seen);
  const std::string printed = read_all(root / "lpt1.out");
  EXPECT_NE(printed.find("TRADING A/C FOR MONTH OF MAY 2024"), std::string::npos);
}

// With "D" as the printer the report goes out through the print command, even with no months
// worked out, and ends in a form feed.
TEST_F(tradmon_forms_test, print_before_a_percentage_has_the_heading_and_blank_totals) {
  tradmon f(prog, program_sv);
  f.print();
  const std::string printed = read_all(root / "lpt1.out");
  EXPECT_NE(printed.find("MONTH WISE TRADING A/C"), std::string::npos);
  EXPECT_EQ(printed.find("APRIL"), std::string::npos);
  EXPECT_NE(printed.find("|           TOTAL           |            |            |"),
            std::string::npos);
  EXPECT_EQ(printed.back(), '\f');
}

TEST_F(tradmon_forms_test, a_windows_printer_previews_the_layout_over_the_months) {
  // "L" takes the other road: a preview window built from the installed layout, with nothing
  // passed to the print command.
  ctx.year.org_ptr = "L";
  tradmon f(prog, program_sv);
  f.ui().bgp->setText("10");
  ASSERT_TRUE(f.bgp_left(Qt::Key_Return));
  QString title;
  vemo::testing::when_modal([&](QWidget* w) {
    title = w->windowTitle();
    w->close();
  });
  f.print();
  EXPECT_EQ(title, "Monthly Trading A/c");
  EXPECT_FALSE(fs::exists(root / "lpt1.out"));
}

TEST_F(tradmon_forms_test, the_forms_fit_the_screen) {
  tradmon f(prog, program_sv);
  f.ui().bgp->setText("10");
  // The percentage comes first because the month rows are hidden until then, and a hidden widget
  // takes no room in a Qt layout's size hint.
  ASSERT_TRUE(f.bgp_left(Qt::Key_Return));
  // A minimum size may be larger than the hint, so the larger of the two is measured in each
  // direction.
  const QSize size = f.sizeHint().expandedTo(f.minimumSize());
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 728);
  bool seen = false;
  vemo::testing::when_modal([&](QWidget* w) {
    const QSize d = w->sizeHint().expandedTo(w->minimumSize());
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 728);
    seen = true;
    w->close();
  });
  f.enter(1);
  EXPECT_TRUE(seen);
}

// Goes through main form, submenu, months, month's account and statement by keys alone. Each
// callback is armed just before the key that brings up its window, so they nest, and Esc closes
// the windows from the innermost outwards. The flags are checked at the end, where a step that
// never ran shows as false.
TEST_F(tradmon_forms_test, the_road_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool months = false, may = false, statement = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    when_up<tradmon>([&](tradmon& f) {
      EXPECT_EQ(focused(), "bgp");
      // Selects the 7.00 already in the box, so that the typed 10 replaces it instead of being
      // added to it.
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
      type("10");
      key(Qt::Key_Return);
      months = !f.rows()->isHidden() && s->select("fintmp").reccount() == 12;
      EXPECT_EQ(QApplication::focusWidget(), f.rows());
      key(Qt::Key_Down);  // May's closing stock
      when_up<traddet>([&](traddet& d) {
        may = d.ui().heading->text() == "TRADING A/C FOR MONTH OF MAY 2024";
        key(Qt::Key_Right);  // to "BY SALES"
        EXPECT_EQ(d.rows()->currentIndex().column(), 3);
        // The real statement form opens here, not the recorder, so the account is read from the
        // shared context.
        when_up<ledger::books::actdet>([&](ledger::books::actdet&) {
          statement = ctx.doc.actcd == "0600";
          key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_D);  // "MONTHLY TRADING"
    QTest::qWait(1);
    // The submenu needs to be active again, or the last Esc would have no sure target and the main
    // form's Alt+F would not come back.
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_F);
  EXPECT_TRUE(months);
  EXPECT_TRUE(may);
  EXPECT_TRUE(statement);
}

}  // namespace
}  // namespace vemo::ledger::finals
