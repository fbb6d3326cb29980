// The ledger book and the month-wise balances through their windows, keys only:
// from the accounting main form and from the quick menu.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <regex>
#include <zip.h>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "ledger/books/forms/act_mon.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/books/forms/ledger.h"
#include "ledger/books/names.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/sheet_cells.h"
#include "ui_ledger.h"

namespace vemo::ledger::books {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;

using vemo::testing::sheet_cells;

// Fixture for the ledger windows. The constructor makes a company, a financial year, three
// accounts and two journals in the session's tables, and registers two routines that note what
// they were asked in chooser_opened_on and opened instead of showing a window. The static helpers
// find the control that has the focus and send keys to it, and when_up and active wait until the
// window a key has opened is ready for the next one.
class ledger_books_test : public startup::testing::forms_folder_test {
 protected:
  ledger_books_test() {
    register_startup();
    output::register_names(prog, program_sv);
    common::register_names(prog, program_sv);
    vemo::ledger::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    // The chooser of masters (a higher library) gives the debtors.
    prog.forms().add_routine(names::nature, [this](platform::program&, QWidget*,
                                                   const std::string& start) {
      // The start code is kept so a test can check it, and the answer is fixed at nature 1004. Of
      // the three accounts below just RAM TRADERS has that type, which is why both tests expect a
      // single account.
      chooser_opened_on.push_back(start);
      return std::optional<names::nature_choice>(names::nature_choice{"1004", "Sundry Debtors"});
    });
    // The voucher key is noted and the routine returns at once, so Return on a viewer line leaves
    // no further window to close.
    prog.forms().add_routine(
        names::voucher,
        [this](platform::program&, QWidget*, const names::voucher_key& k) { opened.push_back(k); });
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    // choose_company is handed the table, not a code, so the table must stand on the ALPHA record
    // first.
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    // The print command is a plain copy into the test's own folder, which lets a test compare the
    // printed bytes with the report file.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    act.append({{"am_code", "0001"}, {"am_name", "CASH IN HAND"}, {"am_type", "1002"}});
    act.append({{"am_code", "0100"},
                {"am_name", "RAM TRADERS"},
                {"am_type", "1004"},
                {"am_obal", decimal(250)}});
    act.append({{"am_code", "0200"}, {"am_name", "SALES"}, {"am_type", "1600"}});
    // RAM TRADERS opens at 250, is debited 1200 in May and credited 700 in June. 250 + 1200 - 700
    // = 750 is the closing balance both tests look for.
    pair(date(2024, 5, 7), 1, "0100", "0200", 1200, "GOODS SOLD");
    pair(date(2024, 6, 9), 2, "0001", "0100", 700, "CASH RECEIVED");
    s->close_all();
  }
  // The report folder is set through a free function and outlives the fixture, so it is emptied
  // here before another test runs.
  ~ledger_books_test() override { base::set_report_folder({}); }

  // Appends both legs of one journal with the same date, number and amount, the debit first, so
  // debits and credits stay equal.
  void pair(date d, int no, const char* dr, const char* cr, int amt, const char* desc) {
    auto& v = s->use("vou_trn");
    for (auto [code, side] : {std::pair{dr, "D"}, std::pair{cr, "C"}})
      v.append({{"vou_date", d},
                {"vou_type", "JV"},
                {"vou_no", no},
                {"vou_acode", code},
                {"vou_dc", side},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "T"},
                {"vou_desc", desc}});
  }
  std::vector<std::string> chooser_opened_on;
  std::vector<names::voucher_key> opened;

  // The active window comes before the active modal one, so a modeless form can receive keys too.
  // Without a focused child the window itself is returned, and the result is null when no window
  // is active and nothing has the focus.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // Pending events are run after the click, so a focus change or a window posted by the key is in
  // place before the next key. When the key opens a modal window, this returns after that window
  // has closed, so its handler must be registered beforehand.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  // Runs act on a modal window of type T, even if some other modal window comes up first.
  // when_modal gives the start, then a timer looks at the active modal widget every 10 ms and
  // reports a failure after 30 seconds.
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
          // The timer is stopped before act runs, because act sends keys that process events, and
          // a live timer would fire again and start act a second time.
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
  // Null means that no such window exists or that it did not become active, so one null check by
  // the caller covers both.
  template <class T>
  static T* active() {
    auto* f = vemo::testing::top_level<T>();
    if (!f) return nullptr;
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f)) return nullptr;
    return f;
  }
};

TEST_F(ledger_books_test, the_ledger_road_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.resize(1366, 768);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  const fs::path book = base::report_folder() / "LEDGER.PRN";
  // An ASSERT inside a handler leaves just the handler, and a handler may never be called at all.
  // The flag is checked outside to catch both cases.
  bool viewed = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    // The ledger form is modeless, so this key returns with the form open and the handler goes on
    // driving it while the submenu is still up.
    alt(Qt::Key_L);  // "LEDGER", modeless
    ledger* f = active<ledger>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(focused(), "complete");
    EXPECT_FALSE(f->ui().screen->isEnabled());
    alt(Qt::Key_G);  // "GROUP": the nature chooser on 0200
    EXPECT_EQ(chooser_opened_on, std::vector<std::string>{"0200"});
    EXPECT_FALSE(f->ui().complete->isEnabled());
    EXPECT_EQ(focused(), "fdt");
    key(Qt::Key_Return);  // the year's dates as shown
    key(Qt::Key_Return);
    // Registered before Alt+S, since that key does not return until the viewer has been closed by
    // the Escape at the end of this handler.
    when_up<output::showdet>([&](output::showdet& v) {
      int entry = -1;
      for (int r = 0; r < v.rows()->row_total(); ++r)
        if (v.rows()->text(r, v.rows()->column(0).field).contains("TO GOODS SOLD")) entry = r;
      ASSERT_GE(entry, 0);
      // The row count bounds the loop, so a highlight that does not move ends in the failed check
      // below and not in an endless loop.
      for (int r = 0; r < v.rows()->row_total() && v.lines()->currentIndex().row() < entry; ++r)
        key(Qt::Key_Down);
      ASSERT_EQ(v.lines()->currentIndex().row(), entry);
      key(Qt::Key_Return);  // the entry's voucher
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].number, 1);
      EXPECT_EQ(opened[0].day, date(2024, 5, 7));
      EXPECT_EQ(opened[0].type, "JV");
      EXPECT_EQ(v.lines()->currentIndex().row(), entry);  // back on the same line
      viewed = true;
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_S);  // "SCREEN"
    EXPECT_TRUE(viewed);
    ASSERT_EQ(f->last().index.size(), 1u);
    // 250 opening + 1200 debit - 700 credit = 750.
    EXPECT_EQ(f->last().index[0].a_bal, decimal(750));
    // "PRINT" with org_ptr "D": the file unchanged to the raw print command.
    alt(Qt::Key_P);
    const std::string printed = vemo::testing::file_bytes(root / "lpt1.out");
    EXPECT_EQ(printed, vemo::testing::file_bytes(book));
    EXPECT_NE(printed.find("\x1bG\x0e"), std::string::npos);
    // The voucher number right-aligned in six places, then type and date as yyyymmdd: number 1,
    // JV, 7 May 2024.
    EXPECT_NE(printed.find("     1JV20240507"), std::string::npos);
    key(Qt::Key_Escape);  // the ledger form
    // One turn of the event loop lets the closed ledger form go before the submenu is made active
    // for its own Escape.
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_R);
  EXPECT_TRUE(viewed);
  m.hide();
}

TEST_F(ledger_books_test, the_month_wise_road_from_the_quick_menu_with_keys) {
  ctx.user.org_rep = "Y";
  // The layout folder is a global setting, emptied again after the menu has closed.
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  data::open_all(*s, {"actmst", "vou_trn"});
  QWidget host;
  host.resize(1366, 768);
  host.show();
  bool statement = false, listed = false;
  vemo::testing::when_modal([&](QWidget* quick) {
    auto* b = quick->findChild<QPushButton*>("act_mon");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    b->setFocus();
    // The handlers are nested like the windows: quick menu, month-wise form, then statement or
    // preview. Each is set before the key that opens its window, and each closes its own window so
    // the key below it can return.
    when_up<act_mon>([&](act_mon& f) {
      alt(Qt::Key_S);  // "Select Nature A/c"
      EXPECT_EQ(f.nature(), "1004");
      ASSERT_EQ(f.grid().rows()->row_total(), 1);
      EXPECT_EQ(focused(), "months");
      EXPECT_EQ(f.grid().currentIndex().column(), 1);  // "A/c Head"
      // From column 1 three steps right lead to column 4, the May column, and the header text
      // confirms it.
      for (int i = 0; i < 3; ++i) key(Qt::Key_Right);  // "Op.Bal", "Apr", "May"
      EXPECT_EQ(f.grid().model()->headerData(f.grid().currentIndex().column(), Qt::Horizontal,
                                             Qt::DisplayRole),
                "May");
      EXPECT_EQ(f.grid().rows()->text(0, "may"), "1,200.00");
      // Return on the May cell must narrow the document dates to that month, 1 to 31 May, though
      // the whole year was in force.
      when_up<actdet>([&](actdet&) {
        EXPECT_EQ(ctx.doc.fdt, date(2024, 5, 1));
        EXPECT_EQ(ctx.doc.tdt, date(2024, 5, 31));
        statement = true;
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);
      alt(Qt::Key_E);  // "EXCEL"
      const auto cells = sheet_cells(base::to_host("\\xlsfile\\Mnthbal.xlsx"));
      // SRN, CODE, ACTNAME, TOWN, OP_BAL, APR .. MAR, TOTAL
      EXPECT_EQ(cells.at("A1"), "SRN");
      EXPECT_EQ(cells.at("A2"), "1");
      EXPECT_EQ(cells.at("B2"), "0100");
      EXPECT_EQ(base::rtrim(cells.at("C2")), "RAM TRADERS");
      EXPECT_EQ(cells.at("E2"), "250");
      EXPECT_EQ(cells.at("G2"), "1200");
      // Credits are exported as negative amounts: June has just the 700 received, so it reads
      // -700. With E2 and G2 this adds up to 250 + 1200 - 700 = 750 in the total column R.
      EXPECT_EQ(cells.at("H2"), "-700");
      EXPECT_EQ(cells.at("Q2"), "0");
      EXPECT_EQ(cells.at("R2"), "750");
      // "PDF": the layout act_mon written and previewed.
      bool previewed = false;
      vemo::testing::when_modal([&](QWidget* preview) {
        previewed = true;
        preview->close();
      });
      alt(Qt::Key_D);
      EXPECT_TRUE(previewed);
      // A PDF file starts with the four characters %PDF, so this tells a real document from an
      // empty or missing one.
      EXPECT_EQ(vemo::testing::file_bytes(base::to_host("\\xlsfile\\Mnthbal.pdf")).substr(0, 4),
                "%PDF");
      // Set near the end, so a failed ASSERT earlier in the handler leaves it false and the test
      // fails outside as well.
      listed = true;
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
  });
  prog.forms().open(startup::names::menu, &host);
  platform::set_installed_layouts({});
  EXPECT_TRUE(statement);
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace vemo::ledger::books
