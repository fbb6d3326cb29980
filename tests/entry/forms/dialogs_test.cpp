// The dialogs around voucher entry driven by keys: Quick Find and the zoom (the
// operator and date checks, the lines of the result list, a voucher opened from
// the list with the list shown again when voucher entry closes), the voucher copy
// and the cheque find.
#include <QTest>

#include <cstdio>
#include <fstream>
#include "base/paths.h"
#include "data/settings.h"
#include "common/forms/actlst.h"
#include "entry/forms/copyvou.h"
#include "entry/forms/dupentry.h"
#include "entry/forms/findchq.h"
#include "entry/forms/quickfind.h"
#include "entry/forms/vouprn.h"
#include "entry/vouprint.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "ui_actlst.h"
#include "ui_qcfind.h"
#include "ui_voucher.h"
#include "ui_zoomvou.h"

#include <QTest>

#include "../entry_books.h"
#include "data/open.h"
#include "entry/forms/register.h"
#include "entry/forms/voucher.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/services.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

// The tests share books holding three posted vouchers: cash on 5 June, a journal on 6 June and
// cash on 7 June. A dialog is shown, enter types into whatever has the focus, and callbacks
// registered beforehand handle the modal windows that follow, nested where one window opens
// another. Results are taken from list rows, logged messages, table positions and the text of
// printed PDFs. Dialogs made with a bare new and not deleted by their test are left to the
// fixture's destructor.
base::date day(int d) { return base::date(2024, 6, d); }

// The constructor sets up the books in order: tables, session, accounts, company and year,
// vouchers, and last the services with the registered form names. Tests can therefore open any
// registered form at once.
class entry_dialogs : public harness, public with_services {
 protected:
  entry_dialogs() : with_services(ses) {
    make_entry_tables(b.year);
    make_book_table(b.year, {"lock"});
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "1000"), account("0100", "RENT", "0"),
            account("0200", "SHARMA", "0")});
    // Account 0001 is the company's cash account, the same one the vouchers below are posted
    // against, and the company keeps no stock until a test changes that.
    ctx.company.org_cc = "0001";
    ctx.company.org_stk = "N";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
    ledger::postings p(*s, ctx);
    for (auto [type, d, code, amt, desc] :
         std::vector<std::tuple<char, int, const char*, const char*, const char*>>{
             {'C', 5, "0100", "1500", "RENT FOR MAY"},
             {'J', 6, "0200", "800", "SHARMA BILL"},
             {'C', 7, "0200", "200", "SHARMA PAID"}}) {
      // A cash voucher is given one line, its other leg being the cash account 0001. A journal
      // needs both sides spelled out, so account 0100 is credited with the same amount and
      // narration.
      ledger::voucher v =
          type == 'C'
              ? ledger::entry_voucher('C', day(d), {testing::line(code, "D", amt, desc)}, "0001")
              : ledger::entry_voucher(
                    'J', day(d),
                    {testing::line(code, "D", amt, desc), testing::line("0100", "C", amt, desc)},
                    "0001");
      // Numbers start again each day: the vouchers of the 5th, 6th and 7th all get number 1,
      // whatever their type.
      p.add(v);
    }
    here.emplace(*s, cred);
    register_names(prog, *here);
  }
  ~entry_dialogs() override {
    // The forms go first, while the session and its tables are still open.
    delete_top_levels<platform::form>();
    s->close_all();
  }
  // The rows of the list as "date type num name debit credit".
  static std::vector<std::string> rows(qcqry& l) {
    std::vector<std::string> out;
    for (int r = 0; r < l.list()->rowCount(); ++r) {
      std::string row;
      // Columns are read in the order 0, 2, 1, 3, 5, 6, and column 4 is left out. Every cell is
      // followed by a blank, so an empty credit shows as two blanks at the end, as in "1500.00  ".
      for (int c : {0, 2, 1, 3, 5, 6}) row += l.list()->item(r, c)->text().toStdString() + " ";
      out.push_back(row);
    }
    return out;
  }
  // Types one key at a time into what has the focus (the first key in a grid
  // cell opens its editor), then Enter.
  static void enter(QWidget& f, const QString& text) {
    QWidget* to = f.focusWidget() ? f.focusWidget() : &f;
    // Any text already in the box is selected so that the typed text replaces it.
    if (auto* e = qobject_cast<QLineEdit*>(to)) e->selectAll();
    // The focus is looked up again for each character, because the first one may open a cell
    // editor that has to receive the rest.
    for (QChar c : text) QTest::keyClicks(f.focusWidget() ? f.focusWidget() : &f, QString(c));
    press(f, Qt::Key_Return);
  }

  // The folder is declared before the session and the session before the services, so they are
  // destroyed in the opposite order.
  books_folder b{"entry_dialogs"};
  std::unique_ptr<table::session> s;
  std::optional<platform::services> here;
};

// "A/c Code": Enter in the name box picks the account from the list and opens
// its statement over the year.
TEST_F(entry_dialogs, quick_find_by_account_opens_the_statement_of_the_account_picked) {
  std::optional<names::account_period> statement;
  // A plain form is registered under the statement's name. It only keeps the account and period it
  // was opened with, which is what the test checks.
  prog.forms().add_form(names::actdet, [&](platform::program& p, const names::account_period& a) {
    statement = a;
    return new platform::form(p);
  });
  table::area& act = data::open(*s, "actmst");
  // The orders by name and by town and name are added only where the table does not have them yet.
  for (auto [tag, key] : {std::pair{"act_name", "am_name"}, std::pair{"amtamn", "am_town+am_name"}})
    if (!act.find_order(tag)) act.add_order({.name = tag, .key = key});
  auto* f = new qcfind(prog, *s);
  show(*f);
  ASSERT_TRUE(f->ui().by_account->isEnabled());
  f->ui().by_account->click();
  EXPECT_TRUE(f->ui().account->isVisible());
  EXPECT_FALSE(f->ui().amount->isVisible());
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<common::actlst*>(w);
    ASSERT_TRUE(l);
    QTest::keyClick(l->ui().list, Qt::Key_Return);
  });
  // The three letters "sha" lead to SHARMA, code 0200, and Enter in the list picks it. The
  // statement then covers the whole year, from 1 April 2024 to 31 March 2025.
  enter(*f, "sha");
  ASSERT_TRUE(statement);
  EXPECT_EQ(statement->code, "0200");
  EXPECT_EQ(statement->from, ctx.year.org_fdt);
  EXPECT_EQ(statement->to, ctx.year.org_end);
  EXPECT_EQ(f->ui().account->text(), "SHARMA");
}

TEST_F(entry_dialogs, amount_narration_and_period_lists_and_a_voucher_opened_from_the_list) {
  auto* f = new qcfind(prog, *s);
  show(*f);
  EXPECT_EQ(f->windowTitle(), "Quick Find");
  EXPECT_FALSE(f->ui().amount->isVisible());

  // Amount: a wrong operator is refused, then ">" 1000.
  f->ui().by_amount->click();
  EXPECT_TRUE(f->ui().op->isVisible());
  // The amount is entered first and Enter moves to the operator. The refused "=>" leaves the focus
  // there, so the later ">" replaces it.
  enter(*f, "1000");
  enter(*f, "=>");
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{bad_operator});
  std::vector<std::string> seen;
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<qcqry*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "Quick Query");
    seen = rows(*l);
    press(*l, Qt::Key_Escape);
  });
  enter(*f, ">");
  // Of 1500, 800 and 200 only the first is above 1000, and only its RENT leg is listed, not the
  // cash leg.
  EXPECT_EQ(seen, (std::vector<std::string>{"05/06/2024 CV 1 RENT 1500.00  "}));

  // Narration: the cash account's legs never show; Enter opens the voucher and
  // the list comes back when voucher entry closes.
  f->ui().by_narration->click();
  std::optional<ledger::voucher_key> opened;
  bool list_back = false;
  seen.clear();
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<qcqry*>(w);
    ASSERT_TRUE(l);
    seen = rows(*l);
    // Row 1 is the RENT leg of the journal, so Enter must open JV 1 of 6 June even though the leg
    // itself is not on SHARMA's account.
    l->list()->setCurrentCell(1, 0);
    // Registered from inside the list's callback, because voucher entry comes up on top of the
    // list while that is still running.
    when_modal([&](QWidget* v) {
      auto* e = qobject_cast<voucher*>(v);
      ASSERT_TRUE(e);
      opened = e->entry().shown();
      EXPECT_FALSE(l->isVisible());
      // Closing voucher entry lets the Enter below return; only then can the list be seen again.
      QTest::keyClick(e, Qt::Key_E, Qt::AltModifier);
    });
    QTest::keyClick(l->list(), Qt::Key_Return);
    list_back = l->isVisible();
    press(*l, Qt::Key_Escape);
  });
  // The search ignores case and looks at the narration, not the account. The journal's RENT leg
  // appears because it carries the text "SHARMA BILL" too.
  enter(*f, "sharma");
  EXPECT_EQ(seen, (std::vector<std::string>{"06/06/2024 JV 1 SHARMA 800.00  ",
                                            "06/06/2024 JV 1 RENT  800.00 ",
                                            "07/06/2024 CV 1 SHARMA 200.00  "}));
  ASSERT_TRUE(opened);
  EXPECT_EQ(*opened, (ledger::voucher_key{day(6), "JV", 1}));
  EXPECT_TRUE(list_back);

  // Voucher: the period lists every type.
  f->ui().by_voucher->click();
  EXPECT_EQ(f->ui().from->text(), "01/04/2024");
  seen.clear();
  when_modal([&](QWidget* w) {
    seen = rows(*qobject_cast<qcqry*>(w));
    press(*w, Qt::Key_Escape);
  });
  enter(*f, "06/06/2024");
  enter(*f, "07/06/2024");
  // The two legs of the journal of the 6th and the one listed leg of the cash voucher of the 7th
  // make three.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(entry_dialogs, zoom_checks_its_dates_and_lists_the_chosen_type) {
  struct kase {
    // A pointer to a member of the generated form class, so each case can name its radio button
    // before any dialog exists.
    QRadioButton* Ui::zoomvou::*choice;
    size_t lines;
  };
  // The period takes in all three vouchers: one line for each cash voucher and two for the journal
  // give 4. Cash alone gives 2, journal 2 and sale none.
  for (const kase& k : {kase{&Ui::zoomvou::all, 4}, kase{&Ui::zoomvou::cash, 2},
                        kase{&Ui::zoomvou::journal, 2}, kase{&Ui::zoomvou::sale, 0}}) {
    auto* z = new zoomvou(prog, *s);
    show(*z);
    msg.clear();
    // One day past the year's end of 31 March 2025, so it is refused and the box keeps the focus
    // for the next date.
    enter(*z, "01/04/2025");
    EXPECT_EQ(msg.alerts(), std::vector<std::string>{out_of_year});
    enter(*z, "05/06/2024");
    // The end date lies before the start of 5 June and is refused as a range; 30 June then takes
    // its place.
    enter(*z, "01/06/2024");
    EXPECT_EQ(msg.alerts(), (std::vector<std::string>{out_of_year, bad_range}));
    enter(*z, "30/06/2024");
    (z->ui().*k.choice)->setChecked(true);
    // Starts at 99 so that a list that never opened cannot pass for an empty one: the sale case
    // must open a list with 0 lines.
    size_t n = 99;
    when_modal([&](QWidget* w) {
      n = qobject_cast<qcqry*>(w)->lines().size();
      press(*w, Qt::Key_Escape);
    });
    z->ui().view->click();
    EXPECT_EQ(n, k.lines);
    EXPECT_FALSE(z->isVisible()) << "the zoom closes with its list";
    delete z;
  }
}

TEST_F(entry_dialogs, date_boxes_take_a_date_as_typed) {
  // This voucher form has to outlive the check, since the copy dialog made below is given a
  // reference to it.
  auto shown = std::make_unique<voucher>(prog, *s, entry::names::voucher_key{1, day(5), "CV"},
                                         day(30));
  // Each entry holds a name, a function that makes the dialog, one that finds its date boxes, and
  // a date. For the print dialog that date is the 5th, the day of the voucher it opens on.
  expect_date_boxes(
      {{"zoom", [&] { return std::unique_ptr<QWidget>(new zoomvou(prog, *s)); },
        [](QWidget& f) {
          auto& u = static_cast<zoomvou&>(f).ui();
          return std::vector<QLineEdit*>{u.from, u.to};
        },
        day(15)},
       {"copy", [&] { return std::unique_ptr<QWidget>(new copyvou(prog, *s, *shown)); },
        [](QWidget& f) { return std::vector<QLineEdit*>{static_cast<copyvou&>(f).date}; },
        day(15)},
       {"print",
        [&] { return std::unique_ptr<QWidget>(new vouprn(prog, *s, {day(5), "CV", 1}, true)); },
        [](QWidget& f) { return std::vector<QLineEdit*>{static_cast<vouprn&>(f).date}; },
        day(5)}},
      msg);
}

TEST_F(entry_dialogs, the_copy_label_copies_the_shown_voucher_and_shows_the_copy) {
  // This key takes number, date, type, while ledger::voucher_key takes date, type, number; both
  // appear in this test.
  auto f = std::make_unique<voucher>(prog, *s, entry::names::voucher_key{1, day(5), "CV"}, day(30));
  show(*f);
  ASSERT_TRUE(f->ui().copy->isEnabled());
  std::vector<std::string> nums;
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<copyvou*>(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type->text(), "CV");
    EXPECT_FALSE(d->save->isEnabled());
    // A date outside the year is refused and leaves Save disabled; it takes a date within the year
    // to give the copy its number.
    enter(*d, "01/04/2025");
    EXPECT_FALSE(d->save->isEnabled());
    enter(*d, "06/06/2024");
    nums.push_back(d->num->text().toStdString());
    EXPECT_EQ(d->weekday->text(), "Thursday");
    d->save->click();
    nums.push_back(d->num->text().toStdString());
    press(*d, Qt::Key_Escape);
  });
  f->ui().copy->click();
  // The journal already holds number 1 on 6 June, so the copied cash voucher gets 2. Once saved,
  // the dialog's number goes back to 0.
  EXPECT_EQ(nums, (std::vector<std::string>{"2", "0"}));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{out_of_year});
  // After the dialog closes the form has moved from the voucher copied to the new one.
  EXPECT_EQ(f->entry().shown(), (ledger::voucher_key{day(6), "CV", 2}));
  EXPECT_EQ(f->ui().num->text(), "2");
}

TEST_F(entry_dialogs, cheque_find_closes_on_the_cheque_and_keeps_the_field_when_none) {
  make_book_table(b.year, {"chqdet"});
  b.rows(*s, "chqdet", {{{"pchqno", 5001}}, {{"pchqno", 5002}}});
  auto* f = new findchq(prog, *s);
  show(*f);
  EXPECT_EQ(f->windowTitle(), "Find By Cheque No.");
  msg.answer(runtime::choice::ok);
  enter(*f, "7777");
  EXPECT_TRUE(f->isVisible());
  ASSERT_EQ(msg.log().size(), 1u);
  // A miss leaves the table at its end and the dialog open, ready for another number.
  EXPECT_TRUE(data::open(*s, "chqdet").eof());
  enter(*f, "5002");
  EXPECT_FALSE(f->isVisible());
  // The result is handed over through the table's position: after the dialog closes it stands on
  // record 2, the row of cheque 5002.
  EXPECT_EQ(data::open(*s, "chqdet").recno(), 2u);
}

TEST_F(entry_dialogs, a_typed_number_already_in_a_narration_lists_its_lines) {
  ledger::postings p(*s, ctx);
  // The narrations differ just after the 12, so that 123 shows whether a longer number is taken
  // for a match.
  for (auto [d, desc] : std::vector<std::pair<int, const char*>>{
           {8, "CM NO. 123 RENT"}, {9, "CM NO. 12 RENT"}, {10, "CM NO. 12 RENT AGAIN"}}) {
    ledger::voucher v =
        ledger::entry_voucher('C', day(d), {testing::line("0100", "D", "10", desc)}, "0001");
    p.add(v);
  }
  QStringList lines;
  QString highlighted;
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<dupentry*>(w);
    ASSERT_TRUE(d) << w->metaObject()->className();
    EXPECT_EQ(d->windowTitle().trimmed(), "D U P L I C A T E       E N T R Y");
    for (int i = 0; i < d->list->count(); ++i) lines << d->list->item(i)->text();
    // Typing in the find box moves the highlight to the line that begins with the text, here the
    // first one of 10 June.
    QTest::keyClicks(d->find, "10");
    highlighted = d->list->currentItem()->text();
    QTest::keyClick(d->find, Qt::Key_Return);
  });
  // The blank at the end of the searched text is what keeps "CM NO. 123" out.
  check_duplicates(prog, *s, "CM NO. 12 ", nullptr);
  ASSERT_EQ(lines.size(), 4) << "two legs of each voucher of CM NO. 12, none of 123";
  EXPECT_TRUE(lines[0].startsWith("09/06/2024 ! RENT")) << lines[0].toStdString();
  EXPECT_TRUE(highlighted.startsWith("10/06/2024")) << highlighted.toStdString();
  check_duplicates(prog, *s, "CM NO. 77 ", nullptr);  // nothing found: no list
}

// The text of a PDF, by pdftotext.
std::string pdf_text(const fsys::path& pdf) {
  const fsys::path txt = pdf.string() + ".txt";
  const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
  // Gives an empty text when pdftotext is missing or fails, so a search for expected words then
  // fails with nothing to print.
  if (std::system(cmd.c_str()) != 0) return {};
  std::ifstream in(txt);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(entry_dialogs, the_print_dialog_writes_the_pdf_and_stores_full_page_at_the_click) {
  make_book_table(b.year, {"setup"});
  // The stored page choice starts as H, so the first dialog opens with Full Page unticked.
  b.rows(*s, "setup", {{{"vou_page", value("H")}, {"vou_pcheck", value("N")}}});
  // The layouts of the program, in a program folder of the test's own.
  const fsys::path dir = b.program / "layouts";
  fsys::create_directories(dir);
  for (const char* f : {"vouprn.json", "vouprn1.json"})
    fsys::copy_file(fsys::path(VEMO_SOURCE_DIR) / "layouts" / f, dir / f);
  // Restores the program folder and clears the drive root when the test ends, also when an ASSERT
  // leaves it early; otherwise later tests would run with this test's folders.
  struct restore {
    fsys::path was = base::program_folder();
    ~restore() {
      base::set_program_folder(was);
      base::set_drive_root({});
    }
  } restore_folders;
  base::set_program_folder(b.program);
  base::set_drive_root(b.program);

  // The last argument decides whether the number can be changed: false makes it read-only here,
  // and true leaves it open in the second dialog.
  auto* d = new vouprn(prog, *s, {day(5), "CV", 1}, false);
  show(*d);
  EXPECT_EQ(d->windowTitle(), "Vocuher Printing");
  EXPECT_FALSE(d->stock->isVisible()) << "a company without stock";
  EXPECT_TRUE(d->num->isReadOnly());
  EXPECT_FALSE(d->full_page->isChecked());
  d->make_pdf->setChecked(true);
  d->preview->click();
  const fsys::path pdf = base::to_host(voucher_pdf);
  ASSERT_TRUE(fsys::exists(pdf));
  std::string text = pdf_text(pdf);
  EXPECT_NE(text.find("RENT FOR MAY"), std::string::npos) << text;
  // The search begins at a line break, so only a line starting with CASH counts.
  EXPECT_EQ(text.find("\nCASH "), std::string::npos) << "the cash leg is left out";
  EXPECT_NE(text.find("Debit Rs. ONE THOUSAND FIVE HUNDRED ONLY"), std::string::npos) << text;
  // A cash payment has only a debit side, so the credit caption is followed directly by the end of
  // its line.
  EXPECT_NE(text.find("Credit Rs.\n"), std::string::npos) << text;

  // Full Page Print is stored at the click; a journal prints both words.
  d->full_page->click();
  // The setting is read while the dialog is still open: the click itself stores it, and the dialog
  // made next starts from it.
  EXPECT_EQ(data::setting(*s, "setup", "vou_page"), "F");
  delete d;
  d = new vouprn(prog, *s, {day(6), "JV", 1}, true);
  show(*d);
  EXPECT_TRUE(d->full_page->isChecked());
  EXPECT_FALSE(d->num->isReadOnly());
  d->make_pdf->setChecked(true);
  d->preview->click();
  // The second print goes to the same path, so the text has to be read again.
  text = pdf_text(pdf);
  EXPECT_NE(text.find("Debit Rs. EIGHT HUNDRED ONLY"), std::string::npos) << text;
  EXPECT_NE(text.find("Credit Rs. EIGHT HUNDRED ONLY"), std::string::npos) << text;
  delete d;

  // vouprn2 replaces both in the dialogs; the quick print keeps vouprn and the
  // stock rows of a company with stock.
  std::ifstream full(dir / "vouprn1.json");
  std::string custom((std::istreambuf_iterator<char>(full)), {});
  // The 15 is the length of "JOURNAL VOUCHER". The heading must be in the layout, as replace
  // throws when find returns npos.
  custom.replace(custom.find("JOURNAL VOUCHER"), 15, "CUSTOM JOURNAL");
  // The temporary stream closes at the end of this statement, so the layout is complete on disk
  // before a dialog looks for it.
  std::ofstream(dir / "vouprn2.json") << custom;
  ctx.company.org_stk = "Y";
  b.rows(*s, "items", {{{"item_code", value("0010")}, {"item_desc", value("RICE")}}});
  // The stock row carries the date, number and type of the cash voucher of 5 June, which ties it
  // to the voucher printed last.
  b.rows(*s, "mr_trn",
         {{{"mrt_date", day(5)},
           {"mrt_num", 1},
           {"mrt_type", value("CV")},
           {"mrt_icode", value("0010")},
           {"mrt_qty", decimal::parse("3")},
           {"mrt_unit", value("KG")}}});
  d = new vouprn(prog, *s, {day(6), "JV", 1}, false);
  platform::write_report_pdf(d->document(), pdf.string());
  EXPECT_NE(pdf_text(pdf).find("CUSTOM JOURNAL"), std::string::npos);
  delete d;
  // The custom layout is still in the folder, so this shows that the quick print passes it by. The
  // quantity 3 is printed with three decimals and its unit, as 3.000 KG.
  platform::write_report_pdf(quick_document(*s, ctx, {day(5), "CV", 1}), pdf.string());
  text = pdf_text(pdf);
  EXPECT_EQ(text.find("CUSTOM"), std::string::npos) << text;
  EXPECT_NE(text.find("RICE"), std::string::npos) << text;
  EXPECT_NE(text.find("3.000 KG"), std::string::npos) << text;
}

}  // namespace
}  // namespace vemo::entry
