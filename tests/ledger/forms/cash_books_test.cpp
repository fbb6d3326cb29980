// The cash books through their windows: the options forms, the view cursor
// refilled from the report file, and the road from the accounting main form with
// keys only.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "ledger/books/forms/cashrpt.h"
#include "ledger/books/forms/cb.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "platform/forms/label_button.h"
#include "platform/report_text.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/date_boxes.h"
#include "support/files.h"
#include "support/modal.h"
#include "ui_cashrpt.h"
#include "ui_cb.h"
#include "ui_main.h"

namespace vemo::ledger::books {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;

// Runs the cash book and cash in hand forms on one small company year and checks the report text,
// the view cursor, the printer file and the editor call. The constructor writes the company, the
// year, two accounts and two balanced vouchers, closes the tables and puts a recorder in place of
// the program starter. The key helpers type into whichever window is on top. A window that opens
// modally must have its handler armed before the key that opens it.
class cash_books_test : public startup::testing::forms_folder_test {
 protected:
  cash_books_test() {
    register_startup();
    output::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_add1", "12 MALL ROAD"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    // cp takes the printer's place: the report file lands in lpt1.out under the test's root, where
    // it can be compared byte for byte.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    act.append({{"am_code", "0001"},
                {"am_name", "CASH IN HAND"},
                {"am_type", "1002"},
                {"am_obal", decimal(1000)}});
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"}});
    auto& v = s->use("vou_trn");
    // Type CV and number 1 are fixed, so the two vouchers below differ by their date. Each needs
    // two calls with the same amount, one D and one C, to balance. `v` is held by reference, so
    // the legs go in before close_all.
    auto leg = [&](date d, const char* code, const char* dc, int amt, const char* desc) {
      v.append({{"vou_date", d},
                {"vou_type", "CV"},
                {"vou_no", 1},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "C"},
                {"vou_desc", desc}});
    };
    leg(date(2024, 5, 2), "0001", "D", 500, "CASH");
    leg(date(2024, 5, 2), "0100", "C", 500, "RECEIVED FROM RAM");
    leg(date(2024, 7, 9), "0001", "C", 200, "CASH");
    leg(date(2024, 7, 9), "0100", "D", 200, "PAID TO RAM");
    s->close_all();
    program_sv.ini.set("shell/editor", {"vemoedit", "-n"});
    // Records the call and answers true without starting a process. The lambda holds `this`, so it
    // may run only while the fixture lives.
    program_sv.host.start = [this](const std::string& p, const std::vector<std::string>& a,
                                   const std::string& dir) {
      started.push_back({p, a, dir});
      return true;
    };
  }
  // The report folder is set by a free function and would outlast the fixture, so it is reset for
  // the tests that follow.
  ~cash_books_test() override { base::set_report_folder({}); }

  struct start {
    std::string program;
    std::vector<std::string> args;
    std::string dir;
  };
  std::vector<start> started;

  // Moves the record pointer through the whole cursor and leaves it at the top. Trailing blanks of
  // the field are trimmed, so expected texts can be written without them.
  static std::vector<std::string> narr(table::area& cb) {
    std::vector<std::string> out;
    for (cb.go_top(); !cb.eof(); cb.skip()) out.push_back(base::rtrim(cb.get("narr").text()));
    cb.go_top();
    return out;
  }
  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  // --- keys, to the focused control of the window on top
  static QWidget* keyboard() {
    // The active window is asked before the modal one because the cash in hand form is modeless
    // and stands in front of the modal menu. The other order would send its keys to the menu.
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // When the key opens a modal window, the click returns only after that window has closed, as its
  // event loop runs inside the click.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  // Runs `act` once the window on top is a T.
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    // The first modal widget only starts the poll: every 10 ms the active modal widget is tried as
    // a T, for up to 30 seconds, after which a failure is recorded. The timer is stopped before
    // `act` runs, since `act` handles events itself and would otherwise be entered again, and it
    // goes by deleteLater because its own signal is still being delivered.
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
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
  // No key is sent when the control already has the focus. The ASSERT leaves only this helper, so
  // after a failure the caller still goes on.
  static void tab_to(const std::string& name) {
    for (int i = 0; i < 40 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
};

TEST_F(cash_books_test, the_view_cursor_cuts_a_long_line_and_the_file_keeps_it_whole) {
  const fs::path file = platform::report_path("LONG", "PRN");
  platform::text_report r;
  // 152 characters for a field of 150: "b" is the last to fit, "c" and "d" are cut from the row.
  // The saved file starts with a line break, which gives the empty first row.
  r.line(std::string(149, 'a') + "bcd");
  r.save(file);
  table::structure l;
  l.add("narr", 'C', 150);
  auto& cb = ses.create_cursor("cb", l);
  // A row that must be gone afterwards: refill replaces the cursor's contents and does not add to
  // them.
  cb.append({{"narr", "AN EARLIER RUN"}});
  refill(cb, file);
  EXPECT_EQ(narr(cb), (std::vector<std::string>{"", std::string(149, 'a') + "b"}));
  EXPECT_EQ(vemo::testing::file_bytes(file), "\r\n" + std::string(149, 'a') + "bcd");
}

TEST_F(cash_books_test, two_runs_of_the_cash_book_leave_only_the_second) {
  // With the viewer's name out of the registry, run('S') fills the cursor and comes back without a
  // window waiting to be closed.
  prog.forms().remove(names::cbdisplay);
  cb f(prog, program_sv);
  EXPECT_EQ(f.ui().dt->text(), "01/04/2024");
  EXPECT_EQ(f.ui().odev->text(), "B");
  f.run('S');
  auto& view = ses.select("cb");
  EXPECT_TRUE(has(narr(view), "Cash Book For 9 July 2024"));
  // The shorter period keeps the May voucher and drops the July one, so any "July" left in the
  // cursor would come from the first run.
  f.ui().dt1->setText("31/05/2024");
  f.run('S');
  const auto second = narr(view);
  EXPECT_TRUE(has(second, "Cash Book For 2 May 2024"));
  EXPECT_FALSE(has(second, "July"));
  EXPECT_EQ(ctx.output.psf, "S");
}

TEST_F(cash_books_test, period_boxes_take_a_date_as_typed) {
  // The day lies inside the financial year, so neither form has cause to refuse it as out of
  // range.
  const date day(2024, 11, 15);
  vemo::testing::expect_date_boxes(
      {{"cash in hand", [&] { return std::unique_ptr<QWidget>(new cashrpt(prog, program_sv)); },
        [](QWidget& f) {
          auto& u = static_cast<cashrpt&>(f).ui();
          return std::vector<QLineEdit*>{u.from, u.to};
        },
        day},
       {"cash book", [&] { return std::unique_ptr<QWidget>(new cb(prog, program_sv)); },
        [](QWidget& f) {
          auto& u = static_cast<cb&>(f).ui();
          return std::vector<QLineEdit*>{u.dt, u.dt1};
        },
        day}},
      msg);
}

TEST_F(cash_books_test, cash_in_hand_refuses_a_date_out_of_the_year_and_keeps_the_focus) {
  cashrpt f(prog, program_sv);
  EXPECT_EQ(f.ui().to->text(), "31/03/2025");
  // One day past the year's end, the nearest date that must be refused. False from to_left means
  // the box keeps the focus.
  f.ui().to->setText("01/04/2025");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.to_left());
  EXPECT_EQ(msg.log().back().text, "Starting Date Out of Financial Year");
  f.ui().to->setText("30/06/2024");
  EXPECT_TRUE(f.to_left());
}

TEST_F(cash_books_test, the_road_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(m.ui().cih->isEnabled());
  const fs::path book = base::report_folder() / "CASHBOOK.PRN";
  // Set inside the window handlers. If a window never opened, its checks would never run, and only
  // these flags would show it.
  bool viewed = false, shown_hand = false;

  // The code reads inside out: this handler runs during the Alt+R below, and each nested one
  // during the key sent after it is armed. Every handler has to close its own window, or the key
  // that opened it does not return.
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    tab_to("b_cb");
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<cb*>(w);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(focused(), "dt");
      key(Qt::Key_Return);  // the dates as shown: the year's
      key(Qt::Key_Return);
      tab_to("screen");
      vemo::testing::when_modal([&](QWidget* v) {
        auto* viewer = qobject_cast<output::cbdisplay*>(v);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), "REPORT VIEWER");
        std::vector<std::string> rows;
        for (int r = 0; r < viewer->rows()->row_total(); ++r)
          rows.push_back(viewer->rows()->text(r, viewer->rows()->column(0).field).toStdString());
        EXPECT_TRUE(has(rows, "Cash Book For 2 May 2024"));
        EXPECT_TRUE(has(rows, "BY RECEIVED FROM RAM"));
        EXPECT_TRUE(has(rows, "Cash Book For 9 July 2024"));
        viewed = true;
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);
      // "PRINT" with a printer driven by its codes: the file unchanged to the command.
      tab_to("print");
      key(Qt::Key_Return);
      const std::string printed = vemo::testing::file_bytes(root / "lpt1.out");
      EXPECT_EQ(printed, vemo::testing::file_bytes(book));
      // Equality alone would also hold for two empty results, so the text is searched for printer
      // codes as well.
      EXPECT_NE(printed.find("\x1bG\x0e"), std::string::npos);
      // "FILE": the editor of [shell].
      tab_to("file");
      key(Qt::Key_Return);
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0].program, "vemoedit");
      // The first word of the shell/editor setting is the program; the remaining words come next
      // and the report's path last.
      EXPECT_EQ(started[0].args, (std::vector<std::string>{"-n", book.string()}));
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    tab_to("b_cashrpt");
    key(Qt::Key_Return);  // modeless: it takes the keys in front of the menu
    auto* hand = vemo::testing::top_level<cashrpt>();
    ASSERT_NE(hand, nullptr);
    hand->activateWindow();
    // keyboard() picks the active window, so the keys have to wait until this form really is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(hand));
    when_up<output::showdet>([&](output::showdet& v) {
      auto* d = &v;
      std::vector<std::string> rows;
      for (int r = 0; r < d->rows()->row_total(); ++r)
        rows.push_back(d->rows()->text(r, d->rows()->column(0).field).toStdString());
      EXPECT_TRUE(has(rows, "Cash Progressive Report From 01/04/2024 To 31/03/2025"));
      EXPECT_TRUE(has(rows, "| 02/05/2024 | Cash Allocated  |       500.00 |"));
      shown_hand = true;
      key(Qt::Key_Escape);
    });
    tab_to("screen");
    key(Qt::Key_Return);
    key(Qt::Key_Escape);  // the cash in hand form
    QTest::qWait(1);
    // The menu must be the active window again, or the last Escape would not reach it.
    menu->activateWindow();
    key(Qt::Key_Escape);  // the menu
  });
  key(QKeyCombination(Qt::AltModifier, Qt::Key_R));
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(shown_hand);

  // The status panel's cash in hand runs to the last voucher date.
  bool panel = false;
  vemo::testing::when_modal([&](QWidget* v) {
    auto* d = qobject_cast<output::showdet*>(v);
    ASSERT_NE(d, nullptr);
    std::vector<std::string> rows;
    for (int r = 0; r < d->rows()->row_total(); ++r)
      rows.push_back(d->rows()->text(r, d->rows()->column(0).field).toStdString());
    EXPECT_TRUE(has(rows, "Cash Progressive Report From 01/04/2024 To 09/07/2024"));
    // The amount stands in the second money column, the first left blank, because 200 was paid
    // out; the 500 received in May stands in the first.
    EXPECT_TRUE(has(rows, "| 09/07/2024 | Cash Allocated  |              |       200.00 |"));
    panel = true;
    d->close();
  });
  QTest::mouseClick(m.ui().cih, Qt::LeftButton);
  EXPECT_TRUE(panel);
  m.hide();
}

}  // namespace
}  // namespace vemo::ledger::books
