// The voucher entry form driven by keys: cash, journal and contra vouchers
// added, moved to another day and back, and deleted, with the balances the
// posting updates; two copies of the form keeping their own vouchers.
#include "entry/forms/voucher.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include "../entry_books.h"
#include "base/text.h"
#include "data/open.h"
#include "common/forms/actlst.h"
#include "common/names.h"
#include "entry/forms/register.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/forms/register.h"
#include "platform/forms/choice_list.h"
#include "stock/forms/register.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_actdet.h"
#include "ui_actlst.h"
#include "ui_voucher.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;
using runtime::choice;

// A day of June 2024, the month the vouchers are dated in; day(5) is a Wednesday.
base::date day(int d) { return base::date(2024, 6, d); }

// An account row as account() builds it, with am_type added, which the voucher form's tests need
// besides code, name and opening balance.
changes acct(const char* code, const char* name, const char* nature, const char* obal = "0") {
  changes c = account(code, name, obal);
  c.push_back({"am_type", value(nature)});
  return c;
}

// Books with five accounts, where cash opens at 1000 and the bank at 5000, and a user with all
// rights. The tests type into the form and then read the saved legs and balances from the tables,
// so they check what was posted and not only what the screen shows.
class voucher_form : public harness, public with_services {
 protected:
  voucher_form() : with_services(ses) {
    make_entry_tables(b.year);
    make_book_table(b.year, {"lock"});
    s = b.session();
    b.rows(*s, "actmst",
           {acct("0001", "CASH", "1002", "1000"), acct("0100", "RENT", "0800"),
            acct("0200", "SHARMA", "1004"), acct("0300", "SALES", "0800"),
            acct("0500", "BANK", "1003", "5000")});
    // The cash account; a cash voucher posts the other side of each line to it.
    ctx.company.org_cc = "0001";
    ctx.company.org_stk = "N";
    ctx.user.user_name = "TESTER";
    // The bounds of the year appear on screen: the first day is proposed for the first voucher,
    // and the ledger covers the whole span.
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
    ctx.doc.mas_add = true;
  }
  // Forms still standing work on the session's tables, so they are deleted before the tables are
  // closed.
  ~voucher_form() override {
    delete_top_levels<platform::form>();
    s->close_all();
  }

  // Number 0 with no date or type opens the form without naming a voucher. day(30) is later than
  // the June dates typed through header(), which the form must accept.
  std::unique_ptr<voucher> open(long no = 0, base::date d = {}, const char* type = "") {
    auto f = std::make_unique<voucher>(prog, *s, entry::names::voucher_key{no, d, type}, day(30));
    show(*f);
    return f;
  }
  // Types text into what has the focus, one key at a time (the first key in a
  // grid cell opens its editor).
  static void type(QWidget& f, const QString& text) {
    for (QChar c : text) {
      // Asked again for each character, because the editor opened by the first one takes the focus
      // for the rest.
      QWidget* to = f.focusWidget() ? f.focusWidget() : &f;
      QTest::keyClicks(to, QString(c));
    }
  }
  static void enter(QWidget& f, const QString& text) {
    type(f, text);
    press(f, Qt::Key_Return);
  }
  static void alt(QWidget& f, Qt::Key k) { press(f, QKeyCombination(Qt::AltModifier, k)); }
  // Date and type of a new or modified voucher.
  static void header(voucher& f, const char* date, const char* letter) {
    // Each entry ends with Enter, which checks the box and moves on, so the date must come before
    // the type letter.
    enter(f, date);
    enter(f, letter);
  }
  // A line: code, narration, debit, credit ("" leaves a cell empty).
  static void line_keys(voucher& f, const char* code, const char* desc, const char* dr,
                        const char* cr) {
    enter(f, code);
    enter(f, desc);
    enter(f, dr);
    // With a debit typed the form goes to the next line by itself; a credit sent then would land
    // in the next line's code cell.
    if (!*dr) enter(f, cr);
  }
  // Reads a voucher back from vou_trn as account, side and amount, such as "0100D300.00". It
  // includes the cash legs that posting adds, and an empty result means that no such voucher is
  // stored.
  std::vector<std::string> legs(const ledger::voucher_key& k) {
    ledger::postings p(*s, ctx);
    std::vector<std::string> out;
    auto rows = p.load(k).rows["vou_trn"];
    auto& v = data::open(*s, "vou_trn");
    for (const auto& [r, bytes] : rows) {
      v.go(r);
      out.push_back(v.get("vou_acode").text() + v.get("vou_dc").text() +
                    v.get("vou_amt").number().str(2));
    }
    return out;
  }
  // The closing balance as posting left it in the account's row, with credits negative. The order
  // is set first because the seek depends on it.
  std::string balance(const char* code) {
    auto& a = data::open(*s, "actmst");
    data::set_order(a, "act_code");
    EXPECT_TRUE(a.seek(value(code)));
    return a.get("am_clbal").number().str(2);
  }

  // Declared before the session, so the folder outlives the tables opened in it.
  books_folder b{"voucher_form"};
  std::unique_ptr<table::session> s;
};

// One form goes through a voucher's whole life. Every step builds on the balances and numbers left
// by the one before, so the order of the blocks matters.
TEST_F(voucher_form, cash_journal_and_contra_are_added_moved_and_deleted_by_keys) {
  auto f = open();
  EXPECT_EQ(f->windowTitle(), "VOUCHER FEEDING MODULE");
  EXPECT_TRUE(f->ui().btnadd->isEnabled());
  EXPECT_FALSE(f->ui().btnsave->isEnabled());

  // A cash voucher: rent paid 300, received from the party 300.
  alt(*f, Qt::Key_A);
  ASSERT_EQ(f->entry().current_mode(), mode::adding);
  EXPECT_EQ(f->ui().date->text(), "01/04/2024") << "no voucher yet: the year's first day";
  EXPECT_FALSE(f->ui().btnadd->isEnabled());
  type(*f, "06/06/2024-");  // "-" moves the date a day back
  EXPECT_EQ(f->ui().date->text(), "05/06/2024");
  press(*f, Qt::Key_Return);
  enter(*f, "C");
  EXPECT_EQ(f->ui().num->text(), "1");
  EXPECT_EQ(f->ui().weekday->text(), "Wednesday");
  // Typed as 100, found as 0100.
  line_keys(*f, "100", "rent paid", "300", "");
  line_keys(*f, "200", "received", "", "200");
  // The totals count the typed lines only. They may differ in a cash voucher, as the cash legs are
  // added when it is saved.
  EXPECT_EQ(f->ui().ttdr->text(), "300.00");
  EXPECT_EQ(f->ui().ttcr->text(), "200.00");
  EXPECT_EQ(f->rows().text(0, "vou_desc"), "RENT PAID");
  press(*f, Qt::Key_F3);
  EXPECT_EQ(f->entry().current_mode(), mode::adding) << "a save begins the next entry";
  // Esc leaves the empty next entry and returns to the view, where the saved voucher is shown.
  press(*f, Qt::Key_Escape);
  ASSERT_EQ(f->entry().current_mode(), mode::view);
  const ledger::voucher_key cv{day(5), "CV", 1};
  // Each line is followed by its opposite on cash: rent D 300 by cash C 300, the party C 200 by
  // cash D 200.
  EXPECT_EQ(legs(cv),
            (std::vector<std::string>{"0100D300.00", "0001C300.00", "0200C200.00", "0001D200.00"}));
  // 1000 - 300 paid + 200 received = 900.
  EXPECT_EQ(balance("0001"), "900.00");
  EXPECT_EQ(balance("0100"), "300.00");
  EXPECT_EQ(f->ui().type->text(), "CV");

  // A journal saves itself when its last line balances.
  alt(*f, Qt::Key_A);
  header(*f, "05/06/2024", "J");
  // Cash and journal vouchers share one run of numbers per day, so the journal after CV 1 is
  // number 2.
  EXPECT_EQ(f->ui().num->text(), "2");
  line_keys(*f, "200", "sold goods", "500", "");
  line_keys(*f, "300", "sold goods", "", "500");
  ASSERT_EQ(f->entry().current_mode(), mode::adding) << "saved, the next entry began";
  press(*f, Qt::Key_Escape);
  const ledger::voucher_key jv{day(5), "JV", 2};
  EXPECT_EQ(legs(jv), (std::vector<std::string>{"0200D500.00", "0300C500.00"}));
  // The party stood at -200 after the cash voucher; the debit of 500 brings it to 300.
  EXPECT_EQ(balance("0200"), "300.00");

  // A contra: the second line's account completes and saves it.
  alt(*f, Qt::Key_A);
  // The dot chooses a contra, which is stored under the type JV like a journal.
  header(*f, "05/06/2024", ".");
  line_keys(*f, "500", "cash deposited", "250", "");
  enter(*f, "0001");  // the cash account is refused without a message
  EXPECT_EQ(f->entry().lines().cur, 1u);
  EXPECT_TRUE(msg.alerts().empty()) << msg.alerts().front();
  QWidget* cell = f->focusWidget();
  ASSERT_TRUE(cell);
  // Selects the refused 0001 still in the cell, so that the next code replaces it instead of being
  // added to it.
  QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
  // The code alone is enough: the credit of 250 is taken from the first line, and the voucher is
  // then balanced.
  enter(*f, "300");
  ASSERT_EQ(f->entry().current_mode(), mode::adding);
  press(*f, Qt::Key_Escape);
  const ledger::voucher_key contra{day(5), "JV", 3};
  EXPECT_EQ(legs(contra), (std::vector<std::string>{"0500D250.00", "0300C250.00"}));
  // The journal's credit of 500 and the contra's 250 add up to -750.
  EXPECT_EQ(balance("0300"), "-750.00");

  // The cash voucher moved to another day takes that day's number, and back its own.
  alt(*f, Qt::Key_T);
  EXPECT_EQ(f->entry().shown(), cv);
  alt(*f, Qt::Key_M);
  ASSERT_EQ(f->entry().current_mode(), mode::modifying);
  header(*f, "07/06/2024", "C");
  // The 7th holds no voucher yet, so numbering begins at 1 there.
  EXPECT_EQ(f->ui().num->text(), "1");
  press(*f, Qt::Key_F3);
  press(*f, Qt::Key_Escape);
  EXPECT_TRUE(legs(cv).empty());
  const ledger::voucher_key moved{day(7), "CV", 1};
  // Two typed lines and their two cash legs, all moved together.
  EXPECT_EQ(legs(moved).size(), 4u);
  alt(*f, Qt::Key_L);
  EXPECT_EQ(f->entry().shown(), moved);
  alt(*f, Qt::Key_M);
  header(*f, "05/06/2024", "C");
  // JV 2 and JV 3 are still on the 5th, so the voucher becomes 4 and does not get its former 1
  // back.
  EXPECT_EQ(f->ui().num->text(), "4") << "the 5th's next number";
  press(*f, Qt::Key_F3);
  press(*f, Qt::Key_Escape);
  EXPECT_EQ(legs({day(5), "CV", 4}).size(), 4u);
  EXPECT_EQ(balance("0001"), "900.00") << "the balances follow every replace";

  // Delete asks, then shows the voucher before.
  alt(*f, Qt::Key_T);
  // The first voucher is now CV 4, ahead of JV 2 and JV 3: on the same day the type goes before
  // the number.
  msg.answer(choice::yes);
  alt(*f, Qt::Key_D);
  EXPECT_TRUE(legs({day(5), "CV", 4}).empty());
  EXPECT_EQ(f->entry().shown(), jv);
  // Two more deletes, each with its own question, remove the journal and the contra.
  msg.answer(choice::yes);
  alt(*f, Qt::Key_D);
  msg.answer(choice::yes);
  alt(*f, Qt::Key_D);
  EXPECT_FALSE(f->ui().btndel->isEnabled()) << "no voucher left";
  EXPECT_TRUE(legs(jv).empty());
  EXPECT_TRUE(legs(contra).empty());
  // With every voucher gone the balances are back at their opening amounts, 1000 for cash and 0
  // for the party.
  EXPECT_EQ(balance("0001"), "1000.00");
  EXPECT_EQ(balance("0200"), "0.00");
  // Each queued yes was used, so every delete did ask.
  EXPECT_EQ(msg.unanswered(), 0u);
}

TEST_F(voucher_form, the_date_box_takes_a_date_as_typed) {
  auto f = open();
  alt(*f, Qt::Key_A);
  ASSERT_EQ(f->entry().current_mode(), mode::adding);
  expect_typed_dates(f->ui().date, msg, day(15));  // not after the computer's day
}

TEST_F(voucher_form, ledger_and_stock_detail_open_from_the_form) {
  // Declared before the form, so the services outlive the windows that the registered names open
  // with them.
  platform::services here{*s, cred};
  ledger::register_names(prog, here);
  stock::register_names(prog, here);
  // Stock is switched on before the form is opened; the fixture leaves it off.
  ctx.company.org_stk = "Y";
  auto f = open();
  EXPECT_TRUE(f->ui().ledger->isEnabled());
  alt(*f, Qt::Key_A);
  header(*f, "05/06/2024", "C");
  line_keys(*f, "200", "received", "", "300");
  // F7: the ledger of the current line's account over the year.
  f->entry().lines().cur = 0;
  // Filled inside the callback, because the ledger window is gone by the time the key press
  // returns. If the window never came it stays empty and the comparison fails.
  std::vector<std::string> seen;
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<ledger::books::actdet*>(w);
    ASSERT_TRUE(l);
    seen = {l->ui().actname->text().toStdString(), l->ui().from->text().toStdString(),
            l->ui().to->text().toStdString()};
    l->reject();
  });
  press(*f, Qt::Key_F7);
  // The span is the whole year, not the voucher's day.
  EXPECT_EQ(seen, (std::vector<std::string>{"SHARMA ", "01/04/2024", "31/03/2025"}));
  // The stock rows left in itmtmp are saved with the voucher.
  table::area& it = s->create_cursor("itmtmp", data::find_table("mr_trn")->layout);
  // The cursor has the layout of mr_trn, the table the saved stock rows are later counted in.
  it.append({{"mrt_icode", value("0010")},
             {"mrt_io", value("O")},
             {"mrt_qty", decimal::parse("2")},
             {"mrt_amt", decimal::parse("300")}});
  press(*f, Qt::Key_F3);
  press(*f, Qt::Key_Escape);
  // Closed so that the modify at the end of this test runs without it.
  s->close("itmtmp");
  ASSERT_EQ(f->entry().current_mode(), mode::view);
  EXPECT_TRUE(f->ui().stock->isVisible());
  std::vector<QString> lines;
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "Stock Detail");
    for (int i = 0; i < l->list()->count(); ++i) lines.push_back(l->list()->item(i)->text());
    // Enter closes the list, which lets the F12 press below return.
    QTest::keyClick(l->list(), Qt::Key_Return);
  });
  press(*f, Qt::Key_F12);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].startsWith("0010| ")) << lines[0].toStdString();
  // The ledger label: Enter on the voucher's line opens it in another copy of the form.
  entry::register_names(prog, here);
  // Stays empty if the second copy never opens, so that case fails at the check after the click.
  std::optional<ledger::voucher_key> zoomed;
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<ledger::books::actdet*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->ui().totcr->text(), "300.00");
    // Set before the Enter on the ledger line, because that key returns only when the copy of the
    // form has closed.
    when_modal([&](QWidget* v) {
      auto* copy = qobject_cast<voucher*>(v);
      ASSERT_TRUE(copy);
      zoomed = copy->entry().shown();
      // Alt+E leaves the copy; only then does control come back to the ledger, which is rejected
      // next.
      QTest::keyClick(copy, Qt::Key_E, Qt::AltModifier);
    });
    QTest::keyClick(l->lines().viewport(), Qt::Key_Return);
    l->reject();
  });
  f->ui().ledger->click();
  ASSERT_TRUE(zoomed);
  EXPECT_EQ(*zoomed, (ledger::voucher_key{day(5), "CV", 1}));
  EXPECT_EQ(f->entry().shown(), *zoomed) << "the first copy still shows its voucher";
  // A modify without itmtmp keeps the stored stock rows.
  alt(*f, Qt::Key_M);
  header(*f, "06/06/2024", "C");
  press(*f, Qt::Key_F3);
  press(*f, Qt::Key_Escape);
  // Exactly one row: it was neither lost nor stored twice when the voucher moved to the 6th.
  EXPECT_EQ(data::open(*s, "mr_trn").count_visible(), 1u);
}

// A shown cash voucher names the party of its cash line; "S-J" and ".AGR" in
// the Code cell keep the pick list to the accounts they describe; a right
// click on the account line opens the account master.
TEST_F(voucher_form, party_label_restricted_pick_lists_and_the_account_master) {
  platform::services here{*s, cred};
  ledger::register_names(prog, here);
  int masters = 0;
  // A plain form registered under the account master's name, which counts how often it is built,
  // so the real master is not needed.
  prog.forms().add_form(common::names::actadm, [&](platform::program& p) {
    ++masters;
    return new platform::form(p);
  });
  // Takes the row by value and returns it with a town and a tax number added.
  auto with = [](changes c, const char* town, const char* tin) {
    c.push_back({"am_town", value(town)});
    c.push_back({"am_tin", value(tin)});
    return c;
  };
  // Names and towns are chosen so that each typed pattern has a near miss: SURAJ MILLS begins with
  // S but is in DELHI.
  b.rows(*s, "actmst",
         {with(acct("0600", "SURESH & CO", "1004"), "JAIPUR", "08123456789"),
          with(acct("0601", "SURAJ MILLS", "1004"), "DELHI", ""),
          with(acct("0602", "MAHA AGRO", "1004"), "JAIPUR", ""),
          with(acct("0603", "AGRA TRADERS", "0602"), "AGRA", "")});
  // The pick list's orders.
  table::area& act = data::open(*s, "actmst");
  // An order is added only where the table does not have it yet.
  for (auto [tag, key] : {std::pair{"act_name", "am_name"}, std::pair{"amtamn", "am_town+am_name"}})
    if (!act.find_order(tag)) act.add_order({.name = tag, .key = key});
  ledger::postings p(*s, ctx);
  ledger::voucher v;
  v.key = {day(7), "CV", 0};
  // The party stands in vou_scode of the sales leg; neither leg is posted to account 0600 itself.
  v.legs = {{{"vou_acode", value("0300")}, {"vou_tct", value("C")}, {"vou_dc", value("C")},
             {"vou_amt", value(decimal(100))}, {"vou_desc", value("CASH SALE")},
             {"vou_scode", value("0600")}},
            {{"vou_acode", value("0001")}, {"vou_tct", value("C")}, {"vou_dc", value("D")},
             {"vou_amt", value(decimal(100))}, {"vou_desc", value("CASH SALE")}}};
  // The key goes in with number 0, and the number given by add() is used to open the voucher.
  const long no = p.add(v).number;
  auto f = open(no, day(7), "CV");
  EXPECT_EQ(f->ui().party->text(), "Party A/c : SURESH & CO,JAIPUR, TIN 08123456789");
  EXPECT_TRUE(f->ui().party->isVisibleTo(f.get()));

  struct pick {
    const char* typed;
    std::vector<std::string> shown;
  };
  alt(*f, Qt::Key_A);
  EXPECT_EQ(f->ui().party->text(), "") << "a new entry has no party yet";
  // S-J wants a name beginning with S and a town with J, which leaves 0600. .AGR finds the letters
  // anywhere in the name, so MAHA AGRO counts too, and the list comes in name order: 0603, then
  // 0602.
  for (const pick& k : {pick{"S-J", {"0600"}}, pick{".AGR", {"0603", "0602"}}}) {
    auto g = open();
    alt(*g, Qt::Key_A);
    header(*g, "08/06/2024", "J");
    type(*g, k.typed);
    std::vector<std::string> shown;
    // The list once it is the modal window on top.
    auto* poll = new QTimer(f.get());
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      auto* l = qobject_cast<common::actlst*>(QApplication::activeModalWidget());
      if (!l) return;
      // Stopped before the list is read and closed, so that no second tick adds the rows again.
      poll->stop();
      QAbstractItemModel* m = l->ui().list->model();
      for (int r = 0; r < m->rowCount(); ++r)
        shown.push_back(base::alltrim(m->index(r, 1).data().toString().toStdString()));
      l->reject();
    });
    poll->start(10);
    press(*g, Qt::Key_Return);
    // The callback holds `shown` by reference, so the timer must be gone before this round ends,
    // also when no list ever came up.
    delete poll;
    EXPECT_EQ(shown, k.shown) << k.typed;
    press(*g, Qt::Key_Escape);  // the cell's edit dropped
    QCoreApplication::processEvents();
    // The copy goes before the next round opens its own and types into it.
    g.reset();
  }
  QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(1, 1), f->ui().acbal->mapToGlobal(QPoint(1, 1)));
  // The event is sent to the label directly, so the result does not depend on where the mouse
  // pointer is.
  QApplication::sendEvent(f->ui().acbal, &right);
  EXPECT_EQ(masters, 1);
}

// Works on the grid in the middle of an entry: the current index chooses the line that F4 and F9
// act on.
TEST_F(voucher_form, f4_inserts_and_f9_deletes_a_line_keeping_the_totals) {
  auto f = open();
  alt(*f, Qt::Key_A);
  header(*f, "05/06/2024", "C");
  line_keys(*f, "100", "rent", "300", "");
  line_keys(*f, "200", "paid", "200", "");
  press(*f, Qt::Key_Escape);  // the Code cell of the third line
  f->lines_view().setCurrentIndex(f->rows().index(1, voucher::c_code));
  press(*f, Qt::Key_F4);
  // The two typed lines, the empty third one begun after them, and the inserted one.
  ASSERT_EQ(f->rows().row_total(), 4);
  EXPECT_EQ(f->rows().text(1, "vou_acode"), "") << "a blank line before the current one";
  EXPECT_EQ(f->rows().text(2, "vou_acode"), "0200");
  // 0200 was pushed from row 1 to row 2 by the insert, so that is the row to delete.
  f->lines_view().setCurrentIndex(f->rows().index(2, voucher::c_code));
  press(*f, Qt::Key_F9);
  EXPECT_EQ(f->rows().row_total(), 3);
  // 300 + 200 before the delete, 300 after it.
  EXPECT_EQ(f->ui().ttdr->text(), "300.00");
  press(*f, Qt::Key_F3);
  press(*f, Qt::Key_Escape);
  // The blank lines still in the grid leave no legs behind.
  EXPECT_EQ(legs({day(5), "CV", 1}), (std::vector<std::string>{"0100D300.00", "0001C300.00"}));
}

// The rows are visited from the lower to the upper, so a label that kept to the last line, or to
// the one it opened before, would show the wrong name.
TEST_F(voucher_form, the_f7_label_opens_the_statement_of_the_line_the_cursor_is_on) {
  platform::services here{*s, cred};
  ledger::register_names(prog, here);
  auto f = open();
  alt(*f, Qt::Key_A);
  header(*f, "05/06/2024", "C");
  line_keys(*f, "100", "rent", "300", "");
  line_keys(*f, "200", "paid", "", "100");
  press(*f, Qt::Key_F3);
  press(*f, Qt::Key_Escape);
  ASSERT_EQ(f->entry().current_mode(), mode::view);
  for (int row : {1, 0}) {
    // The click and the ledger window may have taken the focus, so it is put back in the grid in
    // each round.
    f->lines_view().setFocus();
    f->lines_view().setCurrentIndex(f->rows().index(row, voucher::c_code));
    std::string seen;
    when_modal([&](QWidget* w) {
      auto* l = qobject_cast<ledger::books::actdet*>(w);
      ASSERT_TRUE(l);
      seen = l->ui().actname->text().toStdString();
      l->reject();
    });
    QTest::mouseClick(f->ui().ledger, Qt::LeftButton);  // "F7-Ledger"
    EXPECT_EQ(seen, row == 1 ? "SHARMA " : "RENT ") << row;
  }
}

TEST_F(voucher_form, closed_with_a_cell_being_edited) {
  // The form goes while a cell's editor holds typed text: nothing reads the
  // editor or the lines after they are gone (run under the address sanitizer).
  auto f = open();
  alt(*f, Qt::Key_A);
  header(*f, "05/06/2024", "C");
  line_keys(*f, "100", "rent", "300", "");
  // No Enter follows, so the text is still in the editor and not yet in the line.
  type(*f, "20");
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  ASSERT_TRUE(f->lines_view().isAncestorOf(QApplication::focusWidget())) << "an open editor";
  f.reset();
  // Delivers what was still queued when the form went, where a late call into its cells would show
  // itself.
  QCoreApplication::processEvents();
  EXPECT_EQ(legs({day(5), "CV", 1}).size(), 0u) << "nothing saved";
}

TEST_F(voucher_form, two_copies_keep_their_own_voucher_and_the_later_save_is_told) {
  auto first = open();
  alt(*first, Qt::Key_A);
  header(*first, "05/06/2024", "C");
  EXPECT_EQ(first->ui().num->text(), "1");
  // Left unsaved: number 1 is on the screen but not yet in the tables.
  line_keys(*first, "100", "rent paid", "300", "");
  {
    auto second = open();
    EXPECT_EQ(second->entry().current_mode(), mode::view);
    alt(*second, Qt::Key_A);
    header(*second, "05/06/2024", "J");
    // The same number is offered again, because a number is taken only by a save.
    EXPECT_EQ(second->ui().num->text(), "1");
    line_keys(*second, "200", "sold", "50", "");
    line_keys(*second, "300", "sold", "", "50");  // balanced: saved as number 1
    press(*second, Qt::Key_Escape);
  }
  show(*first);
  // The typed line and the empty one begun after it.
  ASSERT_EQ(first->entry().lines().lines.size(), 2u) << "the first copy's lines are untouched";
  EXPECT_EQ(first->entry().lines().lines[0].acode, "0100");
  msg.clear();
  // JV 1 now holds the number. Numbers are shared between the types, so this cash voucher is saved
  // as CV 2.
  press(*first, Qt::Key_F3);
  EXPECT_EQ(msg.alerts(),
            (std::vector<std::string>{"Voucher number 1 was taken meanwhile; saved as 2."}));
  EXPECT_EQ(legs({day(5), "CV", 2}).size(), 2u);
  EXPECT_EQ(legs({day(5), "JV", 1}).size(), 2u);
}

TEST_F(voucher_form,
       a_voucher_another_user_changed_since_it_was_shown_is_refused_with_the_message) {
  // The other user is a second session on the same books, driving voucher_entry without a form. It
  // has its own messages, so its alerts do not mix with those checked here.
  auto s2 = b.session();
  runtime::scripted_messages other_msg;
  voucher_entry other(*s2, ctx, other_msg, day(30));
  // Changes the debit of the first line and saves. The entry must be adding or modifying at that
  // moment, which is why modify() comes before each later call.
  auto rent = [&](const char* amt) {
    line& l = other.lines().lines.at(0);
    l.dr = decimal::parse(amt);
    ASSERT_EQ(other.save().what, saved::written);
  };
  ASSERT_TRUE(other.add());
  ASSERT_TRUE(other.accept_date(day(5)));
  ASSERT_TRUE(other.accept_type("C"));
  ASSERT_EQ(other.account("100").what, account_found::taken);
  other.lines().current().desc = "RENT";
  rent("300");
  const ledger::voucher_key k{day(5), "CV", 1};
  ASSERT_EQ(other.shown(), k);

  // Opened between the two saves: the form holds the voucher with 300 while the books go on to
  // 350.
  auto f = open(1, day(5), "CV");
  ASSERT_EQ(f->entry().shown(), k);
  ASSERT_TRUE(other.modify());
  rent("350");

  alt(*f, Qt::Key_M);
  header(*f, "05/06/2024", "C");
  msg.clear();
  press(*f, Qt::Key_F3);
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{ledger::voucher_changed});
  EXPECT_EQ(f->entry().current_mode(), mode::modifying) << "the voucher stays on screen";
  // The books keep the other user's 350; the refused save wrote nothing.
  EXPECT_EQ(legs(k), (std::vector<std::string>{"0100D350.00", "0001C350.00"}));

  // Shown again, then changed by the other user once more: Delete is refused.
  msg.answer(choice::yes);
  // Cancelling asks first, then returns to the view with the voucher as it now stands, so the next
  // refusal is caused by the change to 400 alone.
  alt(*f, Qt::Key_C);
  ASSERT_EQ(f->entry().current_mode(), mode::view);
  ASSERT_TRUE(other.modify());
  rent("400");
  msg.clear();
  // The question is still asked and the yes used up; the delete is refused in spite of it.
  msg.answer(choice::yes);
  alt(*f, Qt::Key_D);
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{ledger::voucher_changed});
  EXPECT_EQ(f->entry().shown(), k);
  EXPECT_EQ(legs(k), (std::vector<std::string>{"0100D400.00", "0001C400.00"}));
  EXPECT_EQ(msg.unanswered(), 0u);
}

// First each right is taken away in turn, then a book closing entry is put into the books, which
// stops Add but not Modify.
TEST_F(voucher_form, rights_and_the_book_closing_journal_rule_the_buttons) {
  struct kase {
    const char *add, *mod, *del;
  };
  {
    // A voucher must exist first, as without one Delete is off whatever the rights are.
    auto f = open();
    alt(*f, Qt::Key_A);
    header(*f, "05/06/2024", "C");
    line_keys(*f, "100", "rent", "10", "");
    press(*f, Qt::Key_F3);
    press(*f, Qt::Key_Escape);
  }
  for (const kase& k : {kase{"N", "Y", "Y"}, kase{"Y", "N", "Y"}, kase{"Y", "Y", "N"}}) {
    // The rights are set before each form is opened, and the buttons are read from the new form.
    ctx.user.org_new = k.add;
    ctx.user.org_mod = k.mod;
    ctx.user.org_del = k.del;
    auto f = open();
    EXPECT_EQ(f->ui().btnadd->isEnabled(), *k.add == 'Y');
    EXPECT_EQ(f->ui().btnmod->isEnabled(), *k.mod == 'Y');
    EXPECT_EQ(f->ui().btndel->isEnabled(), *k.del == 'Y');
    // Only a user who may modify can reach the cancel. With N for Delete, for example, Modify is
    // entered and left, and Add must be enabled as before.
    if (*k.mod == 'Y') {
      alt(*f, Qt::Key_M);
      msg.answer(choice::yes);  // "Are Sure to Exit": the lines hold amounts
      press(*f, Qt::Key_Escape);
      EXPECT_EQ(f->ui().btnadd->isEnabled(), *k.add == 'Y') << "again after a cancel";
    }
  }
  ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
  {
    table::area& t = data::open(*s, "vou_trn");
    t.go_top();
    // The tag is written straight into a stored row; this is what makes the form see a book
    // closing entry.
    t.replace({{"vou_sptag", value("AT")}});
  }
  auto f = open();
  msg.clear();
  alt(*f, Qt::Key_A);
  // Add is refused with the message and the form stays in view mode.
  EXPECT_EQ(f->entry().current_mode(), mode::view);
  EXPECT_EQ(msg.alerts(),
            (std::vector<std::string>{"It Seen You Have Post Book Closed Entry|First Delete Book "
                                      "Closed Entry Then Add New Voucher"}));
  alt(*f, Qt::Key_M);
  EXPECT_EQ(f->entry().current_mode(), mode::modifying) << "modify still works";
}

}  // namespace
}  // namespace vemo::entry
