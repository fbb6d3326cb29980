// The note form by keys: the data-entry menu's buttons open it, Add and Save,
// browsing at the ends, delete down to no note, the print dialog's number
// search and the period lock.
#include "entry/forms/cdnote.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../entry_books.h"
#include "data/open.h"
#include "entry/forms/register.h"
#include "entry/names.h"
#include "entry/voucher_entry.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/forms/services.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "ui_cdnote.h"
#include "ui_cdntprn.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

// Each test works on a fresh set of books with a cash account, a party and two further accounts,
// all at zero. Notes go in through add_note, which types the party and date but feeds the grid
// cells to valid and store, and results are read from the form's labels, its rows and the tables.
// Message boxes take an answer queued beforehand, and modal windows run a callback registered
// before the key or click that opens them, since that call returns only once the window has
// closed.
base::date day(int d) { return base::date(2024, 6, d); }

// Member order matters: members are destroyed from the last up, so sv goes before the cred and
// session it was built on, and the session before the books folder. sv is optional because the
// session exists only from SetUp on.
struct cdnote_form_test : harness {
  books_folder b{"entry_cdnote_form"};
  std::unique_ptr<table::session> s;
  fsys::path key_folder = fresh_folder("vemo_cdnote_key");
  platform::credentials cred = platform::credentials::open(key_folder);
  std::optional<platform::services> sv;
  cdnote_form_test() : harness("vemo_cdnote_form") {}
  ~cdnote_form_test() override { fsys::remove_all(key_folder); }
  void SetUp() override {
    make_entry_tables(b.year);
    for (const char* name : {"cd_note", "lock"}) make_book_table(b.year, {name, {}, {}, true});
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0100", "PARTY P", "0"),
            account("0200", "ACCOUNT A", "0"), account("0300", "ACCOUNT B", "0")});
    sv.emplace(*s, cred);
    ctx = b.ctx;
    // The year runs from 1 April 2024 to 31 March 2025, so the June dates given by day() fall
    // inside it.
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
  }
  static void alt(QWidget& w, Qt::Key k) { press(w, QKeyCombination(Qt::AltModifier, k)); }
  // Add by keys: the party by its code, Enter through the date, the rows by their
  // cells, Alt+S.
  void add_note(cdnote& f, const char* date, std::vector<std::pair<QString, QString>> rows) {
    // A failing ASSERT in here leaves only this helper; the calling test runs on, which is why
    // callers check the result again themselves.
    alt(f, Qt::Key_A);
    ASSERT_TRUE(f.editing());
    ASSERT_EQ(f.focusWidget(), f.ui().party);
    // The code is typed without its leading zero: 100 finds account 0100, and Enter puts PARTY P
    // in the box and moves on to the date.
    QTest::keyClicks(f.ui().party, "100");
    press(f, Qt::Key_Return);
    EXPECT_EQ(f.ui().party->text(), "PARTY P");
    ASSERT_EQ(f.focusWidget(), f.ui().dated);
    f.ui().dated->setText(date);
    press(f, Qt::Key_Return);
    for (int r = 0; r < int(rows.size()); ++r) {
      // The order follows the cells of a row. The code is stored first, and the description is
      // read back only afterwards, so the text the form filled in is what gets validated and
      // stored.
      ASSERT_TRUE(f.valid("vou_acode", r, rows[size_t(r)].first, Qt::Key_Return));
      ASSERT_TRUE(f.store(r, "vou_acode", rows[size_t(r)].first));
      const QString desc = f.rows().text(r, "vou_desc");
      ASSERT_TRUE(f.valid("vou_desc", r, desc, Qt::Key_Return));
      ASSERT_TRUE(f.store(r, "vou_desc", desc));
      ASSERT_TRUE(f.store(r, "vou_amt", rows[size_t(r)].second));
    }
    // Whether the save succeeded is left to the caller, because one test expects it to be refused.
    alt(f, Qt::Key_S);
  }
};

TEST_F(cdnote_form_test, the_data_entry_menu_opens_each_kind) {
  register_names(prog, *sv);
  startup::services ssv{*s, cred, {}, {}};
  startup::submenu m(prog, ssv, "dataentry");
  for (const auto& [caption, heading] :
       {std::pair{"&DEBIT NOTE", "DEBIT NOTE"}, std::pair{"CRED&IT NOTE", "CREDIT NOTE"}}) {
    QAbstractButton* button = nullptr;
    // The captions are compared with their ampersands, so the mnemonic is part of the match.
    for (auto* bt : m.buttons())
      if (bt->text() == caption) button = bt;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << caption;
    QString seen;
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<cdnote*>(w);
      ASSERT_NE(f, nullptr);
      seen = f->ui().heading->text();
      EXPECT_FALSE(f->ui().modify->isEnabled()) << "no note yet";
      // Alt+E closes the form; without it the click below would not return.
      alt(*w, Qt::Key_E);
    });
    button->click();
    EXPECT_EQ(seen, heading);
  }
}

TEST_F(cdnote_form_test, the_date_box_takes_a_date_as_typed) {
  cdnote f(prog, *s, "D", day(5));
  show(f);
  alt(f, Qt::Key_A);
  ASSERT_TRUE(f.editing());
  // The date box gets the focus only after Add and an accepted party, so both steps come before
  // the date check.
  QTest::keyClicks(f.ui().party, "100");
  press(f, Qt::Key_Return);
  ASSERT_EQ(f.focusWidget(), f.ui().dated);
  expect_typed_dates(f.ui().dated, msg, base::date(2024, 11, 15));
}

TEST_F(cdnote_form_test, add_browse_and_delete_by_keys) {
  cdnote f(prog, *s, "D", day(5));
  show(f);
  auto& u = f.ui();
  EXPECT_FALSE(f.shown());
  add_note(f, "05/06/2024", {{"200", "200"}, {"300", "100"}});
  ASSERT_TRUE(f.shown());
  EXPECT_EQ(u.num->text(), "1");
  // The rows of 200 and 100 add up to 300.00.
  EXPECT_EQ(u.total->text(), "300.00");
  EXPECT_EQ(f.rows().row_total(), 2) << "the blank row is not stored";
  EXPECT_EQ(f.rows().text(0, "vou_desc"), "DEBIT NOTE NO. 1") << "from the date box";
  EXPECT_EQ(f.rows().text(1, "vou_desc"), "DEBIT NOTE NO. 1") << "the last description";
  add_note(f, "06/06/2024", {{"300", "40"}});
  EXPECT_EQ(u.num->text(), "2");
  // Next on the last note stays, with Modify and Delete enabled.
  alt(f, Qt::Key_N);
  EXPECT_EQ(u.num->text(), "2");
  EXPECT_TRUE(u.modify->isEnabled() && u.del->isEnabled());
  alt(f, Qt::Key_T);
  EXPECT_EQ(u.num->text(), "1");
  // Previous on the first note stays there, as Next does on the last.
  alt(f, Qt::Key_P);
  EXPECT_EQ(u.num->text(), "1");
  alt(f, Qt::Key_L);
  // The date tells the two notes apart: 06/06/2024 belongs to note 2.
  EXPECT_EQ(u.dated->text(), "06/06/2024");
  // Cancel after Add shows the note shown before.
  alt(f, Qt::Key_A);
  // Add already shows the next free number, 3, before anything is saved.
  EXPECT_EQ(u.num->text(), "3");
  alt(f, Qt::Key_C);
  EXPECT_EQ(u.num->text(), "2");
  // Deleting the last note shows the one before; No keeps it.
  msg.answer(runtime::choice::no);
  alt(f, Qt::Key_D);
  EXPECT_EQ(msg.log().back().text, cd_sure_delete);
  EXPECT_EQ(u.num->text(), "2");
  // From here the notes go one by one: the first Yes removes note 2 and shows note 1, the second
  // leaves the form without a note.
  msg.answer(runtime::choice::yes);
  alt(f, Qt::Key_D);
  EXPECT_EQ(u.num->text(), "1");
  msg.answer(runtime::choice::yes);
  alt(f, Qt::Key_D);
  EXPECT_FALSE(f.shown());
  EXPECT_FALSE(u.modify->isEnabled() || u.del->isEnabled());
  EXPECT_EQ(f.rows().row_total(), 0);
  // The two checks differ on purpose: reccount still counts the deleted records, while scan visits
  // none of them.
  EXPECT_EQ(data::open(*s, "vou_trn").reccount() > 0, true);
  size_t left = 0;
  data::open(*s, "vou_trn").scan([&](table::area&) { ++left; });
  EXPECT_EQ(left, 0u);
}

TEST_F(cdnote_form_test, a_modify_keeps_the_number_and_refuses_a_locked_date) {
  // The lock covers 1 to 3 June and is entered for type JV, yet it stops a credit note. The 2nd is
  // therefore refused and the 4th accepted.
  data::open(*s, "lock").append({{"type", value("JV")}, {"lsdate", day(1)}, {"ledate", day(3)}});
  cdnote f(prog, *s, "C", day(5));
  show(f);
  auto& u = f.ui();
  // The answer must be queued before add_note, whose Alt+S raises the locked period message.
  msg.answer(runtime::choice::ok);
  add_note(f, "02/06/2024", {{"200", "75"}});
  EXPECT_EQ(msg.log().back().text, locked_period);
  EXPECT_TRUE(f.editing()) << "nothing written, the entry stays";
  u.dated->setText("04/06/2024");
  alt(f, Qt::Key_S);
  ASSERT_TRUE(f.shown());
  alt(f, Qt::Key_M);
  u.dated->setFocus();
  // The modify moves the note from the 4th to the 9th and its amount from 75 to 80; the number
  // must stay 1 all the same.
  u.dated->setText("09/06/2024");
  press(f, Qt::Key_Return);
  ASSERT_TRUE(f.store(0, "vou_amt", "80"));
  alt(f, Qt::Key_S);
  ASSERT_TRUE(f.shown());
  EXPECT_EQ(f.shown()->num, 1);
  EXPECT_EQ(f.shown()->date, day(9));
  EXPECT_EQ(u.total->text(), "80.00");
}

TEST_F(cdnote_form_test, the_print_dialog_finds_a_note_of_its_kind_by_number) {
  register_names(prog, *sv);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  cdnote f(prog, *s, "D", day(5));
  show(f);
  add_note(f, "05/06/2024", {{"200", "10"}});
  add_note(f, "05/06/2024", {{"300", "20"}});
  ASSERT_EQ(f.ui().num->text(), "2");
  {
    // Debit note 1 exists, but a dialog opened for kind C must not find it: the number is looked
    // up within the dialog's own kind.
    cdntprn other(prog, *s, "C");
    EXPECT_EQ(other.ui().heading->text(), "CREDIT NOTE PRINTING");
    other.ui().number->setText("1");
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(other.number_left(Qt::Key_Return));
    EXPECT_EQ(msg.log().back().text, cd_not_found);
  }
  QString opened_with, previewed;
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<cdntprn*>(w);
    ASSERT_NE(d, nullptr);
    opened_with = d->ui().number->text();
    // The box opens holding 2, so its text is selected first; the typed 1 then replaces it instead
    // of joining it.
    d->ui().number->selectAll();
    QTest::keyClicks(d->ui().number, "1");
    press(*d, Qt::Key_Return);
    // The preview is modal in its turn, so its callback is registered inside the dialog's, before
    // Alt+S opens it.
    when_modal([&](QWidget* preview) {
      previewed = preview->windowTitle();
      preview->close();
    });
    alt(*d, Qt::Key_S);
    alt(*d, Qt::Key_C);
  });
  alt(f, Qt::Key_R);
  EXPECT_EQ(opened_with, "2");
  EXPECT_FALSE(previewed.isEmpty()) << "Screen/Print shows the preview";
  EXPECT_EQ(f.ui().num->text(), "1") << "the note the dialog found last";
}

}  // namespace
}  // namespace vemo::entry
