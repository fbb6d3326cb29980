// The multiple trading accounts through their windows: the setup grid of
// td_setup and the options that run them, and the road from the main form.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <tuple>
#include <sstream>

#include "../../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/finals/final_names.h"
#include "ledger/finals/forms/multrad.h"
#include "output/forms/viewers.h"
#include "ledger/books/names.h"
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
#include "ui_multrad.h"
#include "ui_tradset.h"

namespace vemo::ledger::finals {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;

// Each test starts from a year with four accounts, four vouchers, one bsheet record and two
// td_setup rows, with all tables closed. It then opens the tables its window expects through
// open_setup or open_options. The setup grid and the options are first tried through their
// methods, then reached from the main form with keys.
class multrad_forms_test : public startup::testing::forms_folder_test {
 protected:
  multrad_forms_test() {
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
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    // The path comes from ctx.year, so the year has to be chosen first.
    data::modistru(*s, ctx.year.org_path);
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    base::set_report_folder(root / "user_reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    auto& act = s->use("actmst");
    // The accounts that come with a new year are removed, so the four below are the whole master
    // and a code such as "ZZ" is sure to be unknown.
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
    // Purchases come to 5000 + 3000 = 8000, sales to 8000 + 4000 = 12000, and cash ends at 4000 in
    // debit.
    pair(date(2024, 4, 10), 1, "0500", "0001", 5000);
    pair(date(2024, 4, 12), 2, "0001", "0600", 8000);
    pair(date(2024, 5, 10), 3, "0500", "0001", 3000);
    pair(date(2024, 5, 12), 4, "0001", "0600", 4000);
    auto& b = s->use("bsheet");
    // The switches live in a single record, which is added only if the new year has none.
    if (b.reccount() == 0) b.append_blank();
    b.go_top();
    b.replace({{"pdep", "N"}, {"pinttc", "N"}, {"pinttd", "N"}, {"divpf", "N"}, {"trad", "Y"}});
    // Sales is left out of the setup on purpose: the grid test types its code 0600 as a new entry.
    auto& td = s->use("td_setup");
    for (auto [code, name, no] : {std::tuple{"0400", "OPENING STOCK", 1}, {"0500", "PURCHASES", 1}})
      td.append({{"code", code}, {"act_nm", name}, {"no", decimal(no)}, {"td_gp", decimal(10)}});
    s->close_all();
  }
  // The report folder and the installed layouts are set for the whole process and would carry over
  // into the next test. Leftover forms go while the base fixture's program still exists.
  ~multrad_forms_test() override {
    base::set_report_folder({});
    platform::set_installed_layouts({});
    vemo::testing::delete_top_levels<platform::form>();
  }
  // Both legs carry the same amount, so a voucher always balances. The first pair in the braces
  // fixes the type of the elements, which lets the second be written without it.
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
  void record_statements() {
    prog.forms().remove(ledger::names::actdet);
    prog.forms().add_routine(ledger::names::actdet,
                             [this](platform::program&, QWidget*,
                                    const data::names::account_period& a) {
                               statements.push_back(a);
                             });
  }
  static std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  static QWidget* keyboard() {
    // Keys follow the active window and its focused control, as they would for a user; the window
    // itself takes them when none of its controls has the focus.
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
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    // Register this before the key that opens the window, since that key does not return until the
    // window closes. The wait goes on past other modal windows, such as the menu, until a T is on
    // top.
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
          // Stopped before act is called, because act can run event loops in which the timer would
          // fire again for the same window.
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

  // The masters menu's way in: actmst, and td_setup for exclusive use.
  void open_setup() {
    s->close_all();
    s->use("actmst");
    s->use("td_setup", {}, true).go_top();
  }
  void open_options() {
    s->close_all();
    data::open_all(*s, {"actmst", "setup", "vou_trn", "td_setup", "bsheet"});
  }
  // Joins code and name as "0500/PURCHASES", so that one comparison covers both columns and the
  // row order; an empty row reads "/".
  std::vector<std::string> codes(tradset& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.model()->row_total(); ++r)
      out.push_back(f.model()->text(r, "code").toStdString() + "/" +
                    f.model()->text(r, "act_nm").toStdString());
    return out;
  }
};

TEST_F(multrad_forms_test, the_setup_grid_takes_codes_and_rows) {
  open_setup();
  // The pick list stands on the account it highlighted when left.
  std::vector<std::string> picked;
  prog.forms().remove(ledger::books::names::actlst);
  // Stands in for the pick list, whose answer is the record it leaves actmst on. Here that is
  // always 0600, whatever was typed, and each call is noted so the test can count them.
  prog.forms().add_routine(ledger::books::names::actlst,
                           [this, &picked](platform::program&, QWidget*, const std::string& t) {
                             picked.push_back(t);
                             auto& act = s->select("actmst");
                             act.set_order("");
                             for (act.go_top(); !act.eof() && act.text("am_code") != "0600";)
                               act.skip();
                           });
  tradset f(prog, program_sv);
  EXPECT_EQ(codes(f), (std::vector<std::string>{"0400/OPENING STOCK", "0500/PURCHASES"}));
  struct code_case {
    const char* typed;
    Qt::Key left_by;
    const char* want;
    size_t picks;
  };
  // The cases run in order on the same row, and picks is a running total. Tab stores the code but
  // keeps the old name, Return looks the name up, and an unknown or empty code opens the pick
  // list. The last code is known, so the count stays at 2.
  for (const code_case& c : std::vector<code_case>{{"0600", Qt::Key_Tab, "0600/PURCHASES", 0},
                                                   {"0600", Qt::Key_Return, "0600/SALES", 0},
                                                   {"ZZ", Qt::Key_Return, "0600/SALES", 1},
                                                   {"", Qt::Key_Return, "0600/SALES", 2},
                                                   {"0001", Qt::Key_Return, "0001/CASH IN HAND", 2}}) {
    SCOPED_TRACE(c.typed);
    f.code_entered(1, c.typed, c.left_by);
    EXPECT_EQ(codes(f)[1], c.want);
    EXPECT_EQ(picked.size(), c.picks);
  }
  // The other columns are written as typed.
  EXPECT_TRUE(f.model()->set_text(1, "no", "4"));
  EXPECT_TRUE(f.model()->set_text(1, "head", "SHOP B"));
  auto& td = s->select("td_setup");
  // Moves the td_setup record to the grid's row 1, so the fields read next belong to the row just
  // written.
  f.model()->go(1);
  EXPECT_EQ(td.number("no"), decimal(4));
  EXPECT_EQ(td.text("head"), "SHOP B");
  // "Insert Line Before" on the first row puts the empty row first; Delete asks nothing.
  f.rows()->setCurrentIndex(f.model()->index(0, 0));
  f.insert_before();
  EXPECT_EQ(codes(f), (std::vector<std::string>{"/", "0400/OPENING STOCK", "0001/CASH IN HAND"}));
  f.add();
  // Three rows after the insertion and a fourth added at the end, which takes the focus as row 3.
  EXPECT_EQ(codes(f).size(), 4u);
  EXPECT_EQ(f.rows()->currentIndex().row(), 3);
  // The length of the message log before the delete; if it has not changed afterwards, no question
  // was asked.
  const size_t shown = msg.log().size();
  f.rows()->setCurrentIndex(f.model()->index(1, 0));
  f.remove();
  EXPECT_EQ(codes(f), (std::vector<std::string>{"/", "0001/CASH IN HAND", "/"}));
  EXPECT_EQ(msg.log().size(), shown);
}

TEST_F(multrad_forms_test, the_options_wait_for_a_basis_and_refuse_other_letters) {
  open_options();
  multrad f(prog, program_sv);
  auto& u = f.ui();
  EXPECT_EQ(u.dt->text().toStdString(), ctx.year.org_tdt.dmy());
  EXPECT_EQ(u.pdep->text(), "N");
  // The fixture stores no value for this switch, yet the box comes up with "Y".
  EXPECT_EQ(u.bs->text(), "Y");
  EXPECT_FALSE(u.screen->isEnabled());
  EXPECT_FALSE(u.print->isEnabled());
  struct box_case {
    QLineEdit* box;
    const char* message;
  };
  // Each box is tried with "X", which has to bring up its own message and hold the focus, and then
  // with "N", which lets it go.
  for (const box_case& c : std::vector<box_case>{{u.pdep, "Provide Depriciation  Y or N"},
                                                 {u.pinttc, "Provide Intt.on Capital  Y or N"},
                                                 {u.pinttd, "Provide intt. on Depositors  Y or N"},
                                                 {u.divpf, "Divide Profit to Capital  Y or N"},
                                                 {u.bs, "Show Balance Sheet  Y or N"}}) {
    SCOPED_TRACE(c.message);
    c.box->setText("X");
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(f.yn_left(c.box, c.message, Qt::Key_Tab));
    EXPECT_EQ(msg.log().back().text, c.message);
    c.box->setText("N");
    EXPECT_TRUE(f.yn_left(c.box, c.message, Qt::Key_Tab));
  }
  f.basis(2);
  EXPECT_TRUE(u.screen->isEnabled());
  EXPECT_TRUE(u.print->isEnabled());
  EXPECT_EQ(f.choice(), 2);
  // A basis can be changed before the run, and the last one chosen counts.
  f.basis(1);
  EXPECT_EQ(f.choice(), 1);
  // The stored value is "N", so finding "Y" in bsheet after the run shows that the run saved the
  // boxes.
  u.pdep->setText("Y");
  bool shown = false;
  // The accounts come up in a modal window inside run_accounts, so the handler that closes it is
  // set beforehand.
  vemo::testing::when_modal([&](QWidget* w) {
    shown = qobject_cast<output::showdet*>(w) != nullptr;
    w->close();
  });
  f.run_accounts(1);
  EXPECT_TRUE(shown);
  auto& b = s->select("bsheet");
  b.go_top();
  EXPECT_EQ(b.text("pdep"), "Y");
  EXPECT_GT(s->select("cb").reccount(), 0u);
}

TEST_F(multrad_forms_test, without_a_bsheet_record_the_switches_are_blank_and_it_still_runs) {
  open_options();
  auto& b = s->select("bsheet");
  // Going to the top again after each delete works because deleted rows are passed over; the loop
  // ends when no record is left.
  for (b.go_top(); !b.eof(); b.go_top()) b.delete_row();
  multrad f(prog, program_sv);
  auto& u = f.ui();
  EXPECT_EQ(u.pdep->text(), "");
  // With no record to read, the boxes come up blank and each needs a letter before the run.
  for (QLineEdit* e : {u.pdep, u.pinttc, u.pinttd, u.divpf}) e->setText("N");
  u.bs->setText("N");
  f.basis(1);
  vemo::testing::when_modal([&](QWidget* w) { w->close(); });
  f.run_accounts(1);
  b.go_top();
  // The run does not add a record to hold the switches; it works from the boxes alone.
  EXPECT_TRUE(b.eof());  // nothing stored
  EXPECT_GT(s->select("cb").reccount(), 0u);
}

TEST_F(multrad_forms_test, the_road_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // Stays at -1 if the setup window does not come up; the fixture's two td_setup rows make it 2.
  int rows = -1;
  vemo::testing::when_modal([&](QWidget* menu) {
    when_up<tradset>([&](tradset& f) {
      rows = f.model()->row_total();
      key(Qt::Key_Escape);
    });
    // Walks the menu with Tab until the button has the focus, giving up after 60 keys. The check
    // that follows reports it if the button was not reached.
    for (int i = 0; i < 60 && focused() != "b_tradset"; ++i) key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "b_tradset");
    key(Qt::Key_Return);
    // The setup window has closed by now. The menu is made active again so that Escape closes it
    // and lets the main form's key return.
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_M);
  EXPECT_EQ(rows, 2);
  bool shown = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    when_up<multrad>([&](multrad& f) {
      EXPECT_FALSE(f.ui().screen->isEnabled());
      // Choosing a basis by its key has to enable "Screen"; until then Alt+S would have nothing to
      // run.
      alt(Qt::Key_G);  // "On Gp Ratio"
      EXPECT_TRUE(f.ui().screen->isEnabled());
      when_up<output::showdet>([&](output::showdet&) {
        shown = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      // The accounts window was closed by its own handler, so this Escape is for the options
      // window.
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_M);  // "MULTI TRADING"
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_F);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace vemo::ledger::finals
