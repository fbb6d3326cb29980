// The depreciation chart and the two-sided viewer through their windows: the
// chart options' defaults and refusals, a rate changed in the asset grid, the
// chart's totals, Enter and print, the viewer's views, totals and drill-downs
// with the recompute after each, and the road from the main form with keys.
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "ledger/books/names.h"
#include "ledger/finals/bshview.h"
#include "ledger/finals/depchart.h"
#include "ledger/finals/final_names.h"
#include "ledger/finals/forms/bsheet.h"
#include "ledger/finals/forms/bshview.h"
#include "ledger/finals/forms/depchart.h"
#include "ledger/finals/forms/fin_dep.h"
#include "ledger/finals/forms/gpdepint.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/detshow.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "support/modal.h"
#include "ui_bsheet.h"
#include "ui_bshview.h"
#include "ui_depchart.h"
#include "ui_fin_dep.h"

namespace vemo::ledger::finals {
namespace {

using base::date;

// Runs the depreciation chart and the two-sided balance sheet viewer on five accounts whose
// figures can be worked out by hand. The constructor makes the year, swaps its accounts for these,
// names the depreciation account in setup and turns the provision on; tests that want plain totals
// turn it off in bsheet. Windows are modal, so handlers are nested and armed before the call or
// key that opens the window. Many tests add a voucher while a window is open and then look for it
// in the totals, which proves that the figures were run again.
class final_views_test : public startup::testing::forms_folder_test {
 protected:
  final_views_test() {
    register_startup();
    output::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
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
    // Comes after choose_year, because the folder it works on is taken from the chosen year in the
    // context.
    data::modistru(*s, ctx.year.org_path);
    ctx.company.org_prn = "PRN";
    base::set_report_folder(root / "user_reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    auto& act = s->use("actmst");
    // Whatever accounts the new year came with are deleted, so that only the five below enter the
    // totals.
    for (act.go_top(); !act.eof(); act.skip()) act.delete_row();
    // Opening balances are signed, debit positive and credit negative. They must add up to zero
    // for the sheet to balance: 100000 + 200000 - 300000 = 0. The rate is a yearly percentage, so
    // the full year's depreciation is 10000 on each asset, 20000 in all.
    auto acct = [&](const char* code, const char* name, const char* type, int obal, int rate) {
      act.append({{"am_code", code},
                  {"am_name", name},
                  {"am_type", type},
                  {"am_obal", decimal(obal)},
                  {"am_depr", decimal(rate)}});
    };
    acct("0001", "CASH IN HAND", "1002", 0, 0);
    acct("0201", "OWNER", "0200", -300000, 0);
    acct("0801", "MACHINERY", "0800", 100000, 10);
    acct("0802", "BUILDING", "0800", 200000, 5);
    acct("0900", "DEPRICIATION A/C", "1302", 0, 0);
    auto& st = s->use("setup");
    // replace needs a row to write to, so an empty table gets a blank one first.
    if (st.reccount() == 0) st.append_blank();
    st.go_top();
    st.replace({{"dep_ac", "0900"}});
    s->close_all();
    set_pdep("Y");
    for (const char* t : {"actmst", "setup", "vou_trn"}) data::open(ses, t);
  }
  // The report folder and the layouts are set by free functions, not kept in the fixture, so both
  // are reset here.
  ~final_views_test() override {
    base::set_report_folder({});
    platform::set_installed_layouts({});
  }
  // A debtor and a creditor of 2,000 each: both sides of the sheet 2,000 more.
  void add_parties() {
    auto& act = data::open(ses, "actmst");
    act.append({{"am_code", "1001"},
                {"am_name", "RAM & CO"},
                {"am_type", "1004"},
                {"am_town", "AGRA"},
                {"am_obal", decimal(2000)}});
    act.append({{"am_code", "0601"},
                {"am_name", "SHYAM MILLS"},
                {"am_type", "0602"},
                {"am_obal", decimal(-2000)}});
  }
  // Two legs of the same amount keep the books balanced: D on the first account, C on the second.
  // With cash as `dr` and the owner as `cr`, both sides of the sheet grow by the amount.
  void add_voucher(const char* dr, const char* cr, int amount) {
    auto& vou = data::open(ses, "vou_trn");
    for (auto [code, dc] : {std::pair{dr, "D"}, std::pair{cr, "C"}})
      vou.append({{"vou_date", date(2024, 7, 1)},
                  {"vou_type", "JV"},
                  {"vou_no", 9},
                  {"vou_acode", code},
                  {"vou_dc", dc},
                  {"vou_amt", decimal(amount)},
                  {"vou_tct", "T"}});
  }
  // Only the first row of bsheet is written. Forms have to be built after this call to show the
  // new value.
  void set_pdep(const char* v) {
    auto& b = data::open(ses, "bsheet");
    if (b.reccount() == 0) b.append_blank();
    b.go_top();
    b.replace({{"pdep", v}});
  }
  decimal rate_of(const char* code) {
    // The table is read under an alias of its own, so the scan leaves the record pointer of the
    // area behind the grid alone. The alias is closed again, which lets the helper be called
    // repeatedly.
    auto& a = s->use("actmst", "look_act");
    decimal r;
    a.scan([&](table::area& x) {
      if (base::rtrim(x.get("am_code").text()) == code) r = x.get("am_depr").number();
    });
    s->close("look_act");
    return r;
  }
  // --- keys, to the focused control of the window on top
  static QWidget* keyboard() {
    // The modal window comes first here: the windows these tests open over the main form are
    // modal, and the one on top must get the keys.
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // Typing adds to what the control holds unless the text is selected, which is why callers send
  // Ctrl+A first.
  static void type(const char* text) {
    QTest::keyClicks(keyboard(), text);
    QCoreApplication::processEvents();
  }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  static void tab_to(const std::string& name) {
    for (int i = 0; i < 60 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
  // The order of the boxes matters to callers: index 6 is the depreciation amount, which several
  // tests read alone.
  static std::vector<std::string> totals(depchart& v) {
    auto& u = v.ui();
    std::vector<std::string> out;
    for (QLineEdit* e :
         {u.t_op, u.t_addbf, u.t_addaf, u.t_asstot, u.t_sl, u.t_asstot1, u.t_depamt, u.t_wdv})
      out.push_back(e->text().toStdString());
    return out;
  }
};

// The form is built anew in each pass because it reads pdep when it opens. The provision and the
// actual depreciation switch are opposites: Y gives Y and N, N gives N and Y. Of the five accounts
// only the two of type 0800 reach the grid.
TEST_F(final_views_test, the_switches_follow_provide_depreciation) {
  for (const char* pdep : {"Y", "N"}) {
    SCOPED_TRACE(pdep);
    set_pdep(pdep);
    fin_dep f(prog, program_sv);
    EXPECT_EQ(f.ui().dt->text(), "01/12/2024");  // org_tdt
    EXPECT_EQ(f.ui().depr->text(), pdep);
    EXPECT_EQ(f.ui().actdep->text(), *pdep == 'Y' ? "N" : "Y");
    EXPECT_EQ(f.ui().post->text(), "N");
    EXPECT_TRUE(f.ui().screen->isEnabled());
    ASSERT_EQ(f.asset_rows()->row_total(), 2);  // by name
    // Sorted by name and not by code: 0802 comes before 0801. Later tests rely on this when they
    // take row 1 for the machinery.
    EXPECT_EQ(f.asset_rows()->text(0, "am_name"), "BUILDING");
    EXPECT_EQ(f.asset_rows()->text(1, "am_name"), "MACHINERY");
  }
}

// The leave handlers are called directly, without a shown window; false means that the box is not
// left. An empty box is refused just like a wrong letter, and the date tried is the first day
// after the year.
TEST_F(final_views_test, boxes_refuse_other_letters_and_dates_out_of_the_year) {
  fin_dep f(prog, program_sv);
  auto& u = f.ui();
  u.post->setText("X");
  EXPECT_FALSE(f.yn_left(u.post, Qt::Key_Tab));
  EXPECT_EQ(msg.log().back().text, "Enter Y or N");
  u.post->setText("");
  EXPECT_FALSE(f.yn_left(u.post, Qt::Key_Tab));
  u.post->setText("N");
  EXPECT_TRUE(f.yn_left(u.post, Qt::Key_Tab));
  u.dt->setText("01/04/2025");
  EXPECT_FALSE(f.dt_left(Qt::Key_Tab));
  EXPECT_EQ(msg.log().back().text, "Date is Out of Financial Year");
  // Print refuses too: no chart written.
  f.print();
  EXPECT_FALSE(std::filesystem::exists(base::report_folder() / "DEPCHART.PRN"));
}

TEST_F(final_views_test, a_rate_changed_in_the_grid_is_stored_and_used) {
  {
    fin_dep f(prog, program_sv);
    f.ui().dt->setText("31/03/2025");
    // Row 1 is the machinery and column 2 its rate. Setting the cell goes the way an edit in the
    // grid does, and the new rate is in the table before the form is left.
    ASSERT_TRUE(f.asset_rows()->setData(f.asset_rows()->index(1, 2), "20", Qt::EditRole));
    EXPECT_EQ(rate_of("0801"), decimal(20));  // at once
    bool seen = false;
    vemo::testing::when_modal([&](QWidget* w) {
      auto* v = qobject_cast<depchart*>(w);
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->ui().heading->text(), "DEPRICIATION CHART AS ON 31/03/2025");
      EXPECT_EQ(v->windowTitle(), "Depriciation Chart");
      // 1,00,000 at 20 % and 2,00,000 at 5 %.
      EXPECT_EQ(totals(*v),
                (std::vector<std::string>{"300000.00", "0.00", "0.00", "300000.00", "0.00",
                                          "300000.00", "30000.00", "270000.00"}));
      EXPECT_EQ(v->rows()->currentIndex().column(), 10);  // W.D.V
      // The box under the grid follows the current row, which is the first one when the chart
      // opens.
      EXPECT_EQ(v->ui().asset->text(), "BUILDING");
      seen = true;
      v->close();
    });
    // Comes back only when the chart has been closed, so `seen` is final on the next line.
    f.screen();
    EXPECT_TRUE(seen);
  }
  // The form is gone by now, so this catches a close that would put the old rate back.
  EXPECT_EQ(rate_of("0801"), decimal(20));  // after the form closed
}

TEST_F(final_views_test, an_empty_chart_and_the_totals_after_a_print) {
  // The chart table has to exist before the viewer is built on it, even with no rows.
  empty_depchart(ses);
  {
    depchart v(prog, program_sv, date(2025, 3, 31));
    EXPECT_EQ(totals(v), std::vector<std::string>(8, "0.00"));
    v.enter(0);  // nothing to open
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  chart_switches sw{date(2025, 3, 31), true, false, false};
  // Fills the depchart table that the next viewer shows. It has to run before that viewer is
  // built, because the totals are read from the boxes straight afterwards.
  run_chart(ses, ctx, sw, false);
  depchart v(prog, program_sv, sw.dt);
  const auto before = totals(v);
  // 10 % of 100000 and 5 % of 200000, 10000 each.
  EXPECT_EQ(before[6], "20000.00");
  bool previewed = false;
  vemo::testing::when_modal([&](QWidget* w) {
    previewed = qobject_cast<QPrintPreviewDialog*>(w) != nullptr;
    w->close();
  });
  v.print();
  EXPECT_TRUE(previewed);
  EXPECT_EQ(totals(v), before);
  // One row for each asset: a row that printing added and left behind would be counted here.
  EXPECT_EQ(ses.select("depchart").reccount(), 2u);
}

TEST_F(final_views_test, the_road_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // Both are set in nested handlers; they stay false if the chart or the statement never opened.
  bool charted = false, statement = false;
  // Alt+F, Alt+P: the chart's options; a rate typed in the grid, Alt+S: the chart.
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<fin_dep*>(w);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(focused(), "dt");
      // Selects the date shown, so that the typed one replaces it.
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
      type("31/03/2025");
      f->assets()->setFocus();
      QCoreApplication::processEvents();
      key(Qt::Key_Down);  // MACHINERY's rate
      key(Qt::Key_F2);
      // F2 has opened the cell's editor, which now holds the focus. Selecting its text makes 15
      // replace the old rate of 10.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      type("15");
      key(Qt::Key_Return);
      vemo::testing::when_modal([&](QWidget* c) {
        auto* v = qobject_cast<depchart*>(c);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(totals(*v)[6], "25000.00");  // 15,000 + 10,000
        charted = true;
        key(Qt::Key_Down);
        EXPECT_EQ(v->ui().asset->text(), "MACHINERY");
        // Enter: the asset's statement from the year's first date to the chart's.
        vemo::testing::when_modal([&](QWidget* st) {
          // Enter hands the asset and the period over through ctx.doc, so they are checked while
          // the statement is still open.
          statement = ctx.doc.actcd == "0801" && ctx.doc.fdt == date(2024, 4, 1) &&
                      ctx.doc.tdt == date(2025, 3, 31);
          st->close();
        });
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
      });
      // Opens the chart, and the handler armed above runs inside this call. The Escape after it
      // therefore goes to the options form, and the one after Alt+P to the menu.
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_P);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_F);
  EXPECT_TRUE(charted);
  EXPECT_TRUE(statement);
  EXPECT_EQ(rate_of("0801"), decimal(15));
  m.hide();
}

// The viewer from the balance sheet's Screen: its view, totals and columns; Enter
// on an account opens its statement, and a voucher changed meanwhile shows after
// the recompute, as a fresh run of the engine gives it.
TEST_F(final_views_test, the_viewer_recomputes_after_a_statement) {
  {
    auto& b = data::open(ses, "bsheet");
    b.go_top();
    // With pdep at N no depreciation is taken off, so both sides show the full 300000.
    b.replace({{"lastfig", "N"}, {"depshin", "N"}, {"pdep", "N"}, {"capshin", "Y"}});
  }
  bsheet f(prog, program_sv);
  EXPECT_TRUE(f.ui().screen->isEnabled());
  f.ui().dt->setText("31/03/2025");
  bool viewed = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* v = qobject_cast<bshview*>(w);
    ASSERT_NE(v, nullptr);
    auto& u = v->ui();
    EXPECT_EQ(v->windowTitle(), "Balance Sheet Module");
    EXPECT_EQ(u.title->text(), "BALANCE SHEET AS ON 31 March 2025");
    EXPECT_TRUE(v->rows()->isColumnHidden(0));
    EXPECT_TRUE(v->rows()->isColumnHidden(7));
    EXPECT_EQ(u.left_total->text(), "300000.00");
    EXPECT_EQ(u.right_total->text(), "300000.00");
    // Equal sides leave the difference box empty.
    EXPECT_TRUE(u.difference->text().isEmpty());
    EXPECT_EQ(v->rows()->currentIndex().column(), 3);
    // The owner's row: Enter opens the statement; a voucher is entered meanwhile.
    int owner = -1;
    // The row is looked up by name, since its place depends on how the engine lays out the sheet.
    // The -1 lets the ASSERT stop the handler before enter is given a row that does not exist.
    for (int r = 0; r < v->model()->row_total(); ++r)
      if (v->model()->text(r, "aname").contains("OWNER")) owner = r;
    ASSERT_GE(owner, 0);
    bool stated = false;
    vemo::testing::when_modal([&](QWidget* st) {
      stated = ctx.doc.actcd == "0201" && ctx.doc.fdt == date(2024, 4, 1) &&
               ctx.doc.tdt == date(2025, 3, 31);
      // Written while the statement is open, after the viewer has worked out its figures. Credit
      // to the owner and debit to cash add 5000 to each side, so 305000 can only come from a new
      // run.
      auto& vou = data::open(ses, "vou_trn");
      for (auto [code, dc] : {std::pair{"0201", "C"}, std::pair{"0001", "D"}})
        vou.append({{"vou_date", date(2024, 7, 1)},
                    {"vou_type", "JV"},
                    {"vou_no", 1},
                    {"vou_acode", code},
                    {"vou_dc", dc},
                    {"vou_amt", decimal(5000)},
                    {"vou_tct", "T"}});
      st->close();
    });
    // True stands for the left side of the sheet. The call returns after the statement has closed
    // and the figures have been run again.
    v->enter(owner, true);
    EXPECT_TRUE(stated);
    EXPECT_EQ(u.left_total->text(), "305000.00");
    EXPECT_EQ(u.right_total->text(), "305000.00");
    EXPECT_EQ(v->rows()->currentIndex().column(), 6);
    // A fresh run of the engine agrees.
    decimal bstk = v->bstk();
    // Takes the viewer's own bstk, so that both runs start from the same value and the totals can
    // be compared.
    const run fresh = recompute(ses, ctx, date(2025, 3, 31), bstk);
    EXPECT_EQ(fresh.liab_total.str(2), "305000.00");
    EXPECT_EQ(fresh.assets_total.str(2), "305000.00");
    // The trading view: headed as the trading and profit and loss account, the
    // totals hidden.
    v->show_view(sheet_view::trading);
    EXPECT_EQ(u.title->text(), "TRADING AND PROFIT & LOSS A/C AS ON 31 March 2025");
    EXPECT_TRUE(u.left_total->isHidden());
    bool previewed = false;
    vemo::testing::when_modal([&](QWidget* p) {
      previewed = p->windowTitle() == "Trading & PL";
      p->close();
    });
    v->print();
    EXPECT_TRUE(previewed);
    // Printing must not change which view is on the screen.
    EXPECT_EQ(v->view(), sheet_view::trading);  // shown again
    viewed = true;
    v->close();
  });
  f.screen();
  EXPECT_TRUE(viewed);
}

// Enter on the unsecured loans' row: only the list of nature 0501 as on the date.
TEST_F(final_views_test, enter_on_the_unsecured_loans_lists_them) {
  {
    auto& act = data::open(ses, "actmst");
    // Two accounts of the same nature, but only 0501 gets a voucher. 0502 has no balance, so the
    // list is expected to hold one row and not two.
    act.append({{"am_code", "0501"}, {"am_name", "BANK LOAN"}, {"am_type", "0501"}});
    act.append({{"am_code", "0502"}, {"am_name", "FRIEND LOAN"}, {"am_type", "0501"}});
    auto& vou = data::open(ses, "vou_trn");
    for (auto [code, dc] : {std::pair{"0501", "C"}, std::pair{"0001", "D"}})
      vou.append({{"vou_date", date(2024, 7, 1)},
                  {"vou_type", "JV"},
                  {"vou_no", 1},
                  {"vou_acode", code},
                  {"vou_dc", dc},
                  {"vou_amt", decimal(1000)},
                  {"vou_tct", "T"}});
    auto& b = data::open(ses, "bsheet");
    b.go_top();
    // With unsec at N the loans are not named one by one but stand on a single row, whose acode is
    // UNSC.
    b.replace({{"unsec", "N"}});
  }
  bsheet f(prog, program_sv);
  f.ui().dt->setText("31/03/2025");
  bool listed = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* v = qobject_cast<bshview*>(w);
    ASSERT_NE(v, nullptr);
    int row = -1;
    for (int r = 0; r < v->model()->row_total(); ++r)
      if (base::alltrim(v->model()->value_at(r, "acode").text()) == "UNSC") row = r;
    ASSERT_GE(row, 0);
    vemo::testing::when_modal([&](QWidget* d) {
      auto& detail = ses.select("detail");
      listed = ctx.status.detcap == "List of  Unsecured Loans AS ON 31/03/2025" &&
               detail.reccount() == 1 && ctx.doc.fdt == date(2024, 4, 1) &&
               ctx.doc.tdt == date(2025, 3, 31);
      d->close();
    });
    v->enter(row, true);
    v->close();
  });
  f.screen();
  EXPECT_TRUE(listed);
}

// "Dr.List", "Cr.List" and Enter on the debtors' row: the party in the list under
// its title, the statement period set, and the figures run again afterwards.
TEST_F(final_views_test, the_party_lists_open_and_recompute) {
  add_parties();
  {
    auto& b = data::open(ses, "bsheet");
    b.go_top();
    // With both lists at N the parties are summed on one row for each kind, coded SDD and SDC, and
    // Enter needs these rows to work on.
    b.replace({{"pdep", "N"}, {"drlst", "N"}, {"crlst", "N"}});
  }
  // One way of opening a party list, with the party and title expected. The length of `how` tells
  // the ways apart: one letter is a button, three are the code of the row to press Enter on.
  struct case_t {
    const char* how;  // "D"/"C": the button; "SDD"/"SDC": Enter on the row
    const char* code;
    const char* title;
  };
  for (const case_t c : {case_t{"D", "1001", "Sundry Debtors List AS ON 31/03/2025"},
                         case_t{"C", "0601", "Sundry Creditors List AS ON 31/03/2025"},
                         case_t{"SDD", "1001", "Sundry Debtors List AS ON 31/03/2025"},
                         case_t{"SDC", "0601", "Sundry Creditors List AS ON 31/03/2025"}}) {
    SCOPED_TRACE(c.how);
    bsheet f(prog, program_sv);
    f.ui().dt->setText("31/03/2025");
    bool viewed = false, listed = false;
    vemo::testing::when_modal([&](QWidget* w) {
      auto* v = qobject_cast<bshview*>(w);
      ASSERT_NE(v, nullptr);
      auto& u = v->ui();
      // The 300000 of the fixture and the 2000 of the added parties.
      EXPECT_EQ(u.left_total->text(), "302000.00");
      vemo::testing::when_modal([&](QWidget* d) {
        EXPECT_NE(qobject_cast<startup::detshow*>(d), nullptr);
        auto& detail = ses.select("detail");
        EXPECT_EQ(detail.reccount(), 1u);
        // The list opens on its first record.
        EXPECT_EQ(detail.recno(), 1u);
        EXPECT_EQ(base::rtrim(detail.text("code")), c.code);
        EXPECT_EQ(detail.number("amount"), decimal(2000));
        EXPECT_EQ(ctx.status.detcap, c.title);
        EXPECT_EQ(ctx.doc.showdet, 1);
        EXPECT_EQ(ctx.doc.fdt, date(2024, 4, 1));
        EXPECT_EQ(ctx.doc.tdt, date(2025, 3, 31));
        listed = true;
        // The list is already filled, so its amount stays 2000, while the sheet behind it must go
        // from 302000 to 307000 once the list is closed.
        add_voucher("0001", "0201", 5000);  // changed while the list is open
        d->close();
      });
      const std::string how = c.how;
      if (how == "D") u.dr_list->click();
      if (how == "C") u.cr_list->click();
      if (how.size() == 3) {
        // Creditors are a liability and stand on the left, where the row's code is in acode;
        // debtors stand on the right with theirs in lcode. The same flag tells enter which side to
        // open.
        const bool left = how == "SDC";
        int row = -1;
        for (int r = 0; r < v->model()->row_total(); ++r)
          if (base::alltrim(v->model()->value_at(r, left ? "acode" : "lcode").text()) == how)
            row = r;
        ASSERT_GE(row, 0);
        v->enter(row, left);
      }
      EXPECT_TRUE(listed);
      EXPECT_EQ(u.left_total->text(), "307000.00");
      EXPECT_EQ(u.right_total->text(), "307000.00");
      viewed = true;
      v->close();
    });
    f.screen();
    EXPECT_TRUE(viewed);
    auto& vou = data::open(ses, "vou_trn");
    // Removes this pass's voucher, so that the next one starts from 302000 again.
    for (vou.go_top(); !vou.eof(); vou.skip()) vou.delete_row();
  }
}

// "Selective List": the chooser on capital accounts; a nature chosen lists its
// accounts and runs the figures again, Esc leaves the view and bshdet as they were.
TEST_F(final_views_test, the_selective_list_of_a_chosen_nature) {
  {
    auto& b = data::open(ses, "bsheet");
    b.go_top();
    b.replace({{"pdep", "N"}});
  }
  std::vector<std::string> opened_on;
  std::optional<books::names::nature_choice> choice;
  // Takes the chooser's place, so no window opens for it: the routine notes the nature it was
  // opened on and returns `choice`. An empty optional plays the part of Esc. Both variables are
  // held by reference, so each pass can set its own answer.
  prog.forms().add_routine(books::names::nature,
                           [&](platform::program&, QWidget*, const std::string& start) {
                             opened_on.push_back(start);
                             return choice;
                           });
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen);
    opened_on.clear();
    choice.reset();
    if (chosen) choice = books::names::nature_choice{"0200", "Capital A/c"};
    bsheet f(prog, program_sv);
    f.ui().dt->setText("31/03/2025");
    bool viewed = false, listed = false;
    vemo::testing::when_modal([&](QWidget* w) {
      auto* v = qobject_cast<bshview*>(w);
      ASSERT_NE(v, nullptr);
      auto& u = v->ui();
      ASSERT_TRUE(u.selective->isEnabled());
      const auto rows_before = bshdet_rows(ses).size();
      // Entered after the viewer's figures were worked out, and so not yet in them. A new run
      // gives 305000; if nothing is chosen, the total must stay at the old 300000.
      add_voucher("0001", "0201", 5000);
      if (chosen)
        vemo::testing::when_modal([&](QWidget* d) {
          auto& detail = ses.select("detail");
          listed = ctx.status.detcap == "List of  Capital A/c AS ON 31/03/2025" &&
                   detail.reccount() == 1 && base::rtrim(detail.text("code")) == "0201" &&
                   detail.number("amount") == decimal(-305000);
          d->close();
        });
      u.selective->click();
      // The chooser starts on nature 0200 in both passes, whatever is answered.
      EXPECT_EQ(opened_on, std::vector<std::string>{"0200"});
      EXPECT_EQ(listed, chosen);
      EXPECT_EQ(u.left_total->text(), chosen ? "305000.00" : "300000.00");
      if (!chosen) {
        EXPECT_EQ(bshdet_rows(ses).size(), rows_before);  // not run again
      }
      EXPECT_EQ(QApplication::activeModalWidget(), v);
      viewed = true;
      v->close();
    });
    f.screen();
    EXPECT_TRUE(viewed);
    auto& vou = data::open(ses, "vou_trn");
    // Without this the second pass would begin with the voucher already in its totals.
    for (vou.go_top(); !vou.eof(); vou.skip()) vou.delete_row();
  }
}

// With interest on capital asked for, the recompute after a statement asks for
// the rates again, as the Screen run did.
TEST_F(final_views_test, the_recompute_opens_fill_information) {
  {
    auto& b = data::open(ses, "bsheet");
    b.go_top();
    b.replace({{"pdep", "N"}, {"pinttc", "Y"}});
  }
  bsheet f(prog, program_sv);
  f.ui().dt->setText("31/03/2025");
  int asked = 0;
  bool viewed = false;
  // With pinttc at Y the rates are asked for before the viewer exists, so the first window to come
  // up is gpdepint. The viewer's handler is armed in here, before first->close() lets the run go
  // on.
  vemo::testing::when_modal([&](QWidget* first) {
    ASSERT_NE(qobject_cast<gpdepint*>(first), nullptr);
    ++asked;
    vemo::testing::when_modal([&](QWidget* w) {
      auto* v = qobject_cast<bshview*>(w);
      ASSERT_NE(v, nullptr);
      int owner = -1;
      for (int r = 0; r < v->model()->row_total(); ++r)
        if (v->model()->text(r, "aname").contains("OWNER")) owner = r;
      ASSERT_GE(owner, 0);
      vemo::testing::when_modal([&](QWidget* st) {
        // Armed before the statement closes, because the recompute that follows the close opens
        // the rates window inside the same enter call. Armed any later, nothing would answer it.
        vemo::testing::when_modal([&](QWidget* again) {
          if (qobject_cast<gpdepint*>(again)) ++asked;
          again->close();
        });
        st->close();
      });
      v->enter(owner, true);
      // Once for the Screen run and once for the recompute.
      EXPECT_EQ(asked, 2);
      viewed = true;
      v->close();
    });
    first->close();
  });
  f.screen();
  EXPECT_TRUE(viewed);
}

// Alt+F, Alt+B, Alt+S: the viewer; Alt+D: the debtors, Enter on one: its
// statement, Esc twice: the figures on the same row; Alt+T, Alt+B; Alt+F: the
// chart, Alt+P previews it, Esc twice; then out again with Esc.
TEST_F(final_views_test, the_road_to_the_viewer_and_its_chart) {
  add_parties();
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool viewed = false, charted = false, previewed = false, back = false, sheet_previewed = false,
       debtor_stated = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    vemo::testing::when_modal([&](QWidget* w) {
      ASSERT_NE(qobject_cast<bsheet*>(w), nullptr);
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
      type("31/03/2025");
      vemo::testing::when_modal([&](QWidget* x) {
        auto* v = qobject_cast<bshview*>(x);
        ASSERT_NE(v, nullptr);
        viewed = v->ui().title->text() == "BALANCE SHEET AS ON 31 March 2025";
        // Leaves the first row, so that a recompute which sent the cursor back to the top would be
        // noticed.
        key(Qt::Key_Down);
        // Only the row and column numbers of this index are used later. The recompute may rebuild
        // the model, after which the index itself should not be used to reach data.
        const QModelIndex at = v->rows()->currentIndex();
        vemo::testing::when_modal([&](QWidget* d) {
          ASSERT_NE(qobject_cast<startup::detshow*>(d), nullptr);
          vemo::testing::when_modal([&](QWidget* st) {
            debtor_stated = ctx.doc.actcd == "1001" && ctx.doc.fdt == date(2024, 4, 1) &&
                            ctx.doc.tdt == date(2025, 3, 31) && st->isVisible();
            key(Qt::Key_Escape);
          });
          // Opens the statement, whose handler closes it with Escape; the Escape on the next line
          // then closes the list.
          key(Qt::Key_Return);
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_D);
        EXPECT_EQ(QApplication::activeModalWidget(), v);
        EXPECT_EQ(v->rows()->currentIndex().row(), at.row());
        EXPECT_EQ(v->rows()->currentIndex().column(), at.column());
        // 300000 and the parties' 2000, less 20000 of depreciation, as this test leaves pdep at
        // the fixture's Y.
        EXPECT_EQ(v->ui().left_total->text(), "282000.00");
        alt(Qt::Key_T);
        EXPECT_EQ(v->view(), sheet_view::trading);
        alt(Qt::Key_B);
        EXPECT_EQ(v->view(), sheet_view::balance_sheet);
        vemo::testing::when_modal([&](QWidget* c) {
          auto* d = qobject_cast<depchart*>(c);
          ASSERT_NE(d, nullptr);
          charted = d->ui().heading->text() == "DEPRICIATION CHART AS ON 31/03/2025";
          vemo::testing::when_modal([&](QWidget* p) {
            previewed = qobject_cast<QPrintPreviewDialog*>(p) != nullptr;
            p->close();
          });
          alt(Qt::Key_P);
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_F);
        // Back on the figures, run again: the provision of 20,000 is a loss.
        back = QApplication::activeModalWidget() == v &&
               v->ui().left_total->text() == "282000.00" && v->ui().difference->isHidden();
        EXPECT_EQ(v->ui().left_total->text(), "282000.00");
        // Alt+P: the balance sheet previewed through its layout.
        vemo::testing::when_modal([&](QWidget* p) {
          sheet_previewed = qobject_cast<QPrintPreviewDialog*>(p) != nullptr &&
                            p->windowTitle() == "Balance Sheet";
          p->close();
        });
        // Alt+P now reaches the viewer and previews the sheet; the same keys sent from the chart
        // previewed the chart.
        alt(Qt::Key_P);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_B);
    key(Qt::Key_Escape);
  });
  // Starts the whole chain and returns when the last Escape has closed the menu, so the flags
  // below are final.
  alt(Qt::Key_F);
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(charted);
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(back);
  EXPECT_TRUE(sheet_previewed);
  EXPECT_TRUE(debtor_stated);
  m.hide();
}

}  // namespace
}  // namespace vemo::ledger::finals
