// The final-accounts options forms and book closing through their windows: the
// options stored at each run, the boxes each form shows, the outputs by button.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "data/schema/schema.h"
#include "ledger/finals/bclosed.h"
#include "ledger/finals/final_names.h"
#include "ledger/finals/forms/bclosed.h"
#include "ledger/finals/forms/bsheet.h"
#include "ledger/finals/forms/gpdepint.h"
#include "ledger/finals/forms/notes.h"
#include "ledger/forms/register.h"
#include "output/forms/leaser.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/date_boxes.h"
#include "support/files.h"
#include "support/modal.h"
#include "ui_bclosed.h"
#include "ui_bsheet.h"
#include "ui_gpdepint.h"
#include "ui_main.h"
#include "ui_print_choice.h"
#include "ui_trading.h"

namespace vemo::ledger::finals {
namespace {

namespace fs = std::filesystem;
using base::date;

// Every test starts from one company with one year and a small balanced ledger. `s` fills the
// tables and is closed before `ses` opens them for the forms, so the forms read finished rows.
class bsheet_forms_test : public startup::testing::forms_folder_test {
 protected:
  bsheet_forms_test() {
    register_startup();
    output::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    // The one company row; `go_top` further down relies on it being the first when the company is
    // chosen.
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
    // The working date, 1 December 2024, is what the balance sheet form later shows in its date
    // box.
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    s->close_all();
    data::modistru(*s, ctx.year.org_path);                // as the accounting main form does
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    // Raw printing becomes a file copy, so a test can compare the bytes that reached the printer
    // with the report file.
    ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
    // The report folder is set outside the fixture's own members, so it outlives a test unless the
    // destructor resets it.
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    clear(act);
    auto acct = [&](const char* code, const char* name, const char* type, int obal) {
      act.append(
          {{"am_code", code}, {"am_name", name}, {"am_type", type}, {"am_obal", decimal(obal)}});
    };
    // Opening balances are signed: debit positive, credit negative. Cash 1000 and owner -1000
    // cancel, so the books start balanced.
    acct("0001", "CASH IN HAND", "1002", 1000);
    acct("0201", "OWNER", "0200", -1000);
    acct("0600", "SALES", "1600", 0);
    acct("0910", "RENT", "1302", 0);
    // This account and 9100 start at nil; the setup row below names them in `bc_pl` and `bc_td`,
    // so the codes must agree.
    acct("9000", "P&L CLOSED A/C", "1302", 0);
    acct("9100", "TRADING CLOSING A/C", "1301", 0);
    auto& v = s->use("vou_trn");
    auto leg = [&](const char* code, const char* dc, int amt) {
      v.append({{"vou_date", date(2024, 6, 1)},
                {"vou_type", "JV"},
                {"vou_no", 1},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "T"}});
    };
    // Four legs of one voucher, debits 1000 and credits 1000. They leave cash at 1000 + 900 - 100
    // = 1800 and a profit of 900 - 100 = 800, the figures behind the balance sheet total checked
    // in the last test.
    leg("0600", "C", 900);
    leg("0001", "D", 900);
    leg("0910", "D", 100);
    leg("0001", "C", 100);
    auto& st = s->use("setup");
    // Setup is used as a single row: one is added if the new year has none, then the first is
    // filled.
    if (st.reccount() == 0) st.append_blank();
    st.go_top();
    st.replace({{"bc_pl", "9000"}, {"bc_td", "9100"}, {"trad_head", "TRADING & P&L A/C AS ON"}});
    s->close_all();
    for (const char* t : {"actmst", "setup", "vou_trn", "bsheet"}) data::open(ses, t);
  }
  ~bsheet_forms_test() override { base::set_report_folder({}); }
  static void clear(table::area& a) {
    for (a.go_top(); !a.eof(); a.skip()) a.delete_row();
  }
  std::string stored(const char* col) {
    auto& b = data::open(ses, "bsheet");
    b.go_top();
    return b.eof() ? std::string("<none>") : base::rtrim(b.get(col).text());
  }
  // --- keys, to the focused control of the window on top
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // Pending events are processed before returning, so focus changes and posted work are done when
  // the next key looks for its target.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // The target is found once for the whole text. If the first character opens an editor, the rest
  // would still go to the old control; such text has to be sent one character at a time.
  static void type(const char* text) {
    QTest::keyClicks(keyboard(), text);
    QCoreApplication::processEvents();
  }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  // Gives up after 60 tabs, so a control that can't be reached fails the check instead of looping
  // for ever. The assertion returns from this helper alone; the calling test goes on.
  static void tab_to(const std::string& name) {
    for (int i = 0; i < 60 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
  std::string report() { return vemo::testing::file_bytes(base::report_folder() / "BSHEET.PRN"); }
};

// The options table is emptied before the form is built, so the boxes show defaults rather than an
// earlier run's choices. Just two switches are typed; the print must add exactly one row and keep
// the untouched `capshin` blank.
TEST_F(bsheet_forms_test, a_first_run_stores_what_was_shown_and_blanks_stay_blank) {
  { clear(data::open(ses, "bsheet")); }
  bsheet f(prog, program_sv);
  auto& u = f.ui();
  EXPECT_EQ(u.pdep->text(), "");
  EXPECT_EQ(u.bstk->text(), "");
  EXPECT_EQ(u.dt->text(), "01/12/2024");  // org_tdt
  EXPECT_EQ(u.td->text(), "TRADING & P&L A/C AS ON");
  u.pdep->setText("N");
  u.lastfig->setText("Y");
  f.print();
  EXPECT_EQ(data::open(ses, "bsheet").count_visible(), 1u);
  EXPECT_EQ(stored("pdep"), "N");
  EXPECT_EQ(stored("lastfig"), "Y");
  EXPECT_EQ(stored("capshin"), "");
  // The printer driven by its codes receives the file unchanged, codes included.
  const std::string printed = vemo::testing::file_bytes(root / "lpt1.out");
  EXPECT_EQ(printed, report());
  // The hex escape stops at P, which is no hex digit, so the text is three characters.
  EXPECT_NE(printed.find("\x1bP\x12"), std::string::npos);
  EXPECT_NE(printed.find("BALANCE SHEET AS ON 01/12/2024"), std::string::npos);
  // capshin blank: no capital schedule page.
  EXPECT_EQ(printed.find("SCHEDULE OF CAPITAL"), std::string::npos);
}

TEST_F(bsheet_forms_test, a_y_n_box_refuses_any_other_letter) {
  bsheet f(prog, program_sv);
  f.ui().divpf->setText("X");
  // The answer is queued before the call, because refusing the letter raises a message that needs
  // a reply.
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.yn_left(f.ui().divpf, Qt::Key_Tab));
  EXPECT_EQ(msg.log().back().text, "Y or N");
  f.ui().divpf->setText("Y");
  EXPECT_TRUE(f.yn_left(f.ui().divpf, Qt::Key_Tab));
}

// `inc_exp` and `drlst` have been set to Y beforehand. Saving from the trading form must write its
// own boxes, here `divpf`, into the same row without resetting those two.
TEST_F(bsheet_forms_test, the_trading_form_keeps_the_columns_it_does_not_show) {
  {
    auto& b = data::open(ses, "bsheet");
    if (b.reccount() == 0) b.append_blank();
    b.go_top();
    b.replace({{"inc_exp", "Y"}, {"drlst", "Y"}});
  }
  // With the viewer taken out of the form list, `screen()` runs without a window that would wait
  // for a user.
  prog.forms().remove(names::showdet);
  trading f(prog, program_sv);
  EXPECT_EQ(f.ui().tdonly->text(), "N");
  f.ui().divpf->setText("N");
  f.screen();
  EXPECT_EQ(stored("inc_exp"), "Y");
  EXPECT_EQ(stored("drlst"), "Y");
  EXPECT_EQ(stored("divpf"), "N");
  // Income and expenditure form: no trading account, only the profit and loss one.
  auto& cb = ses.select("cb");
  bool sales = false;
  for (cb.go_top(); !cb.eof(); cb.skip())
    sales = sales || cb.get("narr").text().find("BY SALES") != std::string::npos;
  EXPECT_TRUE(sales);
  EXPECT_EQ(report().find("BALANCE SHEET"), std::string::npos);
}

// Items worth 93000 with no account of nature 1400 must make both forms warn that the stock is not
// in the books. Once an account of that nature holds 93000, the label shows that sum and the
// warning goes.
TEST_F(bsheet_forms_test, the_forms_say_where_the_stock_figures_come_from) {
  {
    auto& items = data::open(ses, "items");
    items.append({{"item_code", "0001"}, {"item_desc", "SOAP"}, {"item_opval", decimal(93000)}});
    ses.close("items");
  }
  auto says = [&](const QLabel* l, const char* part) {
    return l->text().toStdString().find(part) != std::string::npos;
  };
  {
    trading t(prog, program_sv);
    bsheet b(prog, program_sv);
    for (const QLabel* l : {t.ui().stock_source, b.ui().stock_source}) {
      EXPECT_TRUE(says(l, "accounts of nature 1400 (0.00)")) << l->text().toStdString();
      EXPECT_TRUE(says(l, "Send Stk to B.Sheet"));
      EXPECT_TRUE(says(l, "The items' opening stock (93000.00) is not in the books"));
    }
  }
  // The label's own look at the items must not leave its work alias open in the session.
  EXPECT_EQ(ses.find("stock_source_items"), nullptr);
  // With the items' value as an opening stock account's balance: nothing more to say.
  data::open(ses, "actmst").append({{"am_code", "0400"},
                                    {"am_name", "OPENING STOCK"},
                                    {"am_type", "1400"},
                                    {"am_obal", decimal(93000)}});
  // A new form is built because the earlier ones were made before the account existed.
  trading t(prog, program_sv);
  EXPECT_TRUE(says(t.ui().stock_source, "(93000.00)"));
  EXPECT_FALSE(says(t.ui().stock_source, "not in the books"));
}

// Gross profit is written twice when both accounts are printed: as a TO line closing the trading
// account and as a BY line opening profit and loss. Finding the first without the second shows
// that the output stopped after the trading account.
TEST_F(bsheet_forms_test, only_the_trading_account) {
  {
    auto& b = data::open(ses, "bsheet");
    if (b.reccount() == 0) b.append_blank();
    b.go_top();
    b.replace({{"inc_exp", "N"}});
  }
  prog.forms().remove(names::showdet);
  trading f(prog, program_sv);
  f.ui().tdonly->setText("Y");
  f.screen();
  const std::string r = report();
  EXPECT_NE(r.find("TO GROSS PROFIT"), std::string::npos);
  EXPECT_EQ(r.find("BY GROSS PROFIT"), std::string::npos);
}

TEST_F(bsheet_forms_test, book_closed_goes_on_to_book_closing_without_the_notes) {
  bsheet f(prog, program_sv);
  f.ui().bstk->setText("-50");  // a negative closing stock: a note
  bool opened = false;
  // The handler is set before `book_closed()`, since that call doesn't return until the closing
  // window is shut.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* c = qobject_cast<bclosed*>(w);
    ASSERT_NE(c, nullptr);
    opened = true;
    // Proceed stays disabled until the day has been left with an accepted date, so `day_left` must
    // come first.
    EXPECT_FALSE(c->ui().proceed->isEnabled());
    EXPECT_TRUE(c->day_left(Qt::Key_Tab));
    EXPECT_TRUE(c->ui().proceed->isEnabled());
    msg.answer(runtime::choice::ok);
    msg.answer(runtime::choice::ok);
    // An exception must not travel out through Qt's event loop. Caught here, it becomes a test
    // failure, and the window is still closed so that the modal call can return.
    try {
      c->proceed();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    c->close();
  });
  // Messages from this point on are the ones searched for the note heading, so earlier ones can't
  // affect the result.
  const size_t before = msg.log().size();
  f.book_closed();
  EXPECT_TRUE(opened);
  // On failure the lambda joins the logged messages, which show why the closing was refused.
  EXPECT_TRUE(books_closed(ses)) << [&] {
    std::string all;
    for (const auto& m : msg.log()) all += m.text + " | ";
    return all;
  }();
  for (size_t i = before; i < msg.log().size(); ++i)
    EXPECT_NE(msg.log()[i].text, "Following Error Occured in Balance Sheet ");
}

// For each form: a label, a maker, the boxes to try and a date to type. Both dates lie inside the
// 2024-2025 year, as book closing refuses a day outside it.
TEST_F(bsheet_forms_test, date_boxes_take_a_date_as_typed) {
  vemo::testing::expect_date_boxes(
      {{"balance sheet", [&] { return std::unique_ptr<QWidget>(new bsheet(prog, program_sv)); },
        [](QWidget& f) { return std::vector<QLineEdit*>{static_cast<bsheet&>(f).ui().dt}; },
        date(2024, 11, 15)},
       {"book closing", [&] { return std::unique_ptr<QWidget>(new bclosed(prog, program_sv)); },
        [](QWidget& f) { return std::vector<QLineEdit*>{static_cast<bclosed&>(f).ui().day}; },
        date(2025, 3, 31)}},
      msg);
}

// The year ends on 31/03/2025, the day offered at first; 01/04/2025 is one day over and must be
// refused, with Delete left disabled.
TEST_F(bsheet_forms_test, book_closing_refuses_a_date_out_of_the_year) {
  bclosed c(prog, program_sv);
  EXPECT_EQ(c.ui().day->text(), "31/03/2025");
  c.ui().day->setText("01/04/2025");
  EXPECT_FALSE(c.day_left(Qt::Key_Tab));
  EXPECT_EQ(msg.log().back().text, out_of_year);
  EXPECT_FALSE(c.ui().remove->isEnabled());
}

// A run's notes: in `err` after the balance sheet's Screen, in the plain list
// after Print and after the trading account's Screen; the output goes on.
TEST_F(bsheet_forms_test, the_notes_come_in_err_or_in_the_plain_list_by_button) {
  prog.forms().remove(names::showdet);
  prog.forms().remove(names::bshview);  // the balance sheet's Screen shows no viewer here
  int errs = 0;
  // A routine stands in for the `err` form. It counts the calls and reads the note from the
  // `alert` table while the run still has it.
  prog.forms().add_routine(names::err, [&](platform::program&, QWidget*) {
    ++errs;
    EXPECT_EQ(base::rtrim(ses.select("alert").text("note")), "CLOSING STOCK -VE");
  });
  bsheet b(prog, program_sv);
  trading t(prog, program_sv);
  struct kase {
    const char* button;
    std::function<void()> press;
    bool in_err;
  };
  for (const kase& k : {kase{"bsheet Screen", [&] { b.screen(); }, true},
                        kase{"bsheet Print", [&] { b.print(); }, false},
                        kase{"trading Screen", [&] { t.screen(); }, false}}) {
    SCOPED_TRACE(k.button);
    // Both forms get the negative stock, so the button pressed is what decides where the note
    // appears.
    b.ui().bstk->setText("-50");  // a negative closing stock: a note
    t.ui().bstk->setText("-50");
    std::vector<std::string> listed;
    // A handler is set just for the runs that open the plain list; otherwise it would be left
    // waiting for a window that doesn't come.
    if (!k.in_err)
      vemo::testing::when_modal([&](QWidget* w) {
        auto* n = qobject_cast<notes*>(w);
        ASSERT_NE(n, nullptr);
        for (int r = 0; r < n->rows().row_total(); ++r)
          listed.push_back(n->rows().text(r, "note").toStdString());
        // The list is for reading: its first cell must not be editable.
        EXPECT_EQ(n->rows().flags(n->rows().index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
        key(Qt::Key_Escape);
        EXPECT_FALSE(n->isVisible());
      });
    // `errs` keeps counting across the three runs, so each is judged by the difference. The
    // message log is cleared for the same reason: the first alert must belong to this run.
    const int errs_before = errs;
    msg.clear();
    k.press();
    ASSERT_FALSE(msg.alerts().empty());
    EXPECT_EQ(msg.alerts().front(), "Following Error Occured in Balance Sheet ");
    EXPECT_EQ(errs - errs_before, k.in_err ? 1 : 0);
    EXPECT_EQ(listed, k.in_err ? std::vector<std::string>{}
                               : std::vector<std::string>{"CLOSING STOCK -VE"});
  }
  // Printed after the notes.
  EXPECT_NE(vemo::testing::file_bytes(root / "lpt1.out").find("BALANCE SHEET AS ON"),
            std::string::npos);
}

// The rates typed in "Fill Information", capital accounts first, then the
// depositors, are stored in the heads and give the run its interest.
TEST_F(bsheet_forms_test, interest_takes_the_rates_typed_in_fill_information) {
  {
    auto& act = data::open(ses, "actmst");
    act.append({{"am_code", "0500"},
                {"am_name", "DEPOSITOR"},
                {"am_type", "0501"},
                {"am_natu", "Unsecured Loans"},
                {"am_obal", decimal(-2000)}});
  }
  prog.forms().remove(names::showdet);
  trading f(prog, program_sv);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The year's last day gives a full year of interest, which makes the expected amounts plain
  // percentages.
  f.ui().dt->setText("31/03/2025");
  f.ui().pinttc->setText("Y");
  f.ui().pinttd->setText("Y");
  std::vector<std::string> asked;  // the accounts of each dialog, in turn
  // Prepares for one dialog, and through `next` for the one after it. `rate` and `next` are
  // captured by value because the handler runs after this call has returned.
  std::function<void(const char*, std::function<void()>)> fill = [&](const char* rate,
                                                                     std::function<void()> next) {
    vemo::testing::when_modal([&, rate, next](QWidget* w) {
      auto* d = qobject_cast<gpdepint*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "Fill Information");
      EXPECT_LE(d->sizeHint().width(), 1366);
      EXPECT_LE(d->sizeHint().height(), 728);
      auto& rows = d->rows();
      std::vector<std::string> headers;
      for (int c = 0; c < rows.columnCount(); ++c)
        headers.push_back(rows.column(c).header.toStdString());
      EXPECT_EQ(headers, (std::vector<std::string>{"Code", "A/c Name", "NATURE", "Dep/P.F", "INTT%",
                                                   "GP.Ratio"}));
      std::string names;
      // Names are joined without a separator, so a match with "OWNER" also proves that no other
      // named account was listed.
      for (int r = 0; r < rows.row_total(); ++r) names += rows.text(r, "am_name").toStdString();
      asked.push_back(names);
      EXPECT_EQ(QApplication::focusWidget(), &d->rows_view());
      d->rows_view().setCurrentIndex(rows.index(0, 4));                      // INTT%
      // Sent singly so that the first digit opens the cell's editor and the following ones are
      // typed into it.
      for (const char* c = rate; *c; ++c) type(std::string(1, *c).c_str());  // the editor opens
      key(Qt::Key_Return);  // on to GP.Ratio, its editor open
      key(Qt::Key_Escape);  // the editor
      key(Qt::Key_Escape);  // "Exit"
      EXPECT_FALSE(d->isVisible());
      // The next handler is set once this dialog is closed, so it meets the second dialog and not
      // this one again.
      if (next) next();
    });
  };
  // 12 goes to the capital accounts and 10 to the depositors; the empty function ends the chain.
  fill("12", [&] { fill("10", {}); });
  f.screen();
  EXPECT_EQ(asked, (std::vector<std::string>{"OWNER", "DEPOSITOR"}));
  auto& act = data::open(ses, "actmst");
  auto head = [&](const char* code, const char* col) {
    for (act.go_top(); !act.eof(); act.skip())
      if (base::rtrim(act.text("am_code")) == code) return act.get(col).number().str(2);
    return std::string("<none>");
  };
  EXPECT_EQ(head("0201", "am_intt"), "12.00");
  EXPECT_EQ(head("0500", "am_intt"), "10.00");
  EXPECT_EQ(head("0201", "am_intamt"), "120.00");  // 1,000 at 12 % for the year
  // 2,000 at 10 % for the year.
  EXPECT_EQ(head("0500", "am_intamt"), "200.00");
  f.close();
}

// The figures of the "TOTAL RS....." line of the balance sheet.
std::vector<std::string> sheet_totals(const std::string& text) {
  std::vector<std::string> out;
  const size_t at = text.find("TOTAL RS.....     ");
  if (at == std::string::npos) return out;
  const std::string line = text.substr(at, text.find('\r', at) - at);
  std::string word;
  // The added blank ends the last word, which would otherwise not be stored.
  for (char c : line + " ") {
    if (c == ' ' || c == '!') {
      // `isdigit` is undefined for negative values, and a plain `char` from the report may be
      // negative; hence the cast.
      if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return out;
}

// Each handler is set just before the key that opens its window, and that key call returns when
// the window has closed. The nesting therefore follows the windows: menu, form, then print choice
// or viewer.
TEST_F(bsheet_forms_test, the_road_from_the_main_form_with_keys) {
  ctx.year.org_ptr = "L";
  std::vector<QStringList> launched;
  std::string pdf_source;  // the file as the utility was given it
  output::set_launcher([&](const QString&, const QStringList& a) {
    launched.push_back(a);
    // Read at once, because the trading account run later in this test writes BSHEET.PRN again.
    pdf_source = vemo::testing::file_bytes(a.back().toStdString());
    return true;
  });
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool printed = false, shown = false, closed = false, reopened = false;
  // Alt+F, Alt+B: the balance sheet, its date and a switch typed, Alt+P, "PDF".
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    vemo::testing::when_modal([&](QWidget* w) {
      ASSERT_NE(qobject_cast<bsheet*>(w), nullptr);
      EXPECT_EQ(focused(), "dt");
      // Puts the caret at the start, so the eight digits fill the date from the day on, without
      // typing the slashes.
      key(Qt::Key_Home);
      type("31032025");
      tab_to("lastfig");
      type("N");
      vemo::testing::when_modal([&](QWidget* c) {
        auto* choice = qobject_cast<output::print_choice*>(c);
        ASSERT_NE(choice, nullptr);
        tab_to("pdf");
        key(Qt::Key_Return);
        printed = true;
      });
      alt(Qt::Key_P);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_B);
    // Alt+R, Alt+S: the trading account on the screen.
    vemo::testing::when_modal([&](QWidget* w) {
      ASSERT_NE(qobject_cast<trading*>(w), nullptr);
      vemo::testing::when_modal([&](QWidget* v) {
        auto* d = qobject_cast<output::showdet*>(v);
        ASSERT_NE(d, nullptr);
        std::string all;
        for (int r = 0; r < d->rows()->row_total(); ++r)
          all += d->rows()->text(r, d->rows()->column(0).field).toStdString() + "\n";
        EXPECT_NE(all.find("TRADING & P&L A/C AS ON "), std::string::npos) << all;
        EXPECT_NE(all.find("BY SALES"), std::string::npos) << all;
        shown = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_R);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_F);
  EXPECT_TRUE(printed);
  EXPECT_TRUE(shown);
  // One launch in all: the PDF button starts the utility, the trading account's Screen does not.
  ASSERT_EQ(launched.size(), 1u);
  const std::string file = launched[0].back().toStdString();
  EXPECT_EQ(fs::path(file).filename(), "BSHEET.PRN");
  EXPECT_NE(pdf_source.find("BALANCE SHEET AS ON 31/03/2025"), std::string::npos);
  const auto totals = sheet_totals(pdf_source);
  ASSERT_EQ(totals.size(), 2u) << pdf_source;
  EXPECT_EQ(totals[0], totals[1]);
  // Assets are cash of 1800; the other side is the owner's 1000 plus the profit of 800.
  EXPECT_EQ(totals[0], "1800.00");

  // Alt+D, Alt+B: book closing on the year's last day, Proceed, then Delete.
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    vemo::testing::when_modal([&](QWidget* w) {
      auto* c = qobject_cast<bclosed*>(w);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(focused(), "day");
      // Return leaves the day box with its date accepted, which enables Proceed for the tabs that
      // follow.
      key(Qt::Key_Return);
      tab_to("proceed");
      key(Qt::Key_Return);
      // The state is taken between the two buttons, as Delete opens the books again straight
      // afterwards.
      closed = books_closed(ses);
      tab_to("remove");
      key(Qt::Key_Return);
      reopened = !books_closed(ses);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_B);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_D);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(reopened);
  // The launcher refers to this test's local variables, so it must be dropped before they go out
  // of scope.
  output::set_launcher({});
  m.hide();
}

}  // namespace
}  // namespace vemo::ledger::finals
