// The bank reconciliation and the cheque register through their windows, and
// the road from the accounting main form with keys only.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "ledger/books/forms/chqreg.h"
#include "ledger/books/forms/recon.h"
#include "ledger/books/forms/recstat.h"
#include "ledger/books/names.h"
#include "ledger/forms/register.h"
#include "ledger/voucher.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/files.h"
#include "support/modal.h"
#include "ui_chqreg.h"
#include "ui_main.h"
#include "ui_recon.h"
#include "ui_recstat.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Builds a real company year and registers the real forms, so windows open one another as in the
// program. The bank (0200) opens at 8500, receives 2000 and pays 500 and 300, which gives 9700 DR
// in the books. Of the three entries, the 300 alone has a clearing date.
class bank_books_test : public startup::testing::forms_folder_test {
 protected:
  bank_books_test() {
    register_startup();
    output::register_names(prog, program_sv);
    common::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    // Added after the ledger's own names, so this routine answers for the voucher name: it records
    // the key that was asked for and opens no entry window.
    prog.forms().add_routine(
        names::voucher,
        [this](platform::program&, QWidget*, const names::voucher_key& k) { opened.push_back(k); });
    // The company row has to exist and be closed before make_year builds the year's tables. An
    // empty string from make_year means success.
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    // choose_company reads the row the table stands on, so the position is set first.
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    // The print command copies the file that %f names to lpt1.out, so the bytes sent to the
    // printer can be compared afterwards.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    act.append({{"am_code", "0001"}, {"am_name", "CASH IN HAND"}, {"am_type", "1002"}});
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"}});
    act.append({{"am_code", "0200"},
                {"am_name", "STATE BANK OF INDIA"},
                {"am_type", "1003"},
                {"am_obal", decimal(8500)}});
    // All three vouchers are JV number 1 on different days, so a lookup that leaves out the date
    // would find the wrong one.
    pair(date(2024, 4, 5), 1, "D", 2000, "BY CHQ 1111111 FROM RAM");
    pair(date(2024, 4, 6), 1, "C", 500, "CHQ NO 2222222 TO RAM");
    pair(date(2024, 5, 7), 1, "C", 300, "CHQ NO 3333333 TO RAM", date(2024, 5, 9));
    s->close_all();
    data::open_all(*s, {"actmst", "vou_trn", "vou_mst"});
    // Opens vou_trn a second time under the alias tmptrn, with a record position of its own beside
    // the first area.
    s->use("vou_trn", "tmptrn");
  }
  // The report folder is a process-wide setting and would otherwise go on pointing into this
  // fixture's folder.
  ~bank_books_test() override { base::set_report_folder({}); }

  // Writes a balanced voucher between the bank and RAM TRADERS. dc is the bank's side and the
  // party gets the opposite one. The clearing date goes on the bank leg alone, because the
  // reconciliation works on that leg; left empty, it means still pending.
  void pair(date d, int no, const char* dc, int amt, const char* desc, date cleared = {}) {
    auto& v = s->use("vou_trn");
    auto leg = [&](const char* code, const char* side, date c) {
      v.append({{"vou_date", d},
                {"vou_type", "JV"},
                {"vou_no", no},
                {"vou_acode", code},
                {"vou_dc", side},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "T"},
                {"vou_desc", desc},
                {"vou_cleaon", c}});
    };
    leg("0200", dc, cleared);
    leg("0100", *dc == 'D' ? "C" : "D", {});
  }
  std::vector<names::voucher_key> opened;

  // Reads the report cursor from top to bottom and leaves it at end of file, so a caller that
  // needs a row afterwards must position the cursor again.
  static std::vector<std::string> narr(table::area& cb) {
    std::vector<std::string> out;
    for (cb.go_top(); !cb.eof(); cb.skip()) out.push_back(base::rtrim(cb.get("narr").text()));
    return out;
  }
  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  static std::vector<std::string> descs(const recon& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.legs().rows(); ++r) out.push_back(f.legs().row(r).desc);
    return out;
  }

  // --- keys, to the focused control of the window on top
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    // Lets queued focus changes and window openings happen before the next key asks who has the
    // focus.
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  static void type(const char* text) {
    for (const char* p = text; *p; ++p) {
      // The receiver is looked up anew for each character, so typing follows the focus if it moves
      // halfway.
      QTest::keyClick(keyboard(), *p);
      QCoreApplication::processEvents();
    }
  }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  static void tab_to(const std::string& name) {
    // The limit of 40 turns a name that is not in the tab order into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 40 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
  // Runs `act` once the window on top is a T.
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
          // The timer is stopped before act runs, because act sends keys and can open further
          // windows, whose event loops would otherwise fire the timer and run act again.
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
  template <class T>
  static T* active() {
    auto* f = vemo::testing::top_level<T>();
    if (!f) return nullptr;
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f)) return nullptr;
    return f;
  }
  // Reads the first column alone, which holds the whole printed line of the report.
  static std::vector<std::string> shown_rows(output::showdet& v) {
    std::vector<std::string> rows;
    for (int r = 0; r < v.rows()->row_total(); ++r)
      rows.push_back(v.rows()->text(r, v.rows()->column(0).field).toStdString());
    return rows;
  }
};

TEST_F(bank_books_test, the_reconciliation_form_lists_writes_and_refuses) {
  // With the pick list's name removed, leaving the field has to resolve "STATE" to the bank on its
  // own, without a window to answer.
  prog.forms().remove(names::actlst);
  recon f(prog, program_sv);
  auto& u = f.ui();
  EXPECT_EQ(u.pa->text(), "P");
  EXPECT_FALSE(f.list()->isVisible());
  u.acname->setText("STATE");
  ASSERT_TRUE(f.account_left());
  EXPECT_EQ(u.acname->text(), "STATE BANK OF INDIA");
  EXPECT_EQ(ctx.doc.actcd, "0200");
  // 8500 + 2000 - 500 - 300 = 9700: the book balance counts entries whether or not they are
  // cleared.
  EXPECT_EQ(u.balance->text(), "BALANCE :-      9700.00 DR");
  u.pa->setText("X");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.pending_left());
  EXPECT_EQ(msg.log().back().text, "(P)ending  (A)ll");
  u.pa->setText("P");

  f.view(recon_view::both);
  const QSize size = f.sizeHint().expandedTo(f.minimumSizeHint());
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 768);
  // Once a list is up, the button that built it stays enabled so the same view can be built again,
  // and the other views are locked.
  EXPECT_FALSE(u.debit->isEnabled());
  EXPECT_TRUE(u.both->isEnabled());
  // The 300 of 07/05 is missing because it was cleared on 09/05 and "P" lists pending entries.
  EXPECT_EQ(descs(f),
            (std::vector<std::string>{"BY CHQ 1111111 FROM RAM", "CHQ NO 2222222 TO RAM"}));
  // A March cheque cleared in April of the next year: refused, the cell kept.
  msg.answer(runtime::choice::ok);
  // The year ends on 31/03/2025, so this date is one day too late.
  EXPECT_FALSE(f.clear_date_left(0, "01/04/2025", Qt::Key_Tab));
  EXPECT_EQ(msg.log().back().text, "Date is Out of Financial Year");
  EXPECT_TRUE(f.clear_date_left(0, "10/04/2024", Qt::Key_Tab));
  EXPECT_EQ(f.list()->rows()->text(0, "vou_cleaon"), "10/04/2024");
  f.view(recon_view::both);  // pressed again: the cleared line is gone
  EXPECT_EQ(descs(f), (std::vector<std::string>{"CHQ NO 2222222 TO RAM"}));
  // Enter, No: the date is taken; Enter, Yes: the voucher, and the list again.
  msg.answer(runtime::choice::no);
  EXPECT_TRUE(f.clear_date_left(0, "", Qt::Key_Return));
  msg.answer(runtime::choice::yes);
  // Row 0 is now the cheque of 06/04, since the receipt left the list when it was rebuilt. The
  // earlier "No" opened nothing, which is why exactly one key is recorded here.
  EXPECT_TRUE(f.clear_date_left(0, "", Qt::Key_Return));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].number, 1);
  EXPECT_EQ(opened[0].day, date(2024, 4, 6));
  EXPECT_EQ(opened[0].type, "JV");
  EXPECT_TRUE(u.both->isEnabled());
  EXPECT_FALSE(u.credit->isEnabled());
}

TEST_F(bank_books_test, a_leg_another_user_changed_is_not_written_and_the_list_is_built_again) {
  prog.forms().remove(names::actlst);
  recon f(prog, program_sv);
  f.ui().acname->setText("STATE");
  ASSERT_TRUE(f.account_left());
  f.view(recon_view::credit);
  // One row: the 500 is the pending credit, while the 300 on the same side has been cleared.
  ASSERT_EQ(f.legs().rows(), 1);
  {
    // Another user's modify: the leg removed and written again.
    table::session other(root.string());
    other.set_path(ctx.year.org_path);
    auto& v = data::open(other, "vou_trn");
    v.go(f.legs().row(0).recno);
    // The values are copied before the delete and put into a new record, so the record number in
    // the form's list now points to a deleted row. The amount differs too, so the rebuilt list can
    // be told from the old one.
    auto row = v.scatter();
    v.delete_row();
    v.append_blank();
    v.gather(row);
    v.replace("vou_amt", decimal(550));
  }
  msg.answer(runtime::choice::ok);
  // The call returns true although nothing was written: the typed date is dropped, and the rebuilt
  // row shows 550 with no clearing date.
  EXPECT_TRUE(f.clear_date_left(0, "10/04/2024", Qt::Key_Tab));
  EXPECT_EQ(msg.log().back().text, voucher_changed);
  ASSERT_EQ(f.legs().rows(), 1);
  EXPECT_EQ(f.legs().row(0).amt, decimal(550));
  EXPECT_TRUE(f.legs().row(0).cleaon.empty());
  // The statement button with the account chosen opens the statement.
  EXPECT_TRUE(f.ui().statement->isEnabled());
}

TEST_F(bank_books_test, the_statement_form_on_the_screen_and_its_date) {
  // Without the viewer's name, run(1) builds the report and opens no window, leaving the cursor
  // "cb" to be read directly.
  prog.forms().remove(names::showdet);
  recstat f(prog, program_sv, {"0200", "STATE BANK OF INDIA"});
  EXPECT_EQ(f.ui().acname->text(), "STATE BANK OF INDIA");
  f.ui().ason->setText("01/04/2025");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.ason_left());
  EXPECT_EQ(msg.log().back().text, "Date out of Financial Year");
  f.ui().ason->setText("30/06/2024");
  f.run(1);
  auto& cb = ses.select("cb");
  const auto lines = narr(cb);
  EXPECT_TRUE(has(lines, "Reconciliation Statement of STATE BANK OF INDIA"));
  // The bank's own balance: 9700 less the uncleared receipt of 2000 plus the unpresented cheque of
  // 500 gives 8200. It also equals the opening 8500 less the one cleared payment of 300.
  EXPECT_TRUE(
      has(lines,
          "| Balance :                                |                 |        8,200.00 | Dr |"));
  // The entry's key in the cursor's key columns.
  bool keyed = false;
  // Number and type are the same for all three vouchers, so the date is what singles out the
  // receipt of 05/04.
  for (cb.go_top(); !cb.eof(); cb.skip())
    if (cb.get("vno").number() == decimal(1) && cb.get("vtyp").text() == "JV" &&
        cb.get("vdt").day() == date(2024, 4, 5))
      keyed = true;
  EXPECT_TRUE(keyed);
  // "Print" to a printer driven by its codes: the file unchanged to the command.
  f.run(2);
  const std::string printed = vemo::testing::file_bytes(root / "lpt1.out");
  EXPECT_EQ(printed, vemo::testing::file_bytes(base::report_folder() / "RECONSIL.PRN"));
  EXPECT_EQ(printed.find("\r\n\x1bP\x12\x1bM"), 0u);
}

TEST_F(bank_books_test, the_register_waits_for_a_kind_and_a_bank_and_shows_the_last_run) {
  prog.forms().remove(names::actlst);
  prog.forms().remove(names::showdet);
  chqreg f(prog, program_sv);
  EXPECT_EQ(f.ui().from->text(), "01/04/2024");
  EXPECT_EQ(f.ui().to->text(), "31/03/2025");
  // No kind or bank has been chosen yet, so the run leaves the cursor without rows.
  f.run('S');
  EXPECT_EQ(narr(ses.select("cb")).size(), 0u);
  f.choose(1);
  EXPECT_FALSE(f.ui().collect->isEnabled());
  // 0200 is the one account of type 1003 here, and it is taken without a pick list.
  EXPECT_EQ(f.options().wcode, "0200");
  f.run('S');
  auto lines = narr(ses.select("cb"));
  EXPECT_TRUE(has(lines, "Cheque Issue Register From : 01/04/2024 To 31/03/2025"));
  // The bank's two payments are numbered in date order, so the cheque of 07/05 is number 2. Ending
  // the period on 30/04 leaves number 1 alone.
  EXPECT_TRUE(has(lines, "|  2 |07/05/2024 | RAM TRADERS"));
  f.ui().to->setText("30/04/2024");
  f.run('S');
  lines = narr(ses.select("cb"));
  EXPECT_TRUE(has(lines, "|  1 |06/04/2024 | RAM TRADERS"));
  EXPECT_FALSE(has(lines, "07/05/2024"));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 4, 30));
}

TEST_F(bank_books_test, the_road_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  // The key helpers send to the active window, so nothing may be typed before this one has become
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool statement = false, pick = false;

  // The main form's Alt+G blocks until the submenu closes, so the whole walk is arranged
  // beforehand and runs inside that call. The same holds for each window further in: its handler
  // is armed before the key that opens it.
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    tab_to("b_recon");
    key(Qt::Key_Return);  // modeless
    recon* f = active<recon>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(focused(), "acname");
    type("STATE");
    when_up<common::actlst>([&](common::actlst&) {
      pick = true;
      key(Qt::Key_Return);
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(pick);
    EXPECT_EQ(f->ui().acname->text(), "STATE BANK OF INDIA");
    EXPECT_EQ(focused(), "pa");
    type("P");
    EXPECT_EQ(f->ui().pa->text(), "P");
    alt(Qt::Key_B);  // "Both"
    ASSERT_EQ(focused(), "lines");
    // Column 5 takes the clearing date, and the date typed below goes into its first row, the
    // receipt of 05/04.
    ASSERT_EQ(f->list()->currentIndex().column(), 5);
    EXPECT_EQ(f->ui().party->text(), "RAM TRADERS");
    type("10/04/2024");
    // Enter on the date asks about the voucher. The queued "No" keeps the walk in the list, and
    // the date is still taken.
    msg.answer(runtime::choice::no);  // "Want to Edit Voucher "
    key(Qt::Key_Return);
    EXPECT_EQ(msg.log().back().text, "Want to Edit Voucher ");
    EXPECT_EQ(f->legs().legs()[0].cleaon, date(2024, 4, 10));
    alt(Qt::Key_R);  // "Recon.Statement"
    recstat* st = active<recstat>();
    ASSERT_NE(st, nullptr);
    when_up<output::showdet>([&](output::showdet& v) {
      const auto rows = shown_rows(v);
      EXPECT_TRUE(has(rows, "Reconciliation Statement of STATE BANK OF INDIA"));
      EXPECT_TRUE(has(rows, "06/04/2024 | CHQ NO 2222222 TO RAM RAM TRADERS"));
      EXPECT_FALSE(has(rows, "1111111"));  // cleared on 10/04/2024
      // Ten rows down lies the line of the cheque of 06/04, so a change to the report's heading
      // lines shifts this count. The voucher recorded after the viewer closes proves the row was
      // right.
      for (int i = 0; i < 10; ++i) key(Qt::Key_Down);
      key(Qt::Key_Return);  // the entry's voucher
      statement = true;
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_S);  // "Screen"
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].day, date(2024, 4, 6));
    EXPECT_EQ(opened[0].type, "JV");
    key(Qt::Key_Escape);  // the statement options
    // Gives the event loop a turn to finish closing the window before the one beneath it is looked
    // up or activated.
    QTest::qWait(1);
    ASSERT_NE(active<recon>(), nullptr);
    key(Qt::Key_Escape);  // the reconciliation
    QTest::qWait(1);
    // The escape must reach the submenu. Until that closes, the Alt+G below does not return.
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_G);
  // Shows that the innermost handler really ran; had the viewer not come up, its checks would have
  // been passed over in silence.
  EXPECT_TRUE(statement);

  bool registered = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    alt(Qt::Key_R);  // "CHEQUE REGISTER"
    chqreg* f = active<chqreg>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(focused(), "from");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    when_up<common::actlst>([&](common::actlst&) { key(Qt::Key_Return); });
    alt(Qt::Key_I);  // "Issue", then a bank
    EXPECT_EQ(f->options().wcode, "0200");
    EXPECT_EQ(focused(), "screen");
    when_up<output::showdet>([&](output::showdet& v) {
      const auto rows = shown_rows(v);
      EXPECT_TRUE(has(rows, "Cheque Issue Register From : 01/04/2024 To 31/03/2025"));
      EXPECT_TRUE(has(rows, "|  1 |06/04/2024 | RAM TRADERS                   | 2222222 TO|"));
      registered = true;
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);  // "SCREEN"
    key(Qt::Key_Escape);
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_R);
  EXPECT_TRUE(registered);
  m.hide();
}

}  // namespace
}  // namespace vemo::ledger::books
