// The balance list and the debtor and creditor list through their windows, and
// the road from the accounting main form with keys only.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/register.h"
#include "common/forms/search1.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/finals/forms/drcr.h"
#include "ledger/finals/forms/zoom.h"
#include "ledger/finals/zoom_names.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/forms/register.h"
#include "output/forms/leaser.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "platform/forms/print_text_paint.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_drcr.h"
#include "ui_main.h"
#include "ui_print_choice.h"
#include "ui_zoom.h"

namespace vemo::ledger::finals {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;

// Each test gets a fresh year 2024-2025 of company ALPHA, whose seven accounts and four vouchers
// the expected figures are worked out from. Forms are either built directly and called through
// their methods, or reached from the main form with simulated keys. A window that blocks its
// caller needs its handler registered before the call that opens it, which is why the handlers
// stand above the clicks and keys.
class lists_forms_test : public startup::testing::forms_folder_test {
 protected:
  lists_forms_test() {
    register_startup();
    output::register_names(prog, program_sv);
    common::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    // An empty string means the year was made. ASSERT macros cannot be used in a constructor, so a
    // failure here is recorded and the set-up goes on.
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.company.org_prn = "PRN";
    // "D" sends a report as text to the raw print command; the tests that want the preview change
    // it to "L" themselves.
    ctx.year.org_ptr = "D";
    // The year's last day fills the closing date box, and a list that runs one day past it is
    // refused.
    ctx.year.org_tdt = date(2025, 3, 31);
    // Printing becomes a copy to lpt1.out under the test's root, so a test can read back what
    // would have gone to the printer.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    // The sign of the opening gives its side: a positive amount is a debit, a negative one a
    // credit.
    auto account = [&](const char* code, const char* name, const char* type, int obal,
                       const char* town, const char* state) {
      act.append({{"am_code", code},
                  {"am_name", name},
                  {"am_type", type},
                  {"am_obal", decimal(obal)},
                  {"am_town", town},
                  {"am_state", state}});
    };
    // The new year can hold 0001 already. The scan stops on it or at the end of the table, and
    // only in the second case is the account added, so that the code does not appear twice.
    for (act.go_top(); !act.eof() && act.text("am_code") != "0001";) act.skip();
    if (act.eof())
      account("0001", "CASH IN HAND", "1002", 1000, "", "");
    else
      act.replace("am_obal", decimal(1000));  // the year's own cash account
    account("0100", "RAM TRADERS", "1004", 0, "LUDHIANA", "03-Punjab");
    account("0101", "RAJ KUMAR", "1004", 0, "AMRITSAR", "03-Punjab");
    account("0102", "SHYAM LAL", "0602", 0, "LUDHIANA", "03-Punjab");
    // A supplier opening 250 in credit. Voucher 4 debits it with 400, which leaves 150 in debit
    // and puts it among the debtors in spite of its type.
    account("0103", "DELHI SUPPLIERS", "0602", -250, "DELHI", "07-Delhi");
    account("0200", "SALES", "0401", 0, "", "");
    // With this the openings sum to zero: 1000 - 250 - 750. The totals of the full list can agree
    // only while that holds, so a new opening needs its counterpart.
    account("0300", "CAPITAL", "0101", -750, "", "");
    // At the year's end cash stands at 1000 + 2000 - 400 = 2600 debit, RAM TRADERS at 5000 debit,
    // RAJ KUMAR at 700 debit, SHYAM LAL at 2000 credit and SALES at 5700 credit. The dates matter
    // too: a list as on 30 June takes in only the first two vouchers.
    pair(date(2024, 5, 1), 1, "0100", "0200", 5000);
    pair(date(2024, 6, 1), 2, "0001", "0102", 2000);
    pair(date(2024, 7, 1), 3, "0101", "0200", 700);
    pair(date(2024, 8, 1), 4, "0103", "0001", 400);
    s->close_all();
    data::open_all(*s, {"actmst", "vou_trn"});
  }
  // The launcher and the report folder outlive a test, and one test's launcher refers to a local
  // string of its body, so both are reset here. Windows still open are deleted now, while the
  // program and session of the base fixture exist.
  ~lists_forms_test() override {
    output::set_launcher({});
    base::set_report_folder({});
    vemo::testing::delete_top_levels<platform::form>();
  }

  // Writes both legs of one voucher with the same amount, debit first, so each call leaves the
  // books in balance.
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
  // The statement opened, in place of the real one.
  std::vector<data::names::account_period> statements;
  // Replaces the statement window with a routine that notes the account and period it was asked
  // for. Call it before the list opens a statement; tests that want the real window leave it out.
  void record_statements() {
    prog.forms().remove(names::actdet);
    prog.forms().add_routine(
        names::actdet, [this](platform::program&, QWidget*, const data::names::account_period& a) {
          statements.push_back(a);
          // Whoever opens a statement must have an empty actdet cursor ready by then.
          EXPECT_EQ(s->select("actdet").reccount(), 0u);
        });
  }
  // Names in the order the grid shows them, so a comparison checks the sorting as well as the
  // selection.
  std::vector<std::string> grid_names(zoom& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.model()->row_total(); ++r)
      out.push_back(f.model()->text(r, "name").toStdString());
    return out;
  }

  // --- keys, to the focused control of the window on top
  static QWidget* keyboard() {
    // The active window comes first and the modal one is the fallback. A window in which no
    // control has the focus gets the key itself, and the result is null only if there is neither a
    // window nor a focused control.
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    // Focus changes and other posted events have to be handled before the next key, or that key
    // would go to the control that had the focus before.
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
  // Keys typed faster than the type-ahead's pause: the later ones arrive while
  // the first waits for them.
  static void type_quickly(const char* text) {
    // The later letters are put on timers 20 ms apart before the first is sent, because the first
    // click may wait inside the type-ahead. For "RAJ", A is due after 20 ms and J after 40 ms. The
    // text must have at least one letter.
    for (int i = 1; text[i]; ++i)
      QTimer::singleShot(20 * i, [c = text[i]] { QTest::keyClick(keyboard(), c); });
    QTest::keyClick(keyboard(), text[0]);
    QCoreApplication::processEvents();
  }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  static void tab_to(const std::string& name) {
    // The limit of 40 ends the walk when no control of that name can be reached. The failed ASSERT
    // then leaves only this helper, and the caller goes on.
    for (int i = 0; i < 40 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
  // Runs `act` once the window on top is a T.
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    // The modal window that comes up first need not be the T that is wanted, so from then on a
    // timer looks every 10 ms at the modal window on top, and records a failure after 30 seconds.
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
          // The timer stops before act runs. act may open further windows with event loops of
          // their own, in which a running timer would find the T again and call act a second time.
          // deleteLater is used because this code runs inside the timer's own signal.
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
    // For windows that are not modal: null if there is no such window or it does not become active
    // in time, so callers check the result before sending keys.
    auto* f = vemo::testing::top_level<T>();
    if (!f) return nullptr;
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f)) return nullptr;
    return f;
  }
};

TEST_F(lists_forms_test, the_balance_list_refuses_builds_and_keeps_its_figures) {
  zoom f(prog, program_sv);
  auto& u = f.ui();
  EXPECT_EQ(u.from->text(), "01/04/2024");
  EXPECT_EQ(u.to->text(), "31/03/2025");
  EXPECT_EQ(u.preop->text(), "Y");
  EXPECT_EQ(u.nilac->text(), "N");
  EXPECT_FALSE(u.print->isEnabled());
  struct refusal {
    const char *from, *to, *preop, *says;
  };
  // Each case spoils one thing and sets all three boxes, so nothing carries over from the case
  // before. The second ends one day before it starts and the third one day after the year.
  for (const refusal& r :
       {refusal{"", "31/03/2025", "Y", "Enter Starting Date"},
        refusal{"01/06/2024", "31/05/2024", "Y", "Invalid Date "},
        refusal{"01/04/2024", "01/04/2025", "Y", "DATE IS OUT OF FINANCIAL YEAR"},
        refusal{"01/04/2024", "31/03/2025", "X", " Y or N "}}) {
    u.from->setText(r.from);
    u.to->setText(r.to);
    u.preop->setText(r.preop);
    // The answer has to be waiting before build is called, because the message is shown inside it.
    msg.answer(runtime::choice::ok);
    f.build(4);
    EXPECT_EQ(msg.log().back().text, r.says);
    EXPECT_FALSE(u.print->isEnabled());
  }
  // The last refusal left "X" here; its dates were valid and can stay.
  u.preop->setText("Y");
  f.build(4);
  EXPECT_TRUE(u.print->isEnabled());
  EXPECT_EQ(f.totals().dr, f.totals().cr);
  // Debits are 2600 + 5000 + 700 + 150 and credits 2000 + 5700 + 750; both come to 8450.
  EXPECT_EQ(u.dr->text(), "8450.00");
  EXPECT_EQ(u.cr->text(), "8450.00");
  EXPECT_EQ(ctx.status.detcap, "Balance List From : 01/04/2024 To 31/03/2025 ");
  EXPECT_EQ(grid_names(f),
            (std::vector<std::string>{"CAPITAL", "CASH IN HAND", "DELHI SUPPLIERS", "RAJ KUMAR",
                                      "RAM TRADERS", "SALES", "SHYAM LAL"}));
  // Only the credit column takes the focus, and nothing can be overtyped.
  f.rows()->setCurrentIndex(f.model()->index(2, 1));
  EXPECT_EQ(f.rows()->currentIndex().column(), 4);
  EXPECT_FALSE(f.model()->flags(f.model()->index(2, 4)) & Qt::ItemIsEditable);
  show(f);
  // The picture is for looking at only. If it cannot be saved, save returns false and the test
  // goes on.
  f.grab().save("screenshots/zoom.png");
  // The debtors: the supplier in debit among them.
  f.build(1);
  EXPECT_EQ(grid_names(f),
            (std::vector<std::string>{"DELHI SUPPLIERS", "RAJ KUMAR", "RAM TRADERS"}));
  // 5000 + 700 + 150. SHYAM LAL, the one supplier still in credit, is left out, so the credit
  // total is nil.
  EXPECT_EQ(u.dr->text(), "5850.00");
  EXPECT_EQ(u.cr->text(), "0.00");
}

TEST_F(lists_forms_test, a_town_narrows_the_list_and_a_row_opens_its_statement) {
  record_statements();
  zoom f(prog, program_sv);
  msg.answer(runtime::choice::ok);
  f.filter(false);
  EXPECT_EQ(msg.log().back().text, "List is Empty First Choose List Type");
  // "N" leaves the openings out. Both LUDHIANA accounts open at nil, so their figures stay the
  // same and the effect shows in the caption and in the statement opened later.
  f.ui().preop->setText("N");
  f.build(4);
  // The picker, standing on the town it was given.
  prog.forms().remove(common::names::search1);
  std::vector<std::string> towns;
  // The picker hands its choice back through the record on which it leaves citytmp. The first pass
  // collects the towns and ends at the end of the cursor, so the second starts again from the top
  // and stops on LUDHIANA.
  prog.forms().add_routine(common::names::search1,
                           [&](platform::program&, QWidget*, const common::search_args& a) {
                             EXPECT_EQ(a.expression, "city");
                             auto& c = s->select("citytmp");
                             for (c.go_top(); !c.eof(); c.skip()) towns.push_back(c.text("city"));
                             for (c.go_top(); !c.eof() && c.text("city") != "LUDHIANA";) c.skip();
                           });
  f.filter(false);
  // LUDHIANA is listed once although two accounts have it, and the accounts without a town add no
  // blank entry.
  EXPECT_EQ(towns, (std::vector<std::string>{"AMRITSAR", "DELHI", "LUDHIANA"}));
  EXPECT_EQ(grid_names(f), (std::vector<std::string>{"RAM TRADERS", "SHYAM LAL"}));
  EXPECT_EQ(f.ui().dr->text(), "5000.00");
  EXPECT_EQ(f.ui().cr->text(), "2000.00");
  // The filter turns the full list, 4, into a choice of its own.
  EXPECT_EQ(f.options().choice, 5);
  EXPECT_EQ(ctx.status.detcap,
            "LUDHIANA Balance List From 01/04/2024 To 31/03/2025 (WITHOUT PRE-OPENING)");
  // Serial numbers are counted afresh in the narrowed list: SHYAM LAL, seventh in the full list,
  // is now 2.
  EXPECT_EQ(f.model()->text(1, "srn").trimmed(), "2");
  show(f);
  f.rows()->setFocus();
  EXPECT_TRUE(f.type_ahead().bound());
  f.rows()->setCurrentIndex(f.model()->index(1, 4));
  f.enter();
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0].code, "0102");
  EXPECT_EQ(statements[0].from, date(2024, 4, 1));
  EXPECT_EQ(statements[0].to, date(2025, 3, 31));
  EXPECT_EQ(ctx.doc.actcd, "0102");
  EXPECT_EQ(ctx.doc.preop, "N");  // the statement follows the list
  // Type-ahead moves by name.
  prog.keyboard(QString("A"));
  // The "A" put in the keyboard buffer is taken as the letter after 'r'. Together they match RAM
  // TRADERS, so the focus goes up from row 1 to row 0; the case of the letters does not matter.
  f.type_ahead().keypres('r');
  EXPECT_EQ(f.rows()->currentIndex().row(), 0);
  EXPECT_EQ(f.rows()->currentIndex().column(), 4);
  f.ui().from->setFocus();
  EXPECT_FALSE(f.type_ahead().bound());  // the boxes keep their keys
}

TEST_F(lists_forms_test, print_pdf_file_and_the_layout) {
  zoom f(prog, program_sv);
  // "PDF File" before any list hands an empty file on.
  std::vector<std::string> offered;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* pc = qobject_cast<output::print_choice*>(w);
    ASSERT_NE(pc, nullptr);
    offered.push_back(pc->ui().fln->text().toStdString());
    pc->close();
  });
  f.pdf_file();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(vemo::testing::file_bytes(offered[0]), "");
  // The creditors alone: SHYAM LAL with 2000, since DELHI SUPPLIERS ended in debit.
  f.build(2);
  f.print();  // org_ptr "D": the text report to the raw print command
  const std::string printed = vemo::testing::file_bytes(root / "lpt1.out");
  EXPECT_NE(printed.find("*** Balance List of Sundry Creditors *** "), std::string::npos);
  EXPECT_NE(printed.find("SHYAM LAL"), std::string::npos);
  // org_ptr "L": the layout zoomprn in the preview.
  fs::copy(fs::path(VEMO_SOURCE_DIR) / "layouts", root / "layouts");
  // Layouts are looked for under the program folder, so it is pointed at the root that has just
  // received a copy of them.
  base::set_program_folder(root);
  ctx.year.org_ptr = "L";
  bool previewed = false;
  vemo::testing::when_modal([&](QWidget* w) {
    previewed = true;
    EXPECT_EQ(w->windowTitle().toStdString(), base::rtrim(ctx.status.detcap));
    w->close();
  });
  f.print();
  EXPECT_TRUE(previewed);
}

TEST_F(lists_forms_test, the_debtor_and_creditor_options_and_the_display) {
  record_statements();
  drcr f(prog, program_sv);
  show(f);
  f.grab().save("screenshots/drcr.png");
  auto& u = f.ui();
  EXPECT_EQ(u.ason->text(), "31/03/2025");
  EXPECT_FALSE(u.screen->isEnabled());
  EXPECT_FALSE(u.same->isEnabled());
  // Without a kind the run stops before it makes its work cursor, which is why vattmp1 is not in
  // use.
  f.run(1);  // no kind yet: nothing
  EXPECT_FALSE(s->used("vattmp1"));
  f.choose(1);
  EXPECT_TRUE(u.screen->isEnabled() && u.print->isEnabled());
  EXPECT_FALSE(u.same->isEnabled());
  // Kind 3 puts debtors and creditors in one report, and only then does the same-page question
  // apply.
  f.choose(3);
  EXPECT_TRUE(u.same->isEnabled());
  u.same->setText("X");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.same_left());
  EXPECT_EQ(msg.log().back().text, "Y or N");
  u.same->setText("N");
  // On this date only vouchers 1 and 2 count: RAM TRADERS is in debit with 5000, SHYAM LAL in
  // credit with 2000.
  u.ason->setText("30/06/2024");
  f.run(2);
  const std::string printed = vemo::testing::file_bytes(root / "lpt1.out");
  EXPECT_NE(printed.find("List of Sundary Debitors as on 30/06/2024"), std::string::npos);
  EXPECT_EQ(printed.find("RAJ KUMAR"), std::string::npos);  // his sale is in July
  EXPECT_EQ(printed.back(), '\f');                          // org_ptr "D"
  f.run(1);
  EXPECT_EQ(f.options().nxt, "N");  // Screen reads the same-page answer too
  EXPECT_EQ(ctx.output.fnt, 15);
  EXPECT_EQ(ctx.doc.fdt, date(2024, 4, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 6, 30));
  auto* d = vemo::testing::top_level<output::display>();
  ASSERT_NE(d, nullptr);
  int heading = -1, account = -1;
  for (int r = 0; r < d->rows()->row_total(); ++r) {
    const QString text = d->rows()->text(r, "detail");
    // The first match is kept, so the row is the heading itself.
    if (heading < 0 && text.contains("List of Sundary Creditors")) heading = r;
    if (text.contains("SHYAM LAL")) account = r;
  }
  ASSERT_GE(heading, 0);
  ASSERT_GE(account, 0);
  d->lines()->setCurrentIndex(d->rows()->index(heading, 0));
  // The heading is tried before the account, while the record of statements is still empty, so a
  // statement opened by mistake would show.
  d->enter();  // a heading: nothing
  EXPECT_TRUE(statements.empty());
  d->lines()->setCurrentIndex(d->rows()->index(account, 0));
  d->enter();
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0].code, "0102");
  EXPECT_EQ(statements[0].from, date(2024, 4, 1));
  // The statement ends on the date of the list, not at the end of the year.
  EXPECT_EQ(statements[0].to, date(2024, 6, 30));
  EXPECT_EQ(ctx.doc.preop, "Y");
  d->close();
}

TEST_F(lists_forms_test, the_trial_balance_link_of_the_main_form_is_live) {
  startup::main m(prog, sv);
  show(m);
  ASSERT_TRUE(m.ui().cut_zoom->isEnabled());
  bool opened = false;
  when_up<zoom>([&](zoom& f) {
    opened = true;
    EXPECT_TRUE(s->used("ledger"));  // the opener's cursor, which the list fills
    f.build(4);
    // One row for each account in the fixture.
    EXPECT_EQ(s->select("ledger").reccount(), 7u);
    // click() returns only when the list has closed, so without this key the test would hang.
    key(Qt::Key_Escape);
  });
  m.ui().cut_zoom->click();
  EXPECT_TRUE(opened);
}

TEST_F(lists_forms_test, the_road_from_the_main_form_with_keys) {
  // The print utility run in place, so that "PDF" writes the file.
  std::string pdf;
  // The launcher would start a separate process. Running the conversion here means the file is
  // complete, and its path known, as soon as the key that asked for it returns.
  output::set_launcher([&](const QString&, const QStringList& a) {
    pdf = platform::run_outl(a.at(0).toStdString(), a.at(1).toStdString());
    return true;
  });
  fs::copy(fs::path(VEMO_SOURCE_DIR) / "layouts", root / "layouts");
  base::set_program_folder(root);
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // A failed ASSERT inside a handler leaves only that handler. The flag is set at the very end of
  // the list's part, so it shows that the keys got all the way through.
  bool listed = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    when_up<zoom>([&](zoom& f) {
      EXPECT_EQ(focused(), "from");
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      key(Qt::Key_Return);  // the nil accounts: on to "ALL"
      EXPECT_EQ(focused(), "all");
      alt(Qt::Key_A);
      EXPECT_EQ(f.ui().dr->text(), "8450.00");
      EXPECT_EQ(f.ui().cr->text(), "8450.00");
      EXPECT_EQ(focused(), "lines");
      type_quickly("RAJ");
      EXPECT_EQ(f.model()->text(f.rows()->currentIndex().row(), "name"), "RAJ KUMAR");
      bool statement = false;
      // No recorder is installed in this test, so the real statement window opens and has to be
      // closed by a key.
      when_up<ledger::books::actdet>([&](ledger::books::actdet&) {
        statement = true;
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);
      EXPECT_TRUE(statement);
      tab_to("city");
      when_up<common::search1>([&](common::search1&) {
        type("LUD");
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);  // "Filter City Wise"
      EXPECT_EQ(f.ui().dr->text(), "5000.00");
      EXPECT_EQ(f.ui().cr->text(), "2000.00");
      // Changed only now, so that Alt+P brings up a preview whose title can be checked.
      ctx.year.org_ptr = "L";
      bool previewed = false;
      vemo::testing::when_modal([&](QWidget* w) {
        previewed = w->windowTitle().startsWith("LUDHIANA");
        w->close();
      });
      alt(Qt::Key_P);
      EXPECT_TRUE(previewed);
      tab_to("pdf");
      when_up<output::print_choice>([&](output::print_choice&) {
        key(Qt::Key_Tab);  // "PRINTER" to "PDF"
        ASSERT_EQ(focused(), "pdf");
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);  // "PDF File"
      ASSERT_FALSE(pdf.empty());
      const std::string text = vemo::testing::pdf_text(pdf);
      EXPECT_NE(text.find("RAM TRADERS"), std::string::npos) << text;
      EXPECT_NE(text.find("SHYAM LAL"), std::string::npos) << text;
      listed = true;
      key(Qt::Key_Escape);  // the list
    });
    alt(Qt::Key_T);  // "TRIAL BALANCE"
    // By now the list has closed and control is back with the menu. A turn of the event loop and
    // an explicit activation make sure that Escape reaches the menu.
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_F);
  EXPECT_TRUE(listed);

  bool shown = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    when_up<drcr>([&](drcr& f) {
      alt(Qt::Key_B);
      EXPECT_EQ(focused(), "same");
      alt(Qt::Key_S);
      // The report's display is fetched as a top-level window and activated, since keys go to
      // whichever window is active.
      output::display* d = active<output::display>();
      ASSERT_NE(d, nullptr);
      int row = -1;
      for (int r = 0; r < d->rows()->row_total() && row < 0; ++r)
        if (d->rows()->text(r, "detail").contains("RAM TRADERS")) row = r;
      ASSERT_GE(row, 0);
      // The display starts on its first row, so as many Down keys as the row's index lead to RAM
      // TRADERS.
      for (int r = 0; r < row; ++r) key(Qt::Key_Down);
      bool statement = false;
      when_up<ledger::books::actdet>([&](ledger::books::actdet&) {
        statement = true;
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);
      EXPECT_TRUE(statement);
      EXPECT_EQ(ctx.doc.actcd, "0100");
      shown = true;
      // Windows are closed from the inside out: the display, then the options, then the menu. Each
      // is activated first so that its Escape does not go to another.
      QTest::qWait(1);
      d->activateWindow();
      key(Qt::Key_Escape);
      QTest::qWait(1);
      f.activateWindow();
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_L);  // "DR/CR LIST"
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_F);
  EXPECT_TRUE(shown);
  m.hide();
}

}  // namespace
}  // namespace vemo::ledger::finals
