// The statement over a bill: the buttons an account brings, the remarks once
// per opening, the pick list leaving the bill form's actmst as it stood, the
// PDF read back, the mail composer, the letter, the multi-year statement's
// preview and PDF, and the quick statement's pick list.
#include "ledger/books/forms/bactstat.h"

#include <QApplication>
#include <QPushButton>

#include "../books.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/forms/mulstat.h"
#include "ledger/books/forms/quickac.h"
#include "ledger/books/mulstat.h"
#include "ledger/books/names.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_bactstat.h"
#include "ui_mulstat.h"
#include "ui_quickac.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using table::value;

// The year is fixed at 2024, so months from April on fall inside the ledger year 01/04/2024 to
// 31/03/2025 that the fixture sets, while day(3, 31) would lie before it.
base::date day(int m, int d) { return base::date(2024, m, d); }

// Sets up one company year with four accounts and two journal vouchers, which the expected figures
// below rest on. RAM TRADERS (0100) opens at 300 and is debited 100 on 02/05 and 50 on 09/05, so
// the full statement closes at 450 DR, and one from 05/05 opens at 400.
class bactstat_form : public harness {
 protected:
  bactstat_form() {
    std::vector<book_table> ts = voucher_book_tables();
    std::erase_if(ts,
                  [](const book_table& t) { return t.name != "actmst" && t.name != "vou_trn"; });
    // The multi-year case gives the older year's actmst the same added tag, so both years' tables
    // have the same shape.
    for (book_table& t : ts)
      if (t.name == "actmst") t.tags.push_back("amtamn");
    b.tables(ts);
    s = b.session();
    // A positive am_obal is a debit opening. The type decides whether the pass book button shows,
    // and autoshow "Y" makes the remarks open with the account.
    auto party = [](const char* code, const char* name, const char* type, const char* obal,
                    const char* autoshow) {
      table::changes c = account(code, name, obal);
      c.insert(c.end(), {{"am_type", value(type)},
                         {"am_town", value("AGRA")},
                         {"am_email", value("ram@example.com")},
                         {"autoshow", value(autoshow)}});
      return c;
    };
    b.rows(
        *s, "actmst",
        {party("0001", "CASH", "1002", "0", "N"), party("0100", "RAM TRADERS", "1004", "300", "Y"),
         party("0200", "SALES", "0301", "0", "Y"), party("0300", "STATE BANK", "1003", "0", "N")});
    // One side of a voucher. The two legs of a voucher must share date, type and number, as that
    // is what ties SALES to RAM TRADERS when the statement looks for the other legs.
    auto leg = [](base::date d, const char* type, int no, const char* code, const char* dc,
                  const char* amt, const char* desc) {
      return table::changes{{"vou_date", value(d)},    {"vou_type", value(type)},
                            {"vou_no", value(no)},     {"vou_acode", value(code)},
                            {"vou_dc", value(dc)},     {"vou_amt", base::decimal::parse(amt)},
                            {"vou_desc", value(desc)}, {"vou_tct", value("T")}};
    };
    b.rows(*s, "vou_trn",
           {leg(day(5, 2), "JV", 1, "0100", "D", "100", "GOODS"),
            leg(day(5, 2), "JV", 1, "0200", "C", "100", "GOODS"),
            leg(day(5, 9), "JV", 2, "0100", "D", "50", "MORE GOODS"),
            leg(day(5, 9), "JV", 2, "0200", "C", "50", "MORE GOODS")});
    ctx.company.org_cc = "0001";
    ctx.company.org_code = "ABC";
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = day(4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    ctx.year.org_ptr = "L";
    // The statement reaches the multi-year form by its registered name and hands it the chosen
    // account, so the name has to be registered before multi_year() is called.
    prog.forms().add_form(names::mulstat,
                          [this](platform::program& p, const names::statement_account& a) {
                            return new mulstat(p, *s, a);
                          });
    // Paths such as \xlsfile\actstate.pdf resolve below this root, which keeps the written PDFs
    // inside the fixture's own folder.
    base::set_drive_root(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  // Forms that are still up go first, since they work on the session's tables. The drive root and
  // the layouts folder are process-wide settings and are put back so the next fixture does not
  // inherit them.
  ~bactstat_form() override {
    delete_top_levels<platform::form>();
    base::set_drive_root({});
    platform::set_installed_layouts({});
    s->close_all();
  }
  // Shows the form before taking the account, as a user would. An account with autoshow "Y" can
  // open its remarks from within this call, so a caller that counts openings registers its
  // notepad1 routine first.
  std::unique_ptr<bactstat> open_on(const char* code) {
    auto f = std::make_unique<bactstat>(prog, *s);
    show(*f);
    f->take_account(code);
    return f;
  }
  // Declared before the session, so the folder is built first and destroyed last, after the
  // session that has its tables open.
  books_folder b{"bactstat_form"};
  std::unique_ptr<table::session> s;
};

TEST_F(bactstat_form, an_account_brings_its_buttons_and_the_pass_book_follows_the_nature) {
  auto f = std::make_unique<bactstat>(prog, *s);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "Statement of Account");
  for (QPushButton* w : {u.btnview, u.btnprint, u.btnpdf}) EXPECT_FALSE(w->isEnabled());
  EXPECT_FALSE(u.btnpassbook->isVisible());
  EXPECT_EQ(u.priorop->text(), "Y");
  EXPECT_EQ(u.from->text(), "01/04/2024");
  // The answer is queued before the call because the message box takes it while multi_year() is
  // still running.
  msg.answer(runtime::choice::ok);
  f->multi_year();
  EXPECT_EQ(msg.log().back().text, no_account_select);
  // Type 1003 brings the pass book button and type 1004 below takes it away again. This account
  // has no vouchers and a zero opening, yet view, print and PDF are enabled: having an account is
  // enough.
  f->take_account("0300");
  EXPECT_TRUE(u.btnpassbook->isVisible());
  for (QPushButton* w : {u.btnview, u.btnprint, u.btnpdf}) EXPECT_TRUE(w->isEnabled());
  f->take_account("0100");
  EXPECT_FALSE(u.btnpassbook->isVisible());
  EXPECT_EQ(u.actname->text(), "RAM TRADERS,AGRA(Tin:  )");
  // The debit total includes the opening: 300 + 100 + 50 = 450. With no credits, the balance is
  // the same figure.
  EXPECT_EQ(u.totdr->text(), "450.00");
  EXPECT_EQ(u.totbal->text(), "450.00");
  EXPECT_EQ(u.totside->text(), " DR");
  EXPECT_EQ(ctx.doc.fdt, day(4, 1));
  // The highlighted voucher's other legs; then the voucher detail on and off.
  f->lines().setCurrentIndex(f->lines().model()->index(1, 5));
  EXPECT_EQ(u.det1->text().toStdString(), base::padr("SALES", 35) + "       100.00 C  ");
  f->switch_detail();
  EXPECT_EQ(u.detail->text(), "Off Voucher Detail");
  // Three rows are the opening and two vouchers. Detail adds one row for the single other leg of
  // each voucher, which makes five.
  EXPECT_EQ(f->lines().model()->rowCount(), 5);
  f->switch_detail();
  EXPECT_EQ(u.detail->text(), "Click For Show Voucher Detail");
  EXPECT_EQ(f->lines().model()->rowCount(), 3);
}

TEST_F(bactstat_form, the_remarks_open_by_themselves_once_per_opening) {
  int opened = 0;
  prog.forms().add_routine(names::notepad1.text, [&](platform::program&, QWidget*) {
    ++opened;
    table::area& act = data::open(*s, "actmst");
    // By the time the remarks open, actmst already stands on the account just taken, and the
    // remarks routine depends on that position.
    EXPECT_EQ(base::rtrim(act.get("am_code").text()), opened == 1 ? "0100" : "0200");
  });
  {
    auto f = open_on("0100");
    EXPECT_EQ(opened, 1);
    // 0200 has autoshow "Y" as well, so the count staying at 1 comes from this form having shown
    // remarks already. A new form on the same account shows them again.
    f->take_account("0200");
    EXPECT_EQ(opened, 1);
  }
  auto g = open_on("0200");
  EXPECT_EQ(opened, 2);
}

TEST_F(bactstat_form, the_pick_list_leaves_the_bill_forms_actmst_as_it_stood) {
  table::area& act = data::open(*s, "actmst");
  // No order and record 4 is a state the picking has to disturb: the list runs in act_name order
  // and stops on record 2. Both the order and the record must be back once choose_account()
  // returns.
  act.set_order("");
  act.go(4);
  prog.forms().add_routine(names::actlst,
                           [&](platform::program&, QWidget*, const std::string& start) {
                             EXPECT_EQ(start, "");
                             table::area& a = data::open(*s, "actmst");
                             EXPECT_EQ(a.current_order()->name(), "act_name");
                             a.go(2);  // RAM TRADERS highlighted
                           });
  prog.forms().add_routine(names::notepad1.text, [](platform::program&, QWidget*) {});
  auto f = std::make_unique<bactstat>(prog, *s);
  show(*f);
  f->choose_account();
  EXPECT_EQ(base::rtrim(f->account()), "0100");
  EXPECT_EQ(act.recno(), 4u);
  EXPECT_EQ(act.current_order(), nullptr);
}

TEST_F(bactstat_form, the_pdf_the_mail_and_the_letter) {
  prog.forms().add_routine(names::notepad1.text, [](platform::program&, QWidget*) {});
  auto f = open_on("0100");
  // Moving the start past the voucher of 02/05 folds its 100 into the opening, so the PDF shows
  // 400.00, then 50.00, then 450.00.
  f->ui().from->setText("05/05/2024");
  f->view();
  int previews = 0;
  // Armed before pdf(), which does not return until its modal window is closed. The letter needs a
  // handler of its own, and the count of 2 at the end shows that each call brought up one window.
  when_modal([&](QWidget* w) {
    ++previews;
    w->close();
  });
  f->pdf();
  const auto pdf = base::to_host("\\xlsfile\\actstate.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string text = pdf_text(pdf);
  for (const char* t :
       {"OPENING BALANCE", "400.00", "TO MORE GOODS", "50.00", "450.00", "RAM TRADERS"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  // With the file gone, the check inside the mail routine proves that mail() writes the PDF itself
  // and does so before the composer opens.
  std::filesystem::remove(pdf);
  runtime::mail_fields mailed;
  prog.forms().add_routine(names::sendmail,
                           [&](platform::program&, QWidget*, const runtime::mail_fields& m) {
                             mailed = m;
                             EXPECT_TRUE(std::filesystem::exists(m.attachments));
                           });
  f->mail();
  EXPECT_EQ(mailed.to, "ram@example.com");
  EXPECT_EQ(mailed.subject,
            "Statement of RAM TRADERS From 05/05/2024  To " + f->ui().to->text().toStdString());
  EXPECT_EQ(mailed.attachments, pdf.string());
  EXPECT_EQ(mailed.text, "Open This file in PDF");
  // The letter: the balance of the last build and its side.
  const platform::report_document letter = f->letter_doc();
  const auto file = b.program / "letter.pdf";
  platform::write_report_pdf(letter, file.string());
  text = pdf_text(file);
  EXPECT_NE(text.find("450.00 DR"), std::string::npos) << text;
  EXPECT_NE(text.find("RAM TRADERS"), std::string::npos) << text;
  when_modal([&](QWidget* w) {
    ++previews;
    w->close();
  });
  f->letter();
  EXPECT_EQ(previews, 2);
}

TEST_F(bactstat_form, the_multi_year_statement_previews_or_writes_the_pdf) {
  // The older year lies in a folder named by its starting year under the company code, and the
  // statement heads it "Year 2023-2024".
  const auto older = b.program / "ABC" / "2023";
  std::filesystem::create_directories(older);
  std::vector<book_table> ts = voucher_book_tables();
  std::erase_if(ts, [](const book_table& t) { return t.name != "actmst" && t.name != "vou_trn"; });
  for (book_table& t : ts)
    if (t.name == "actmst") t.tags.push_back("amtamn");
  for (const book_table& t : ts) make_book_table(older, t);
  // The alias "fill" keeps this table apart from the current year's actmst in the same session. It
  // is closed before the statement needs the file.
  auto& a = s->use("ABC/2023/actmst", "fill");
  // The party has code 0777 here against 0100 in the current year, with the same name and town, so
  // a lookup by code would miss it. Its opening of -80 is printed as 80.00.
  a.append({{"am_code", value("0777")},
            {"am_name", value("RAM TRADERS")},
            {"am_town", value("AGRA")},
            {"am_obal", base::decimal::parse("-80")}});
  s->close("fill");
  prog.forms().add_routine(names::notepad1.text, [](platform::program&, QWidget*) {});
  auto f = open_on("0100");
  bool shown = false;
  // Runs inside multi_year(), while the form is modal. The preview's handler is armed from in here
  // because that window comes up from the form's own preview() call.
  when_modal([&](QWidget* w) {
    auto* m = qobject_cast<mulstat*>(w);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ui().actname->text(), "RAM TRADERS");
    EXPECT_EQ(m->ui().years->text(), "1");
    m->ui().pdffile->setChecked(true);
    when_modal([&](QWidget* p) {
      shown = true;
      p->close();
    });
    m->preview();
    EXPECT_NE(s->find("ms_actmst"), nullptr);
    m->reject();
  });
  f->multi_year();
  EXPECT_TRUE(shown);
  EXPECT_EQ(s->find("ms_actmst"), nullptr) << "released when the form closes";
  const std::string text = pdf_text(base::to_host("\\xlsfile\\actstate.pdf"));
  for (const char* t :
       {"Year 2023-2024", "80.00", "Year 2024-2025", "300.00", "TO GOODS", "450.00"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

TEST_F(bactstat_form, the_quick_statement_after_the_pick_list) {
  // One way of leaving the pick list and the period that should follow from it.
  struct kase {
    const char* what;
    Qt::Key left_by;
    std::string shown;  // the statement opened, or empty
  };
  for (const kase& k : std::vector<kase>{{"Esc in the pick list: no statement", Qt::Key_Escape, ""},
                                         {"Enter: from org_fdt to the last voucher", Qt::Key_Return,
                                          "0100 01/04/2024 09/05/2024"}}) {
    SCOPED_TRACE(k.what);
    // The year's end is put after today, so the expected 09/05/2024 can come from neither the
    // year's end nor the current date, but from the last voucher.
    ctx.year.org_end = base::date::today() + 1;
    // The routines hold references to this pass's k and opened, so they are registered anew in
    // each pass, before the form is opened.
    prog.forms().add_routine(names::actlst,
                             [&](platform::program& p, QWidget*, const std::string&) {
                               data::open(*s, "actmst").go(2);
                               // Stands in for the real list, which would leave its closing key
                               // with the program. The quick statement reads that key to tell a
                               // choice from an escape, since the record is on RAM TRADERS either
                               // way.
                               p.note_key(QKeyCombination(k.left_by));
                             });
    std::string opened;
    prog.forms().add_routine(names::actdet,
                             [&](platform::program&, QWidget*, const names::account_period& a) {
                               opened = a.code + " " + a.from.dmy() + " " + a.to.dmy();
                             });
    prog.forms().add_form(names::quickac,
                          [this](platform::program& p) { return new quickac(p, *s); });
    prog.forms().open(names::quickac);
    EXPECT_EQ(opened, k.shown);
    EXPECT_EQ(ctx.doc.fdt, day(4, 1));
  }
}

}  // namespace
}  // namespace vemo::ledger::books
