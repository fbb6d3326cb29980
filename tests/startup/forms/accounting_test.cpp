/*
 * Drives the accounting forms on a real program folder: the main form with its panel, the detail
 * list, the quarter form, the sub-menus and the log-off form. The fixture makes a company, a year,
 * three accounts and three vouchers, and the expected figures follow from these. Forms share one
 * session and one context, so a test changes a table or a global and then checks what a form shows
 * of it, or presses a button and checks what the opened target finds. Targets are mostly replaced
 * by small routines that note their call. Modal windows hold up the caller, so what is to be
 * checked in them is set up before the step that opens them.
 */
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "forms_folder.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "startup/accounting/forms/detshow.h"
#include "startup/accounting/forms/logoff.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/accounting/status.h"
#include "startup/company/forms/start_form.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "table/store.h"
#include "startup/names.h"
#include "support/template_cache.h"
#include "ui_logoff.h"
#include "ui_main.h"

// googletest finds a printer by the namespace of the argument's type, hence the place beside
// QString. With it a failed comparison shows the text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;

// Runs `check` on the modal window that the next step opens, then closes it.
void on_modal(std::function<void(QWidget*)> check) {
  // Must be called before the opening step, which does not return until the window is closed. The
  // check is copied into the callback, but what it captures by reference has to outlive the
  // window.
  vemo::testing::when_modal([check](QWidget* w) {
    ASSERT_NE(w, nullptr);
    // A failed ASSERT inside the check leaves the check alone; the window is still closed below,
    // so the test does not hang.
    check(w);
    if (auto* m = qobject_cast<main*>(w))
      m->leave();  // a plain close is the close box: it asks the log-off form
    else
      w->close();
  });
}

// An installed program folder with the company ALPHA TRADERS and its year 2024-2025,
// a few vouchers, and the accounting forms registered.
class accounting_test : public testing::forms_folder_test {
 protected:
  // Builds the state that the forms expect after log-in: company and year made, both chosen in the
  // context, a user name set and the tables filled.
  accounting_test() {
    register_startup();
    // Left out, so that the main form's buttons for them are disabled.
    for (std::string_view n : {names::util.text, names::invoice.text, names::indexing.text,
                               names::balupdt.text, names::backall.text})
      prog.forms().remove(n);
    // This row feeds the header of the main form. org_cc names 0001 as the cash account, which is
    // added further down.
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_tin", "27561234567"},
                              {"org_ph1", "020-2612345"},
                              {"org_ph2", "98220 12345"},
                              {"org_auth", "R. SHAH"},
                              {"org_status", "PARTNER"},
                              {"org_cc", "0001"}});
    s->close_all();
    // Makes the year's folder and tables for ALPHA, so the row above must be there first. An empty
    // text means that it worked.
    EXPECT_EQ(make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    // Takes the company from the current row, hence go_top before it. The year is chosen after it,
    // for that company.
    choose_company(ctx, c);
    choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    // One account for each figure: cash with an opening balance of 100, a sale account and a
    // debtor. The opening balance has no counterpart, so the opening difference appears on the
    // panel.
    auto& act = s->use("actmst");
    act.append(
        {{"am_code", "0001"}, {"am_name", "CASH"}, {"am_type", "0100"}, {"am_obal", decimal(100)}});
    act.append({{"am_code", "0010"}, {"am_name", "SALES A/C"}, {"am_type", "1600"}});
    act.append({{"am_code", "0100"},
                {"am_name", "RAM TRADERS"},
                {"am_type", "1004"},
                {"am_town", "PUNE"}});
    // A sale of 1000 on credit with both its sides, then a cash payment of 300 with one side only.
    // Cash thus ends at 100 - 300 = -200, and debits less credits at 1000 - 1300 = -300.
    auto& v = s->use("vou_trn");
    v.append({{"vou_date", date(2024, 5, 2)},
              {"vou_acode", "0100"},
              {"vou_dc", "D"},
              {"vou_amt", decimal(1000)}});
    v.append({{"vou_date", date(2024, 5, 2)},
              {"vou_acode", "0010"},
              {"vou_dc", "C"},
              {"vou_amt", decimal(1000)}});
    v.append({{"vou_date", date(2024, 7, 9)},
              {"vou_acode", "0001"},
              {"vou_dc", "C"},
              {"vou_amt", decimal(300)}});
    // The tests start with closed tables, so each form has to open what it needs.
    s->close_all();
    // A relative path: the pictures go to a folder below the current directory.
    fs::create_directories("screenshots");
  }
  // Waits until the window is really on screen, because keys and focus depend on it. A failed
  // ASSERT returns from this helper and not from the calling test.
  void show(platform::form& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  }
};

// Goes the user's way from the start form. The main form is modal there, so everything about it is
// checked in the callback.
TEST_F(accounting_test, choosing_a_year_opens_the_main_form_with_its_panel) {
  start st(prog, sv);
  show(st);
  st.choose_company();
  // Without this flag the test would pass if the main form did not open, as the callback would not
  // run.
  bool seen = false;
  on_modal([&](QWidget* w) {
    auto* m = qobject_cast<main*>(w);
    ASSERT_NE(m, nullptr);
    seen = true;
    // The caption is padded with exactly 50 blanks before the company and the year.
    EXPECT_EQ(m->windowTitle(),
              "VEMO+ ACCOUNTING SOFTWARE" + QString(50, ' ') + "[ALPHA TRADERS] [2024-2025]");
    EXPECT_EQ(m->ui().company->text(), "ALPHA TRADERS");
    EXPECT_EQ(m->ui().year->text(), "F.Year: 2024-2025");
    EXPECT_EQ(m->ui().tin->text(), "Tin      : 27561234567");
    EXPECT_EQ(m->ui().phone->text(), "Phone: 020-2612345 98220 12345");
    EXPECT_EQ(m->ui().signatory->text(), "Auth.  : R. SHAH (PARTNER)");
    EXPECT_EQ(m->ui().user->text(), "User   ADMINISTRATOR");
    // Sale comes from the credit of 1000 on account 0010, cash from 100 - 300, and the feeding
    // date from the latest of the three vouchers. The labels are padded to a fixed width, so
    // blanks count in these comparisons.
    EXPECT_EQ(m->ui().sale->text(), "Sale     :      1000.00");
    EXPECT_EQ(m->ui().cih->text(), "C.I.H    :      -200.00");
    EXPECT_EQ(m->ui().feeding->text(), "Feeding  : 09/07/2024");
    EXPECT_EQ(m->ui().records->text(), "Records  :          3");
    EXPECT_EQ(m->ui().debtors->text(), "Debtors  :      1000.00");
    EXPECT_EQ(m->ui().creditors->text(), "Creditors:         0.00");
    EXPECT_TRUE(!m->ui().opdiff->isHidden());  // the cash account's opening balance
    EXPECT_TRUE(!m->ui().ncash->isHidden());
    EXPECT_TRUE(!m->ui().trldiff->isHidden());
    EXPECT_EQ(m->ui().trldiff->text(), "Vouc.Diff :      -300.00");
    // Cash falls to -200 on 9 July; the lowest point is shown without its sign.
    EXPECT_EQ(m->ui().ncash->text(), "Max.-Cash :       200.00");
    EXPECT_EQ(m->ui().quarter->text(), "Quarter 1 Computation");
    EXPECT_EQ(m->ui().net->text(), "Net Payable :        0.00");
    // The end of the year's period is the date of the last voucher, whereas the document period is
    // the quarter on show, April to June for quarter 1.
    EXPECT_EQ(ctx.year.org_tdt, date(2024, 7, 9));
    EXPECT_EQ(ctx.doc.fdt, date(2024, 4, 1));
    EXPECT_EQ(ctx.doc.tdt, date(2024, 6, 30));
    // Menus open by name; what nobody has built yet is disabled.
    Ui::main& u = m->ui();
    const std::pair<QAbstractButton*, const char*> on[] = {
        {u.menu_master, "master"}, {u.menu_dataentry, "dataentry"},
        {u.menu_report, "report"}, {u.menu_misc, "misc"},
        {u.menu_tax, "tax"},       {u.menu_final, "final"},
        {u.menu_logoff, "logoff"}};
    for (auto [button, name] : on) EXPECT_TRUE(button->isEnabled()) << name;
    // Disabled buttons go back to names without a registered form, among them the ones that the
    // fixture removes.
    const std::pair<QAbstractButton*, const char*> off[] = {{u.menu_util, "util"},
                                                            {u.menu_invoice, "invoice"},
                                                            {u.cut_actadm, "cut_actadm"},
                                                            {u.cut_indexing, "cut_indexing"},
                                                            {u.cih, "cih"},
                                                            {u.refresh, "refresh"}};
    for (auto [button, name] : off) EXPECT_FALSE(button->isEnabled()) << name;
    EXPECT_EQ(u.menu_logoff->text(), "e&Xit");
    EXPECT_TRUE(u.cut_search->isEnabled());
    m->grab().save("screenshots/main.png");
  });
  // Returns after the main form has been left, so the flag can be looked at on the next line.
  st.choose_year();
  EXPECT_TRUE(seen);
  // modistru ran on the year.
  EXPECT_TRUE(fs::exists(root / "ALPHA" / "2024" / "bsheet.dbf"));
}

// Each call sets the document period and preop for its kind of figure, then opens the same list
// form. The callbacks check the list while it is open, and the context is checked after it has
// closed.
TEST_F(accounting_test, a_figure_drills_into_the_detail_list) {
  main m(prog, sv);
  show(m);
  on_modal([&](QWidget* w) {
    auto* d = qobject_cast<detshow*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Detail ");
    EXPECT_EQ(d->caption(), "Sundry Debtors Detail");
    EXPECT_EQ(d->total_text(), "     1000.00");
    // Only the debtor has a balance of this kind: 1000 on RAM TRADERS, which is also the total.
    ASSERT_EQ(d->model()->row_total(), 1);
    EXPECT_EQ(d->model()->text(0, "name"), "RAM TRADERS");
    EXPECT_EQ(d->model()->text(0, "town"), "PUNE");
  });
  m.year_detail("SDR", "Sundry Debtors Detail");
  EXPECT_EQ(ctx.doc.fdt, date(2024, 4, 1));  // org_fdt
  EXPECT_EQ(ctx.doc.tdt, date(2024, 7, 9));  // the last voucher
  EXPECT_EQ(ctx.doc.preop, "Y");

  on_modal([&](QWidget* w) {
    auto* d = qobject_cast<detshow*>(w);
    ASSERT_NE(d, nullptr);
    // Here a row is a day and not an account: the name column holds the date on which cash was
    // below zero. The balances are not added up, so the total stays 0.00.
    EXPECT_EQ(d->caption(), "-Ve Cash In Hand Detail");
    EXPECT_EQ(d->model()->text(0, "name"), "09/07/2024");
    EXPECT_EQ(d->model()->text(0, "amount"), "-200.00");
    EXPECT_EQ(d->total_text(), "        0.00");
  });
  m.negative_cash();

  on_modal([&](QWidget* w) {
    auto* d = qobject_cast<detshow*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption(), "Quarter 1 Computation Sale Detail");
    EXPECT_EQ(d->model()->row_total(), 0);  // no sale account in vatsetup
  });
  // The second argument starts with a blank because it is joined to the heading of the quarter,
  // giving "Quarter 1 Computation Sale Detail".
  m.quarter_detail("qsale", " Sale Detail");
  EXPECT_EQ(ctx.doc.fdt, date(2024, 4, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 6, 30));
  // N for a quarter's figure, where the year's figure above left Y.
  EXPECT_EQ(ctx.doc.preop, "N");
}

// The form is not shown; activate is called directly, as on a return to the window.
TEST_F(accounting_test, activation_follows_a_later_voucher_without_a_refresh) {
  main m(prog, sv);
  // The main form may have the table open already. The open one is then used, so that both work on
  // the same area.
  auto& v = s->used("vou_trn") ? *s->find("vou_trn") : s->use("vou_trn");
  // Later than 9 July, so the last date moves on, and the count goes from 3 to 4.
  v.append({{"vou_date", date(2025, 2, 1)},
            {"vou_acode", "0001"},
            {"vou_dc", "D"},
            {"vou_amt", decimal(5)}});
  m.activate();
  EXPECT_EQ(m.ui().feeding->text(), "Feeding  : 01/02/2025");
  EXPECT_EQ(m.ui().records->text(), "Records  :          4");
  EXPECT_EQ(ctx.year.org_tdt, date(2025, 2, 1));
  // The company globals changed meanwhile, as a restore's profile changes them:
  // the header follows, a GST company with its GSTIN.
  ctx.company.org_name = "RESTORED TRADERS";
  // With a GSTIN present the line changes its label as well as its number: the Tin that was shown
  // until now gives way.
  ctx.company.org_gstin = "03AAPFU0939F1ZV";
  m.activate();
  EXPECT_EQ(m.ui().company->text(), "RESTORED TRADERS");
  EXPECT_EQ(m.ui().tin->text(), "GSTIN : 03AAPFU0939F1ZV");
}

// A bill saved in another window: the panel shows it when the main form is
// shown again.
TEST_F(accounting_test, the_panel_is_computed_anew_when_the_form_is_shown_again) {
  main m(prog, sv);
  show(m);
  // The recomputing hangs on the window becoming active, so each change of window is waited for
  // before the next step.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  EXPECT_EQ(m.ui().sale->text(), "Sale     :      1000.00");
  // A plain form is enough to take the focus away from the main form, as a billing window would.
  platform::form billing(prog);
  show(billing);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&billing));
  auto& v = s->used("vou_trn") ? *s->find("vou_trn") : s->use("vou_trn");
  // Both sides of a sale of 500, which takes the sale figure and the debtors from 1000 to 1500.
  for (auto [code, dc] : {std::pair{"0100", "D"}, std::pair{"0010", "C"}})
    v.append({{"vou_date", date(2024, 8, 1)},
              {"vou_acode", code},
              {"vou_dc", dc},
              {"vou_amt", decimal(500)}});
  billing.close();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // The new figures may arrive a little after the activation, so the label is polled. The check
  // after it repeats the comparison in order to print the actual text when the wait runs out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return m.ui().sale->text() == "Sale     :      1500.00"; }));
  EXPECT_EQ(m.ui().sale->text(), "Sale     :      1500.00");
  EXPECT_EQ(m.ui().debtors->text(), "Debtors  :      1500.00");
}

// The company form changes the table, not the context, so the main form has to read the row again
// after it closes.
TEST_F(accounting_test, the_company_profile_is_modified_from_the_company_line) {
  main m(prog, sv);
  show(m);
  bool opened = false;
  on_modal([&](QWidget*) {
    opened = true;
    EXPECT_EQ(ctx.doc.ch, "M");
    // Relies on the company table standing on the chosen company when the form opens, for replace
    // writes to the current row.
    auto& c = s->select("company");
    c.replace("org_tin", "27999999999");  // as if saved by the company form
  });
  m.modify_profile();
  EXPECT_TRUE(opened);
  EXPECT_EQ(m.ui().tin->text(), "Tin      : 27999999999");
  EXPECT_EQ(base::rtrim(ctx.company.org_tin), "27999999999");
}

// The target must find vat15 on the row of the quarter in stamp, or at its end when that quarter
// has no row.
TEST_F(accounting_test, the_quarters_vat_information_row) {
  std::vector<std::string> seen;
  // Notes the quarter of the context and the row found, as in 1:1, or 3:none at the end of the
  // table.
  prog.forms().add_routine("vatinfo", [&](platform::program&, QWidget*) {
    auto& v = s->select("vat15");
    seen.push_back(std::to_string(ctx.vat.cqtr) + ":" +
                   (v.eof() ? "none" : base::rtrim(v.get("quarter").text())));
  });
  {
    auto& v = s->use("vat15");
    // Quarter 2 is put in first, so that taking the first row instead of searching would give the
    // wrong one.
    v.append({{"quarter", "2"}});
    v.append({{"quarter", "1"}, {"itc_bf", decimal(40)}});
    s->close_all();
  }
  main m(prog, sv);
  EXPECT_EQ(m.ui().itc->text(), "Last Qtr Itc:       40.00");
  ASSERT_TRUE(m.ui().itc->isEnabled());
  m.ui().itc->click();
  auto& stamp = s->select("stamp");
  stamp.go_top();
  // Changed after the form was built: the click has to read the quarter from the table again and
  // not use the 1 shown on the panel.
  stamp.replace("vatqtr", "3");
  m.ui().dep->click();
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1", "3:none"}));
}

// An empty quarter is refused when Enter is pressed and the cursor stays in the field. Esc closes
// the form and still keeps the 3 typed before it, as the main form shows afterwards.
TEST_F(accounting_test, changing_the_quarter) {
  main m(prog, sv);
  {
    chgqtr q(prog, sv);
    show(q);
    EXPECT_EQ(q.windowTitle(), "Change Vat Quarter");
    EXPECT_EQ(q.quarter_field()->text(), "1");
    q.quarter_field()->clear();
    q.quarter_field()->setFocus();
    QTest::keyClick(q.quarter_field(), Qt::Key_Return);
    EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Enter Quarter of Vat Return"});
    EXPECT_TRUE(q.quarter_field()->hasFocus());
    q.quarter_field()->setText("3");
    QTest::keyClick(q.quarter_field(), Qt::Key_Escape);
    EXPECT_FALSE(q.isVisible());
  }
  // The main form takes up the new quarter when it is opened again. Quarters count from April, so
  // 3 runs from October to December.
  m.open_form();
  EXPECT_EQ(m.ui().quarter->text(), "Quarter 3 Computation");
  EXPECT_EQ(ctx.doc.fdt, date(2024, 10, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 12, 31));
}

TEST_F(accounting_test, sub_menus_with_headings_captions_access_keys_and_esc) {
  // One expected menu. The captions are in button order, and the whole texts are compared, with
  // their blanks and the ampersand before each access key.
  struct want {
    const char* name;
    QStringList headings;
    QStringList captions;  // with their access keys, EXIT last
  };
  std::vector<want> menus = {
      {"master",
       {"MASTER", "SETUP"},
       {"&A/C HEAD", "ITEM &GROUP", "I&TEM MASTER", "&OPENING BALANCE", "&NARRATION", "&STICKER",
        "&VAT SETUP", "&PARAMETER", "T&RADING A/C", "&LEDGER SETUP", "Serv&ice Tax Setup",
        "Transport &Master", "Group Master", "S   GST Set&up", "&EXIT"}},
      {"dataentry",
       {"DATA ENTRY"},
       {"&VOUCHERS", "QUI&CK CASH", "QUICK &Find", "QUICK &SALE/PURC.", "&RECEIPTS", "&DEBIT NOTE",
        "CRED&IT NOTE", "&BOOKS CLOSED", "QUICK &JOURNAL", "&EXIT"}},
      {"report",
       {"REPORTS"},
       {"A/C &STATEMENT", "&CASH - BOOK", "&LEDGER", "C&ASH IN HAND", "CHEQUE &REGISTER",
        "S&UMMARY BALANCE", "SALE -BOO&K", "&PURCHASE BOOK", "S&TOCK REPORT", "&EXIT"}},
      {"misc",
       {"MISC. REPORTS", "REMINDERS", "COMPARISION ", "Misc"},
       {"&RECONCILATION", "INTEREST &CHART", "&SALE FORM ENTRY", "RE&MINDER LETTER",
        "&PENDING LIST", "P&URC.FORM ENTRY", "PE&NDING LIST", "INTEREST &LEDGER",
        "Payment Rece&ivable", "P&ayment Payable", "&EXIT"}},
      {"tax",
       {"VAT REPORTS", "TDS REPORT", "Other Tax"},
       {"&VAT RETURN",
        "SALE A/C &WISE",
        "FILL TPT.&SALE",
        "FILL T&PT.PURCHASE",
        "V&AT ABSTRACT",
        "VAT-1&6",
        "VAT-2&0",
        "VAT &Challan",
        "Purchase A/c Wise",
        "Sale Balance List",
        "Purchase Bal.List",
        "VAT-2&1( TOT)",
        "TDS DED.LIST",
        "TDS INFO FEED",
        "FORM 16A",
        "TDS CHALLAN",
        "Transport Report",
        "Serive Tax Freight",
        "Service Tax Chart",
        "Se&rvice.Tax Challan",
        "Advance Ta&x Challan",
        "&EXIT"}},
      {"final",
       {"FINAL"},
       {"&TRIAL BALANCE", "T&RADING A/C", "&MULTI TRADING", "MONTHLY TRA&DING",
        "&INCOME EXPENDITURE", "DR/CR &LIST", "DE&PRICATION CHART", "&BALANCE SHEET", "&EXIT"}}};
  for (const auto& w : menus) {
    SCOPED_TRACE(w.name);
    submenu m(prog, sv, w.name);
    // The padding is 61 blanks here and the product text is shorter than on the main form.
    EXPECT_EQ(m.windowTitle(), "VEMO+ SOFTWARE" + QString(61, ' ') + "[ALPHA TRADERS] [2024-2025]");
    EXPECT_EQ(m.headings(), w.headings);
    QStringList captions;
    for (auto* b : m.buttons()) captions << b->text();
    EXPECT_EQ(captions, w.captions);
    show(m);
    m.grab().save(QString("screenshots/%1.png").arg(w.name));
    // The key goes to the widget with the focus, as it would from a keyboard, or to the form when
    // nothing has it.
    QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_Escape);
    EXPECT_FALSE(m.isVisible());  // Esc chose EXIT
  }
}

// A button first opens or makes the tables of its target and then calls it. The routines below
// take the place of the targets and check what they find.
TEST_F(accounting_test, a_menu_button_prepares_the_tables_and_opens_its_target) {
  std::vector<std::string> seen;
  // Both note buttons lead to one target and differ in the letter passed to it, D for debit and C
  // for credit. cd_note must stand on its last row, or at its end when it is empty.
  prog.forms().add_routine(
      names::cdnote, [&](platform::program&, QWidget*, const std::string& kind) {
        seen.push_back(kind);
        EXPECT_TRUE(s->used("actmst") && s->used("vou_trn") && s->used("vou_mst"));
        EXPECT_TRUE(s->find("cd_note")->eof() ||
                    s->find("cd_note")->recno() == s->find("cd_note")->reccount());
      });
  // The working table for quick cash comes with a first line, numbered 1, ready to be typed into.
  prog.forms().add_routine("qccash", [&](platform::program&, QWidget*) {
    auto& q = s->select("qctmp");
    EXPECT_EQ(q.reccount(), 1u);
    q.go_top();
    EXPECT_EQ(q.get("sr").number(), decimal(1));
    EXPECT_EQ(q.layout().size(), 5u);
    seen.push_back("qccash");
  });
  prog.forms().add_routine("itdepchl", [&](platform::program&, QWidget*) {
    EXPECT_EQ(s->select("it_dep").layout().size(), 15u);
    // The cast succeeds for a table kept in a file, which is what gives access to its format.
    auto* file = dynamic_cast<table::table_file*>(&s->select("it_dep").data());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->format(), table::table_format::vfp);  // made directly, in the current format
    seen.push_back("itdepchl");
  });
  {
    submenu m(prog, sv, "dataentry");
    // Gives null for an unknown caption, and the calls below use the result unchecked, so a
    // renamed button ends the test program instead of failing one check.
    auto find = [&](const QString& c) {
      for (auto* b : m.buttons())
        if (b->text() == c) return b;
      return static_cast<QAbstractButton*>(nullptr);
    };
    EXPECT_TRUE(find("&RECEIPTS")->isEnabled());  // inert: does nothing
    find("&RECEIPTS")->click();
    // Disabled for want of a target, unlike the button above, which stays enabled and does
    // nothing.
    EXPECT_FALSE(find("&VOUCHERS")->isEnabled());
    find("&DEBIT NOTE")->click();
    find("CRED&IT NOTE")->click();
    find("QUI&CK CASH")->click();
  }
  submenu t(prog, sv, "tax");
  for (auto* b : t.buttons())
    if (b->text() == "Advance Ta&x Challan") b->click();
  // The order is that of the clicks. The click on RECEIPTS left no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"D", "C", "qccash", "itdepchl"}));
}

TEST_F(accounting_test, menus_set_orders_filters_and_add_missing_columns) {
  // Reports a caption that no button has as a failure; otherwise a misspelt one would pass as a
  // click without effect.
  auto click = [](submenu& m, const QString& caption) {
    for (auto* b : m.buttons())
      if (b->text() == caption) return b->click();
    FAIL() << caption.toStdString();
  };
  std::vector<std::string> seen;
  // The orders are part of what the button hands over: the target finds each table already sorted
  // by the index it needs.
  prog.forms().add_routine("cformr", [&](platform::program&, QWidget*) {
    EXPECT_EQ(s->select("actmst").current_order()->name(), "act_code");
    EXPECT_EQ(s->select("vou_trn").current_order()->name(), "vtdtypno");
    EXPECT_EQ(s->select("vatsetup").current_order()->name(), "ac_code");
    EXPECT_TRUE(s->used("tmptrn"));
    seen.push_back("cformr");
  });
  prog.forms().add_routine("gstsetup", [&](platform::program&, QWidget*) {
    // Of the two rows put in below, with families G and V, the filter must leave one.
    EXPECT_EQ(s->select("vatsetup").count_visible(), 1u);
    seen.push_back("gstsetup");
  });
  prog.forms().add_routine("tptmast",
                           [&](platform::program&, QWidget*) { seen.push_back("tptmast"); });
  {
    auto& v = s->use("vatsetup");
    v.append({{"ac_code", "0010"}, {"vatgst1", "G"}});
    v.append({{"ac_code", "0011"}, {"vatgst1", "V"}});
    s->close_all();
  }
  // The year's transport table as a year of the earlier layout has it, before the
  // upgrades: the menu adds what it lacks.
  const fs::path year = root / "ALPHA" / "2024";
  // Data and index go together, as an index left from the newer table would not belong to the
  // older one copied in.
  for (const char* ext : {".dbf", ".cdx"}) fs::remove(year / ("tpt_mast" + std::string(ext)));
  for (const auto& e : fs::directory_iterator(vemo::testing::base_template() / "data"))
    if (e.path().stem() == "tpt_mast") fs::copy_file(e.path(), year / e.path().filename());
  submenu misc(prog, sv, "misc");
  click(misc, "&SALE FORM ENTRY");
  submenu master(prog, sv, "master");
  click(master, "S   GST Set&up");
  click(master, "Transport &Master");  // adds only tpt_prop
  // Closed so that the layout is read afresh from the file.
  s->close_all();
  std::vector<std::string> names;
  for (const auto& f : s->use("tpt_mast").layout().fields()) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"TPT_NAME", "TPT_PAN", "TPT_PLACE", "TPT_PROP"}));
  s->close_all();
  // Taken with the table closed, after the first click has added the column. The second click must
  // leave the file as it is, or each opening of the menu would rewrite the table.
  auto before = fs::last_write_time(root / "ALPHA" / "2024" / "tpt_mast.dbf");
  click(master, "Transport &Master");  // nothing to add
  EXPECT_EQ(fs::last_write_time(root / "ALPHA" / "2024" / "tpt_mast.dbf"), before);
  EXPECT_EQ(seen, (std::vector<std::string>{"cformr", "gstsetup", "tptmast", "tptmast"}));
}

// The detail table is filled by hand, so the form is tested apart from the figures that normally
// fill it.
TEST_F(accounting_test, detail_list_totals_and_drill_down) {
  auto& d = create_detail(*s);
  d.append({{"code", "0100"}, {"name", "RAM TRADERS"}, {"amount", decimal::parse("500.00")}});
  d.append({{"code", "0101"}, {"name", "GONE"}, {"amount", decimal::parse("1.00")}});
  // Deletes the row just added, GONE with 1.00. It must be missing from the total: 500.00 + 250.50
  // + 49.50 = 800.00.
  d.delete_row();
  d.append({{"code", "0102"}, {"name", "SHYAM"}, {"amount", decimal::parse("250.50")}});
  d.append({{"code", ""}, {"name", "NO CODE"}, {"amount", decimal::parse("49.50")}});
  // The form takes its heading and period from the context, so these are set before it is built.
  ctx.status.detcap = "Sundry Debtors Detail";
  ctx.doc.fdt = date(2024, 4, 1);
  ctx.doc.tdt = date(2024, 7, 9);
  std::vector<std::string> opened;
  // The drill-down passes the code with the period and must hand over an empty actdet for the
  // target to fill.
  prog.forms().add_routine(names::actdet,
                           [&](platform::program&, QWidget*, const names::account_period& a) {
                             opened.push_back(a.code);
                             EXPECT_EQ(a.from, ctx.doc.fdt);
                             EXPECT_EQ(a.to, ctx.doc.tdt);
                             EXPECT_EQ(s->select("actdet").reccount(), 0u);
                           });
  detshow f(prog, sv);
  show(f);
  EXPECT_EQ(f.total_text(), "      800.00");
  ASSERT_EQ(f.model()->row_total(), 3);
  // The list counts visible rows from 0 while recno keeps the number in the table: row 1 is record
  // 3, as record 2 is deleted.
  EXPECT_EQ(f.model()->text(1, "recno"), "3");  // the deleted row is not shown
  EXPECT_EQ(f.rows()->currentIndex().column(), 3);
  // Puts the focus on another column on purpose, to see it sent back to Amount in the same row.
  f.rows()->setCurrentIndex(f.model()->index(1, 1));
  EXPECT_EQ(f.rows()->currentIndex().column(), 3);  // only Amount takes the focus
  // Enter opens the account of the current row, 0102, and leaves its code in the context.
  QTest::keyClick(f.rows(), Qt::Key_Return);
  f.enter(2);  // no code: nothing
  EXPECT_EQ(opened, std::vector<std::string>{"0102"});
  EXPECT_EQ(ctx.doc.actcd, "0102");
  f.grab().save("screenshots/detshow.png");

  // Print: the layout listprn of the layouts folder, in the preview.
  fs::copy(fs::path(VEMO_SOURCE_DIR) / "layouts", root / "layouts");
  base::set_program_folder(root);
  bool previewed = false;
  on_modal([&](QWidget* w) {
    previewed = true;
    EXPECT_EQ(w->windowTitle(), "Sundry Debtors Detail");
  });
  f.print();
  // Shows that the preview opened at all, since the title is checked inside the callback.
  EXPECT_TRUE(previewed);
}

// Two ways out are tried: Esc goes back to the main form, and choosing another company closes it
// and calls the start form.
TEST_F(accounting_test, logoff_ways_out) {
  main m(prog, sv);
  show(m);
  {
    // The form deletes itself on closing, and a QPointer turns null when that happens, where a
    // plain pointer would dangle.
    QPointer<logoff> f = new logoff(prog, sv, &m);
    f->setAttribute(Qt::WA_DeleteOnClose);
    show(*f);
    EXPECT_EQ(f->windowTitle(), "Logoff");
    EXPECT_FALSE(f->ui().backup_all->isEnabled());  // backall left out
    QTest::keyClick(f->focusWidget() ? f->focusWidget() : f.data(), Qt::Key_Escape);  // resumes
    EXPECT_TRUE(m.isVisible());
  }
  int starts = 0;
  // Takes the place of the real start form and counts the calls.
  prog.forms().add_routine("start", [&](platform::program&, QWidget*) { ++starts; });
  // Not to be touched after select_company, which may close the form and so have it deleted.
  auto* f = new logoff(prog, sv, &m);
  f->setAttribute(Qt::WA_DeleteOnClose);
  show(*f);
  f->select_company();
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(m.isVisible());
}

// Closing the window must not end the session at once: the log-off form has to come up first, and
// Esc there keeps the main form open.
TEST_F(accounting_test, the_close_box_acts_as_the_exit_button) {
  main m(prog, sv);
  show(m);
  bool asked = false;
  // A timer looks for the log-off form every 10 milliseconds. It runs whether the form opens
  // inside close() or a moment later from the event loop.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QPointer<logoff> off;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<logoff*>(w); l && l->isVisible()) off = l;
    // Once answered, the form may still be visible at the next tick; the flag keeps Esc from being
    // sent twice.
    if (!off || asked) return;
    asked = true;
    EXPECT_EQ(off->parentWidget(), &m) << "in front of the main form";
    QTest::keyClick(off->focusWidget() ? off->focusWidget() : off.data(), Qt::Key_Escape);
  });
  poll.start(10);
  m.close();  // as the window's close box does
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }, 5000)) << "no log-off form";
  // Stopped before the checks end, as the callback refers to variables of this test.
  poll.stop();
  EXPECT_TRUE(m.isVisible()) << "Esc on the log-off form resumes";
}

}  // namespace
}  // namespace vemo::startup
