// The statement of account's direct entry, pass book and pending bills on the
// road, keys only: Alt+D posts a journal and the statement shows it, Alt+B shows
// a bank's pass book and Alt+P previews it, "Bill To Payment Receivable" lists a
// debtor's open bills.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "../direct_books.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/actxls.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/forms/find.h"
#include "ledger/books/forms/legentry.h"
#include "ledger/books/forms/passbook.h"
#include "ledger/books/forms/pendbill.h"
#include "ledger/books/forms/register.h"
#include "ledger/books/forms/sumbal.h"
#include "output/names.h"
#include "platform/credentials.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "platform/services.h"
#include "platform/workbook_fill.h"
#include "support/harness.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "support/temp_folder.h"
#include "ui_act_stat.h"
#include "ui_find.h"
#include "ui_legentry.h"
#include "ui_passbook.h"
#include "ui_pendbill.h"
#include "ui_statset.h"
#include "ui_sumbal.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using table::value;

base::date day(int m, int d) { return base::date(2024, m, d); }

// Keys to the focused control of the active window (the modeless entry's too).
QWidget* focus_widget() {
  QWidget* f = QApplication::focusWidget();
  return f ? f : QApplication::activeWindow();
}
// For the modeless windows, where the key returns at once and the test goes on. Events are
// processed so the next focus check sees the result.
void send(QKeyCombination k) {
  QTest::keyClick(focus_widget(), k.key(), k.keyboardModifiers());
  QCoreApplication::processEvents();
}
// Replaces the text of a line edit and leaves it with Return. The focused widget is looked up
// again for each character, since typing may move the focus. An empty text types nothing, so the
// field's content stays and just Return is sent.
void enter(const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(focus_widget())) e->selectAll();
  for (QChar c : text) QTest::keyClicks(focus_widget(), QString(c));
  send(QKeyCombination(Qt::Key_Return));
}

// Fixture with a debtor, a cash, a sales and a bank account, one sale of 700.00 on bill G 12 and
// one deposit of 400.00 from the debtor into the bank. open_on shows the statement of one account
// up to 31 May 2024, and the tests go on from there with keys.
class statement_tools : public harness {
 protected:
  direct_books b{"statement_tools"};
  std::unique_ptr<table::session> s;
  std::filesystem::path key_dir = fresh_folder("statement_tools_key");
  platform::credentials cred = platform::credentials::open(key_dir);
  // Declared last because it is built on the session and the credentials: members are destroyed in
  // reverse order, so it goes before both.
  std::unique_ptr<platform::services> sv;

  statement_tools() {
    b.tables({{"setup", {}, {}}});
    s = b.session();
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    ctx.year.org_ptr = "L";
    auto acct = [](const char* code, const char* name, const char* type, const char* obal) {
      table::changes c = account(code, name, obal);
      c.push_back({"am_type", value(type)});
      c.push_back({"am_town", value("LUDHIANA")});
      return c;
    };
    b.rows(
        *s, "actmst",
        {acct("0001", "CASH IN HAND", "1002", "0"), acct("0100", "RAM TRADERS", "1004", "300.00"),
         acct("0200", "SALES", "0301", "0"), acct("0500", "STATE BANK", "1003", "1000.00")});
    b.rows(*s, "setup", {{{"btb", value("Y")}, {"b_pur", value("Y")}}});
    postings p(*s, ctx);
    voucher sale = entry_voucher(
        'J', day(5, 2), {line("0100", "D", "700.00", "GOODS SOLD"), line("0200", "C", "700.00")},
        "0001");
    sale.legs[0].push_back({"vou_abc", value("G")});
    sale.legs[0].push_back({"vou_bno", value("12")});
    // The voucher is built as a journal and turned into a sale before posting. The bill letter and
    // number go on leg 0, the debtor's debit, where the receipt below can be matched to them.
    sale.key.type = "SL";
    p.add(sale);
    voucher dep = entry_voucher(
        'J', day(5, 4), {line("0500", "D", "400.00", "DEPOSIT"), line("0100", "C", "400.00")},
        "0001");
    dep.legs[0].push_back({"vou_cleaon", value(day(5, 6))});
    p.add(dep);
    // The receipt against bill G 12: 400.00 of its 700.00 is paid, so 300.00 of the bill stays
    // open.
    b.rows(*s, "rec_det",
           {{{"r_pcode", value("0100")},
             {"r_rp", value("R")},
             {"r_abc", value("G")},
             {"r_bno", value("12")},
             {"r_amt", base::decimal::parse("400.00")},
             {"r_date", value(day(5, 4))}}});
    sv = std::make_unique<platform::services>(*s, cred);
    register_names(prog, *sv);
    b.own_table("stamp", {{"stat_tin", 'C', 1},
                          {"stat_ph", 'C', 1},
                          {"stat_email", 'C', 1},
                          {"stat_vtyp", 'C', 1},
                          {"stat_add", 'C', 1}});
    base::set_drive_root(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  ~statement_tools() override {
    // The forms were made on the session, so they are deleted before its tables are closed. The
    // drive root and layouts are global and are reset for the next test.
    delete_top_levels<platform::form>();
    base::set_drive_root({});
    platform::set_installed_layouts({});
    s->close_all();
    std::filesystem::remove_all(key_dir);
  }
  // Order matters: the account master must stand on the wanted record before take_account, and the
  // end date must be set before view builds the lines.
  std::unique_ptr<act_stat> open_on(const char* code) {
    auto f = std::make_unique<act_stat>(prog, *s);
    f->resize(1366, 728);
    show(*f);
    table::area& act = data::open(*s, "actmst");
    data::set_order(act, "act_code");
    act.seek(value(code));
    f->take_account();
    f->ui().to->setText("31/05/2024");
    f->view();
    return f;
  }
  // Walks the ledger cursor from the top and moves its record pointer: it ends on the first match,
  // or past the last record when nothing matches.
  bool ledger_holds(const std::string& text) {
    table::area& l = s->select("ledger");
    for (l.go_top(); !l.eof(); l.skip())
      if (l.get("desc").text().find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(statement_tools, direct_entry_posts_and_the_statement_shows_the_line) {
  auto f = open_on("0100");
  ASSERT_TRUE(f->ui().btndirect->isEnabled());
  send(QKeyCombination(Qt::AltModifier, Qt::Key_D));
  auto* e = f->findChild<legentry*>();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  EXPECT_EQ(e->windowTitle(), "Direct Entry Module");
  EXPECT_EQ(e->ui().actname->text(), "RAM TRADERS");
  EXPECT_EQ(e->ui().cih->text(), "        0.00 CR");
  EXPECT_FALSE(e->ui().btnsave->isEnabled());
  ASSERT_EQ(focus_widget(), e->ui().vdate);
  // 3 June 2024 is a Monday and lies after the statement's end date of 31 May, so posting has to
  // extend the statement for the line to show.
  enter("03/06/2024");
  EXPECT_EQ(e->ui().day->text(), "Mon");
  EXPECT_EQ(e->ui().vno->text(), "1");
  // Save was disabled when the entry opened and becomes available once a date has been given and a
  // number taken.
  EXPECT_TRUE(e->ui().btnsave->isEnabled());
  enter("J");
  EXPECT_TRUE(e->ui().contra->isEnabled());
  enter("0200");
  EXPECT_EQ(e->ui().contraname->text(), "SALES");
  enter("PAID BY ROAD");
  enter("125");
  QCoreApplication::processEvents();
  EXPECT_EQ(focus_widget(), e->ui().btnsave) << "Enter on a debit jumps over Credit";
  send(QKeyCombination(Qt::AltModifier, Qt::Key_S));
  QCoreApplication::processEvents();
  // After saving, the entry stays open for the next voucher: focus on the date, Save disabled
  // again, the type kept.
  EXPECT_EQ(focus_widget(), e->ui().vdate);
  EXPECT_FALSE(e->ui().btnsave->isEnabled());
  EXPECT_EQ(e->ui().vtype->text(), "J");
  // The statement ran to the new last date and shows the line.
  EXPECT_EQ(f->ui().to->text(), "03/06/2024");
  EXPECT_TRUE(ledger_holds("PAID BY ROAD"));
  // 300.00 opening + 700.00 sale + 125.00 just entered = 1125.00, so the opening balance counts in
  // the debit total.
  EXPECT_EQ(f->totals().tot_dr.str(2), "1125.00");
  // An empty narration takes the last one; Esc closes the entry.
  enter("03/06/2024");
  EXPECT_EQ(e->ui().vno->text(), "2");
  enter("J");
  // The first empty entry passes the contra account, the second the narration, which then repeats
  // the text of the voucher saved before.
  enter("");
  enter("");
  EXPECT_EQ(e->ui().narr->text(), "PAID BY ROAD");
  // A QPointer turns null when the form is deleted, so the check below holds whether Escape
  // deletes the entry or just hides it.
  QPointer<legentry> alive(e);
  send(QKeyCombination(Qt::Key_Escape));
  QTest::qWait(1);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

TEST_F(statement_tools, the_pass_book_of_a_bank_and_its_preview) {
  auto f = open_on("0500");
  ASSERT_TRUE(f->ui().btnpassbook->isVisible());
  bool shown = false, previewed = false;
  when_up<passbook>([&](passbook& p) {
    shown = true;
    EXPECT_EQ(p.ui().actname->text(), "STATE BANK");
    EXPECT_EQ(p.lines().model()->rowCount(), 2);
    // The pass book shows the account from the bank's side: the 1000.00 opening balance and the
    // 400.00 deposit, debits in these books, appear as credits and make 1400.00 CR.
    EXPECT_EQ(p.ui().totcr->text(), "1400.00");
    EXPECT_EQ(p.ui().totbal->text(), "1400.00");
    EXPECT_EQ(p.ui().totdc->text(), "CR");
    // The larger of the size hint and the minimum size must fit the 1366 by 728 area the statement
    // is shown in.
    const auto size = p.sizeHint().expandedTo(p.minimumSize());
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 728);
    when_modal([&](QWidget* w) {
      // The comparison makes sure that a separate preview window came up, and not the pass book
      // itself being reported again.
      previewed = w != &p;
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_P);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_B);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(previewed);
  // The led cursor can still be read after the pass book has closed, and it stands on the opening
  // line.
  EXPECT_EQ(base::rtrim(s->select("led").get("narration").text()), "OPENING BALANCE:");
}

TEST_F(statement_tools, the_pending_bills_of_a_debtor) {
  auto f = open_on("0100");
  ASSERT_TRUE(f->ui().btnreceivable->isEnabled());
  bool shown = false;
  when_up<pendbill>([&](pendbill& p) {
    shown = true;
    EXPECT_EQ(p.windowTitle(), "Pending Payment Bill Wise");
    EXPECT_EQ(p.lines().model()->rowCount(), 2);
    // 300.00 opening + 700.00 billed = 1000.00; less the 400.00 received leaves 600.00.
    EXPECT_EQ(p.ui().totamt->text(), "1000.00");
    EXPECT_EQ(p.ui().totrec->text(), "400.00");
    EXPECT_EQ(p.ui().totbal->text(), "600.00");
    // No previous year here: said, and the list stays.
    p.ui().lastyr->setFocus();
    // The answer is queued before Space, because ticking the box brings up the message at once.
    msg.answer(runtime::choice::ok);
    key(Qt::Key_Space);
    EXPECT_TRUE(p.ui().lastyr->isChecked());
    EXPECT_EQ(msg.log().back().text, no_previous_year);
    EXPECT_EQ(p.lines().model()->rowCount(), 2);
    alt(Qt::Key_S);
  });
  // Alt+V is View's too, which comes first: Enter on the button.
  f->ui().btnreceivable->setFocus();
  key(Qt::Key_Return);
  EXPECT_TRUE(shown);
}

TEST_F(statement_tools, search_moves_the_highlight_and_print_settings_keep_their_ticks) {
  auto f = open_on("0100");
  ASSERT_EQ(f->lines().currentIndex().row(), 0);
  f->ui().btnsearch->setFocus();
  send(QKeyCombination(Qt::Key_Return));
  auto* w = f->findChild<find*>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(w->ui().famt->text(), "0.00");
  ASSERT_EQ(focus_widget(), w->ui().fdate);
  QPointer<find> alive(w);
  enter("04/05/2024");
  QTest::qWait(1);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << "a filled box searches and closes";
  const int row = f->lines().currentIndex().row();
  // The highlight started on row 0, so a higher row shows that the search moved it; the date in
  // column 0 shows it stopped on the deposit of 4 May.
  EXPECT_GT(row, 0);
  EXPECT_EQ(f->lines().model()->index(row, 0).data().toString(), "04/05/2024");
  // The settings: two ticks, Esc saves them as they stand.
  f->activateWindow();
  bool shown = false;
  when_up<statset>([&](statset& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Account Statement Print Setting");
    d.ui().stat_vtyp->setFocus();
    key(Qt::Key_Space);
    d.ui().stat_add->setFocus();
    key(Qt::Key_Space);
    key(Qt::Key_Escape);
  });
  f->ui().btnprintset->setFocus();
  key(Qt::Key_Return);
  EXPECT_TRUE(shown);
  // The table is closed and opened again so that the values are read from what was stored, not
  // from the area the form used.
  s->close("stamp");
  table::area& st = data::open(*s, "stamp");
  st.go_top();
  ASSERT_FALSE(st.eof());
  // The first tick was not touched and stays N; the two toggled with Space read Y.
  EXPECT_EQ(st.get("stat_tin").text() + st.get("stat_vtyp").text() + st.get("stat_add").text(),
            "NYY");
}

TEST_F(statement_tools, export_xls_opens_the_workbook) {
  std::vector<std::string> opened;
  // The address is recorded and nothing is launched, so the test can check what would have been
  // opened.
  sv->host.open_url = [&](const std::string& address) { opened.push_back(address); };
  auto f = open_on("0100");
  f->ui().btnxls->setFocus();
  key(Qt::Key_Return);
  const auto file = base::to_host(statement_workbook);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("actstate.xlsx"), std::string::npos) << opened[0];
  platform::workbook_template w(file.string());
  EXPECT_EQ(w.value("actstate!A4"), "Account Statement of RAM TRADERS ,LUDHIANA");
  EXPECT_EQ(w.value("actstate!C8"), "TO GOODS SOLD");
}

TEST_F(statement_tools, the_summary_balance_of_an_agent) {
  b.tables({{"agtmst", {}, {"agt_code", "agt_name"}}});
  b.rows(*s, "agtmst", {{{"agt_code", value("A1")}, {"agt_name", value("MOHAN AGENT")}}});
  table::area& act = data::open(*s, "actmst");
  data::set_order(act, "act_code");
  ASSERT_TRUE(act.seek(value("0100")));
  // Puts RAM TRADERS, and no other account, under agent A1, which is why the summary has a single
  // line.
  act.replace("am_agcode", value("A1"));
  std::vector<std::string> chosen;
  // Takes the place of the output chooser behind Alt+D and keeps the string it was given for the
  // check at the end.
  prog.forms().add_routine(
      output::names::leaser,
      [&](platform::program&, QWidget*, const std::string& f) { chosen.push_back(f); });
  bool shown = false;
  when_up<sumbal_form>([&](sumbal_form& f) {
    shown = true;
    EXPECT_EQ(f.windowTitle(), "Summary Balance");
    const auto size = f.sizeHint().expandedTo(f.minimumSize());
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 728);
    EXPECT_EQ(focused(), "agtcd");
    key(Qt::Key_Return);  // the agent list: the first agent by name
    EXPECT_EQ(f.ui().agtnm->text(), "MOHAN AGENT");
    alt(Qt::Key_S);
    EXPECT_EQ(f.lines().model()->rowCount(), 1);
    EXPECT_EQ(f.lines().model()->index(0, 1).data().toString().trimmed(), "RAM TRADERS");
    EXPECT_EQ(f.ui().totopd->text(), "300.00");
    EXPECT_EQ(f.ui().tottrand->text(), "700.00");
    EXPECT_EQ(f.ui().tottranc->text(), "400.00");
    // 300.00 opening + 700.00 debit - 400.00 credit = 600.00 closing.
    EXPECT_EQ(f.ui().totcld->text(), "600.00");
    EXPECT_EQ(focused(), "lines");
    alt(Qt::Key_D);
    // The layout over tmp, written as PDF and read back.
    platform::report_input in;
    // The report reads the form's own tmp cursor, so it is run here, before Escape closes the
    // form.
    in.cursor = s->find("tmp");
    in.variables["fdt"] = day(4, 1);
    in.variables["tdt"] = base::date(2025, 3, 31);
    in.variables["agtcd"] = value("A1");
    in.variables["agtnm"] = value("MOHAN AGENT");
    in.variables["org_name"] = value("ALPHA TRADERS");
    const auto pdf = b.program / "sumbal.pdf";
    platform::write_report_pdf(
        platform::run_report(platform::report_layout::load(VEMO_SOURCE_DIR "/layouts/sumbal.json"),
                             in),
        pdf.string());
    const std::string text = pdf_text(pdf);
    // Title, agent, account and the opening and closing amounts must be found in the PDF's text,
    // which shows that both the variables and the cursor's fields reached the layout.
    for (const char* w : {"SUMMARY BALANCE", "MOHAN AGENT", "RAM TRADERS", "300.00", "600.00"})
      EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
    key(Qt::Key_Escape);
  });
  prog.forms().open(names::sumbal);
  EXPECT_TRUE(shown);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_NE(chosen[0].find("GP_TRL"), std::string::npos);
}

}  // namespace
}  // namespace vemo::ledger::books
