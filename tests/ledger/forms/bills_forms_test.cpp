// The receivables, the reminder letter and the delay in payment in their
// windows: the roads from the accounting main form and from the quick menu with
// keys only, and the delay's PDF and workbook read back.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/books/forms/delay.h"
#include "ledger/books/forms/inttchart.h"
#include "ledger/books/forms/inttlgr.h"
#include "ledger/document.h"
#include "ledger/books/forms/ltr_head.h"
#include "ledger/books/forms/payrec.h"
#include "ledger/books/names.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "platform/report_layout.h"
#include "platform/report_text.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/files.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "support/sheet_cells.h"
#include "ui_delay.h"
#include "ui_inttchart.h"
#include "ui_inttlgr.h"
#include "ui_ltr_head.h"
#include "ui_payrec.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using namespace vemo::testing;

// Builds a real company year with the real forms registered. RAM TRADERS (0100) opens at 250, is
// billed 1200 and pays 700, which leaves 750 DR; SHYAM STORES owes 500 from 01/12. Most figures
// expected below follow from these.
class bills_forms_test : public startup::testing::forms_folder_test {
 protected:
  bills_forms_test() {
    register_startup();
    output::register_names(prog, program_sv);
    common::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    // These two names are taken out after registering, so nothing answers for them in these walks.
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
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    base::set_report_folder(root / "user_reports");
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    auto& act = s->use("actmst");
    act.append({{"am_code", "0001"}, {"am_name", "CASH IN HAND"}, {"am_type", "1002"}});
    act.append({{"am_code", "0100"},
                {"am_name", "RAM TRADERS"},
                {"am_type", "1004"},
                {"am_town", "JALANDHAR"},
                {"am_obal", decimal(250)}});
    act.append({{"am_code", "0300"}, {"am_name", "SHYAM STORES"}, {"am_type", "1004"}});
    act.append({{"am_code", "0200"}, {"am_name", "SALES"}, {"am_type", "1600"}});
    pair(date(2024, 5, 7), 1, "0100", "0200", 1200, "GOODS SOLD");
    pair(date(2024, 6, 9), 2, "0001", "0100", 700, "CASH RECEIVED");
    pair(date(2024, 12, 1), 3, "0300", "0200", 500, "BILL 9");
    // Closed so that the forms open the tables themselves, with their own order and position.
    s->close_all();
  }
  ~bills_forms_test() override {
    platform::set_installed_layouts({});
    base::set_drive_root({});
    base::set_report_folder({});
  }

  // Writes both legs under one date, type and number, the debit account first, so that each
  // voucher balances.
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
  // Puts each text of the document on a line of its own. A phrase that the layout splits into two
  // texts is therefore not found as one.
  static std::string all_text(const platform::report_document& doc) {
    std::string all;
    for (size_t p = 0; p < doc.pages.size(); ++p)
      for (const auto& t : doc.texts(p)) all += t + "\n";
    return all;
  }
  static bool has(const std::string& all, const std::string& t) {
    return all.find(t) != std::string::npos;
  }
  static void tab_to(const std::string& name) {
    // Stops after 80 Tabs, so a control that cannot be reached fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 80 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
  // The larger of the wanted and the minimum size must fit a screen 1366 wide, with 40 of its 768
  // lines of height kept free.
  static void fits(QWidget& f) {
    const QSize size = f.sizeHint().expandedTo(f.minimumSize());
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 728);
  }
};

TEST_F(bills_forms_test, the_receivables_and_the_letters_from_the_main_form_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool listed = false, lettered = false;
  // Handlers are armed from the outside in: each one is set before the key that opens its window,
  // because that key does not return until the window has closed. Each must therefore end by
  // closing its own window, or the calls around it stay blocked.
  when_modal([&](QWidget* menu) {
    tab_to("b_payrec");
    when_up<payrec>([&](payrec& f) {
      fits(f);
      EXPECT_EQ(f.windowTitle(), "Payment Receivable");
      EXPECT_EQ(focused(), "ason");
      // Each typed() fills the focused field and moves on, so the order of the calls has to match
      // the order of the fields: first the date, then the days.
      typed("31/12/2024");
      typed("30");
      when_up<QPrintPreviewDialog>([&](QPrintPreviewDialog& p) {
        EXPECT_EQ(p.windowTitle(), "Payment Receivable");
        // The document is taken from the form, not from the preview dialog, which only has to be
        // up at this moment.
        const std::string all = all_text(f.previewed());
        // The opening met, the bill of 07/05 met in part; the bill of 01/12 just 30 days old.
        EXPECT_TRUE(has(all, "RAM TRADERS, JALANDHAR")) << all;
        EXPECT_TRUE(has(all, "GOODS SOLD")) << all;
        // The receipt of 700 settles the opening of 250 first, and the remaining 450 goes against
        // the bill of 1200, leaving 750. That is also why no opening line appears.
        EXPECT_TRUE(has(all, "750.00")) << all;
        EXPECT_TRUE(has(all, "SHYAM STORES")) << all;
        EXPECT_FALSE(has(all, "OPENING BALANCE")) << all;
        listed = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);  // "Screen/Print"
      when_up<ltr_head>([&](ltr_head& l) {
        fits(l);
        EXPECT_EQ(l.ui().subject->text(), "Out Standing Bills for Payments");
        tab_to("body3");
        typed("PLEASE PAY WITHIN A WEEK");
        when_up<QPrintPreviewDialog>([&](QPrintPreviewDialog&) {
          const std::string all = all_text(l.previewed());
          EXPECT_TRUE(has(all, "PLEASE PAY WITHIN A WEEK")) << all;
          EXPECT_TRUE(has(all, "Subject : Out Standing Bills for Payments")) << all;
          EXPECT_TRUE(has(all, "RAM TRADERS")) << all;
          EXPECT_TRUE(has(all, "SHYAM STORES")) << all;
          EXPECT_EQ(l.previewed().pages.size(), 2u);  // a letter to each party
          lettered = true;
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);  // "Screen/Print"
        // Changed after the preview has closed, so finding this text in storage proves that
        // closing the window saves the fields as they stand then, and not as they were last
        // printed.
        l.ui().body3->setText("CHANGED AFTER THE PREVIEW");
        alt(Qt::Key_C);  // "Close" keeps the texts
      });
      alt(Qt::Key_R);  // "Reminder Letter"
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    QTest::qWait(1);
    // The keys go to the active window, so the submenu is made active again before the escape that
    // ends it and lets Alt+G return.
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_G);
  m.hide();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(lettered);
  const letter_texts t = read_letter(*s);
  // body3 is kept at index 3. Index 7 was not touched and still holds its standing text, so saving
  // one line does not blank the others.
  EXPECT_EQ(t[3], "CHANGED AFTER THE PREVIEW");
  EXPECT_EQ(t[7], "Lets us know your fresh required of materials.");
  // The shared work table is not written.
  if (auto* w = data::open_if_exists(*s, "tmpdr", "look")) {
    EXPECT_EQ(w->reccount(), 0u);
  }
}

TEST_F(bills_forms_test, the_delay_from_the_quick_menu_with_keys) {
  ctx.user.org_rep = "Y";
  QWidget host;
  host.resize(1366, 768);
  host.show();
  bool shown = false;
  // Opening the quick menu at the end blocks until it closes, so the walk is armed here and shown
  // proves that it ran to the preview.
  when_modal([&](QWidget* quick) {
    tab_to("delay");
    when_up<delay>([&](delay& f) {
      fits(f);
      EXPECT_EQ(f.windowTitle(), "Delay in Payment");
      EXPECT_FALSE(f.ui().screen->isEnabled());
      key(Qt::Key_Return);  // From
      key(Qt::Key_Return);  // To
      ASSERT_EQ(focused(), "acname");
      // The list comes up when the account field is left with "RAM", so its handler precedes the
      // typing.
      when_up<common::actlst>([&](common::actlst&) { key(Qt::Key_Return); });
      typed("RAM");
      EXPECT_EQ(f.ui().acname->text(), "RAM TRADERS");
      // 250 + 1200 - 700 = 750, still on the debit side.
      EXPECT_EQ(f.ui().bal->text(), "BALANCE :-       750.00 DR");
      // The rate comes first and the discount days second, as the heading checked below shows: 15
      // days, 18.00 per cent.
      typed("18");
      typed("15");
      when_up<QPrintPreviewDialog>([&](QPrintPreviewDialog& p) {
        EXPECT_EQ(p.windowTitle(), "Delay in Payment");
        const std::string all = all_text(f.previewed());
        EXPECT_TRUE(has(all, "Disc.Day :    15 Intt p.a. % 18.00")) << all;
        EXPECT_TRUE(has(all, "RAM TRADERS")) << all;
        EXPECT_TRUE(has(all, "| OPENING                  |     250.00 |")) << all;
        shown = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    QTest::qWait(1);
    quick->activateWindow();
    key(Qt::Key_Escape);
  });
  prog.forms().open(startup::names::menu, &host);
  EXPECT_TRUE(shown);
}

TEST_F(bills_forms_test, the_interest_ledger_from_the_main_form_with_keys) {
  {
    auto& v = data::open(*s, "vou_trn");
    v.go_top();  // the cash receipt of 09/06 cleared on 12/06
    // One leg matches: the credit of 700 to RAM TRADERS. The bill of 1200 keeps an empty clearing
    // date, which is what leaves it out of the ledger later.
    for (; !v.eof(); v.skip())
      if (v.text("vou_acode") == "0100" && v.text("vou_dc") == "C") v.replace("vou_cleaon", date(2024, 6, 12));
    // Closed before the main form starts, so the walk opens the tables afresh with the clearing
    // date in them.
    s->close_all();
  }
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool shown = false;
  when_modal([&](QWidget* menu) {
    when_up<inttlgr>([&](inttlgr& f) {
      fits(f);
      EXPECT_EQ(f.windowTitle(), "Interest Ledger");
      key(Qt::Key_Return);  // From
      key(Qt::Key_Return);  // To
      ASSERT_EQ(focused(), "acname");
      when_up<common::actlst>([&](common::actlst&) { key(Qt::Key_Return); });
      typed("RAM");
      EXPECT_EQ(f.account(), "0100");
      // Account and period are not enough: the screen button waits until a date basis has been
      // chosen.
      EXPECT_FALSE(f.ui().screen->isEnabled());  // no basis yet
      typed("12");
      alt(Qt::Key_B);  // "Bank Clear Date"
      ASSERT_TRUE(f.ui().screen->isEnabled());
      when_up<output::cbdisplay>([&](output::cbdisplay& v) {
        std::string all;
        for (int r = 0; r < v.rows()->row_total(); ++r)
          all += v.rows()->text(r, v.rows()->column(0).field).toStdString() + "\n";
        EXPECT_TRUE(has(all, "Ram Traders")) << all;
        // The opening of 250 DR to the clearing of 12/06, the 1200 of 07/05 not cleared.
        EXPECT_TRUE(has(all, "|01/04/2024 | OPENING BALANCE               |      250.00 |")) << all;
        // By clearing date the receipt stands on 12/06, three days after its voucher date of
        // 09/06.
        EXPECT_TRUE(has(all, "|12/06/2024 | CASH RECEIVED                 |             |      700.00 |")) << all;
        EXPECT_FALSE(has(all, "GOODS SOLD")) << all;
        shown = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_L);  // "INTEREST LEDGER"
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_G);
  m.hide();
  EXPECT_TRUE(shown);
}

// Follows a rate from the grid to the stored account and the posted voucher. The partner's capital
// is a credit opening of 100000, so a full year at 18 per cent gives 18000, posted against the
// interest account named in setup.
TEST_F(bills_forms_test, the_interest_chart_and_its_voucher_from_the_main_form_with_keys) {
  {
    auto& act = s->use("actmst");
    act.append({{"am_code", "0400"}, {"am_name", "PARTNER ONE"}, {"am_type", "0200"},
                {"am_obal", decimal(-100000)}});
    act.append({{"am_code", "0500"}, {"am_name", "INTEREST ON CAPITAL"}, {"am_type", "1302"}});
    auto& st = s->use("setup");
    st.go_top();
    // A new year's setup can be without a row, and replace needs a record to write to.
    if (st.eof()) st.append_blank();
    st.replace("intt_ac", table::value("0500"));
    s->close_all();
  }
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool shown = false;
  when_modal([&](QWidget* menu) {
    when_up<inttchart>([&](inttchart& f) {
      fits(f);
      EXPECT_EQ(f.windowTitle(), "Interest Chart");
      typed("31/03/2025");
      alt(Qt::Key_C);  // "Capital A/c"
      EXPECT_EQ(f.chosen_kind(), 1);
      ASSERT_EQ(focused(), "pick");
      typed("N");
      // The empty entry keeps the rate at 0, and that brings up the grid in which each partner has
      // a rate of his own.
      typed("");  // "Interest %" left 0: the grid of the partners' rates
      ASSERT_EQ(focused(), "rates");
      ASSERT_TRUE(f.grid().isVisible());
      typed("18");  // PARTNER ONE's rate, Enter on to "Post Intt.Voucher"
      ASSERT_EQ(focused(), "pint");
      typed("Y");
      when_up<output::showdet>([&](output::showdet& v) {
        std::string all;
        for (int r = 0; r < v.rows()->row_total(); ++r)
          all += v.rows()->text(r, v.rows()->column(0).field).toStdString() + "\n";
        EXPECT_TRUE(has(all, "SCHEDULE OF CAPITAL AS ON 31/03/2025")) << all;
        // 100000 * 18 / 100 = 18000. The capital stands in the first amount column and the second
        // is blank.
        EXPECT_TRUE(has(all, "!  1 ! PARTNER ONE                      !  100000.00 !            !18.00!  18000.00 !")) << all;
        shown = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_C);  // "INTEREST CHART"
    QTest::qWait(1);
    menu->activateWindow();
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_G);
  m.hide();
  EXPECT_TRUE(shown);
  // The rate stored in the account; the journal voucher as voucher entry loads it.
  table::area& act = data::open(*s, "actmst");
  // seek looks the code up through the order in force, so act_code must be set first.
  data::set_order(act, "act_code");
  ASSERT_TRUE(act.seek(table::value("0400")));
  EXPECT_EQ(act.number("am_intt"), decimal(18));
  // The voucher is number 1 on 31/03/2025, although the fixture has JV numbers up to 3 on other
  // days. It has two legs and one header row.
  const auto v = ledger::load_voucher(*s, {date(2025, 3, 31), "JV", 1});
  ASSERT_TRUE(v.exists());
  EXPECT_EQ(v.rows.at("vou_trn").size(), 2u);
  EXPECT_EQ(v.rows.at("vou_mst").size(), 1u);
}

TEST_F(bills_forms_test, the_chart_options_refuse_and_switch) {
  // Drives the form by direct calls, without a menu or keys, so each rule can be checked by
  // itself.
  inttchart f(prog, program_sv);
  show(f);
  auto& u = f.ui();
  EXPECT_FALSE(u.screen->isEnabled());
  EXPECT_FALSE(u.tdsr->isEnabled());
  // A date and the message boxes it should bring; an empty list means the date is accepted.
  struct kase {
    const char* date;
    std::vector<std::string> boxes;
  };
  for (const kase& k : {kase{"", {"Enter Date"}}, kase{"01/04/2025", {"Data is out of financial Year"}},
                        kase{"31/03/2025", {}}}) {
    SCOPED_TRACE(k.date);
    msg.clear();
    // An answer is queued just for the cases that bring a box, so none is left over for a later
    // one.
    if (!k.boxes.empty()) msg.answer(runtime::choice::ok);
    u.ason->setText(k.date);
    // The field lets go exactly when no box was due: 01/04/2025 is one day past the year's end and
    // holds the focus, while 31/03/2025 passes.
    EXPECT_EQ(f.as_on_left(), k.boxes.empty());
    std::vector<std::string> shown;
    for (const auto& l : msg.log()) shown.push_back(l.text);
    EXPECT_EQ(shown, k.boxes);
  }
  msg.clear();
  msg.answer(runtime::choice::ok);
  u.tds->setText("X");
  EXPECT_FALSE(f.yes_no_left(u.tds));
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Y or N");
  // "Y" opens the fields that depend on it, among them tdsr, which was locked at the start.
  u.tds->setText("Y");
  EXPECT_TRUE(f.yes_no_left(u.tds));
  for (QLineEdit* e : {u.ptds, u.tdsr, u.serrt, u.edrt}) EXPECT_TRUE(e->isEnabled());
  // "Y" here outranks the tds setting: all seven fields are locked, including those just opened.
  // "N" gives back the four checked below.
  u.pick->setText("Y");
  EXPECT_TRUE(f.yes_no_left(u.pick));
  for (QLineEdit* e : {u.intr, u.tds, u.ptds, u.pint, u.tdsr, u.serrt, u.edrt})
    EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
  u.pick->setText("N");
  EXPECT_TRUE(f.yes_no_left(u.pick));
  for (QLineEdit* e : {u.intr, u.tds, u.ptds, u.pint}) EXPECT_TRUE(e->isEnabled());
  // Choosing a kind is what frees the screen button, and the number passed becomes the cd option.
  f.kind(2);
  EXPECT_TRUE(u.screen->isEnabled());
  EXPECT_EQ(f.options().cd, 2);
}

TEST_F(bills_forms_test, the_delay_as_pdf_and_workbook) {
  delay f(prog, *s);
  show(f);
  // Armed before account_left(), which opens the real pick list and returns after Enter has closed
  // it.
  when_up<common::actlst>([](common::actlst&) { key(Qt::Key_Return); });
  f.ui().acname->setText("RAM");
  f.account_left();
  ASSERT_EQ(f.account(), "0100");
  f.ui().intt->setText("18");
  f.ui().dday->setText("15");
  // 2 writes the PDF and 3 the workbook, both from the account, rate and days set above.
  f.run(2);
  const std::string pdf = pdf_text(base::to_host("\\xlsfile\\DelayPay.pdf"));
  EXPECT_TRUE(has(pdf, "Disc.Day :    15 Intt p.a. % 18.00")) << pdf;
  EXPECT_TRUE(has(pdf, "|07/05/2024| GOODS SOLD")) << pdf;
  EXPECT_TRUE(has(pdf, "TOTAL")) << pdf;
  f.run(3);
  const auto cells = sheet_cells(base::to_host("\\xlsfile\\DelayPay.xlsx"));
  // NARR, VDT, VTYP, VNO; a row for each line of DELAY.PRN.
  EXPECT_EQ(cells.at("A1"), "NARR");
  const auto lines = platform::read_report_lines(platform::report_path("DELAY", "PRN").string());
  // Guards the loop below: with an empty report file it would compare nothing and still pass.
  ASSERT_GT(lines.size(), 15u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Row 1 holds the column names and i counts from 0, so the first report line is expected in A2
    // and line i in row i + 2.
    const std::string ref = "A" + std::to_string(i + 2);
    const std::string want = base::rtrim(lines[i]);
    // A blank line need not have a cell in the sheet, so it is passed over, but it still counts as
    // a row and the numbering goes on past it.
    if (want.empty()) continue;
    ASSERT_TRUE(cells.count(ref)) << ref;
    EXPECT_EQ(base::rtrim(cells.at(ref)), want) << ref;
  }
}

}  // namespace
}  // namespace vemo::ledger::books
