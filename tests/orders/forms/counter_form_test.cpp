// The counter memo form, its list and its find: a memo keyed and posted, the
// print read back, paging, the line rules, the delete, and the list and find of
// a counter beside GST bills of supply.
#include "orders/counter/forms/counter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "../counter_books.h"
#include "common/names.h"
#include "data/open.h"
#include "entry/voucher_entry.h"
#include "orders/counter/forms/ctrfind.h"
#include "orders/counter/forms/ctrlist.h"
#include "orders/forms/register.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/date_boxes.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_counter.h"
#include "ui_ctrfind.h"
#include "ui_ctrlist.h"

namespace vemo::orders::counter {
namespace {

using table::value;
using testing::counter_books;
using testing::dd;
using testing::live_count;
using testing::live_rows;
using testing::when_modal;

// Memos dated this day are the ones the list shows when it opens, as long as today is past the end
// of the year and the proposed date falls back to it.
const base::date year_end(2025, 3, 31);

// Each test gets its own books, one session on them and a program with scripted answers, and
// drives the form by calling its slots or its "left" methods directly. A print goes to a PDF whose
// text is read back, so a test checks what is on the paper and not just the document handed over.
class counter_form : public ::testing::Test {
 protected:
  // The application comes first, since Qt allows no widget without one. The preview hook is set
  // before the outputs are handed to register_counter.
  counter_form() {
    platform::application::ensure();
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    out.preview = [this](const platform::report_document& doc, const std::string& title) {
      // The size of shown before the push numbers the file: the first print is shown0.pdf and ends
      // as shown[0], the second shown1.pdf and shown[1].
      const std::string f =
          (b.program / ("shown" + std::to_string(shown.size()) + ".pdf")).string();
      platform::write_report_pdf(doc, f);
      shown.push_back(testing::pdf_text(f));
      titles.push_back(title);
    };
    b.ctx.company.org_name = "ALPHA TRADERS";
    register_counter(prog, *s, out);
  }
  // The body runs before the members go, so windows still open are closed while the session,
  // messages and program they use are alive. The layouts folder is a global setting and is reset
  // here, because one test points it into its own books' folder.
  ~counter_form() override {
    testing::close_top_levels();
    platform::set_installed_layouts({});
  }

  // A memo posted as the posting's tests do.
  long post(const std::string& kind, long num, base::date day, const char* qty = "1") {
    // A memo of one line of item 0014 at 12.50, so the quantity alone sets the amount: "1" gives
    // 12.50, "4" gives 50.00. It goes in through the session and not through a form, and the
    // number returned is the one ctrpost reports.
    memo m;
    m.kind = kind;
    m.num = num;
    m.day = day;
    m.lines = {testing::ctr_line("0014", qty, "12.50", "0")};
    return ctrpost(*s, b.ctx, ctr_mode::add, m).num;
  }
  // A GST bill of supply of kind B: no memo.
  void bill_of_supply(long num, base::date day) {
    // Only a header is written, with no billdata lines. It shares the table and the kind B with
    // the memos of counter II, so it uses up a number there without being a memo.
    b.rows(*s, "billmst",
           {{{"im_vr", value("B")},
             {"im_num", value(static_cast<long long>(num))},
             {"im_date", value(day)},
             {"im_sltype", value("GBS")},
             {"im_ccode", value("0100")},
             {"im_net_amt", dd("500")}}});
  }
  // Runs the events the form has queued after a cell was left, such as the adding of a new blank
  // line. One pass may queue further events, hence more than one.
  static void settle() {
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
  }

  // The order of the members matters: the session and the program are built on the books, and the
  // program also on msg, so these must be made earlier and destroyed later.
  counter_books b{"ctr_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  std::vector<std::string> shown, titles;
  counter_outputs out;
};

// The window has to be active, as typed keys need the focus. The date tried lies within the year
// that ends on 31/03/2025.
TEST_F(counter_form, the_date_box_takes_a_date_as_typed) {
  counter f(prog, *s, {"A", 0, "A"}, {});
  vemo::testing::show_active(f);
  f.add();
  ASSERT_TRUE(f.ui().date->isEnabled());
  vemo::testing::expect_typed_dates(f.ui().date, msg, base::date(2024, 11, 15));
}

// Covers the whole path of a memo: entry, totals, the posted rows and the print.
TEST_F(counter_form, a_memo_keyed_in_is_posted_and_printed) {
  counter f(prog, *s, {"A", 0, "A"}, out);
  f.show();
  auto& u = f.ui();
  EXPECT_EQ(u.heading->text(), "COUNTER - I ");
  EXPECT_EQ(f.lines_grid()->model()->rowCount(), 0);
  f.add();
  // Mode 1 is a new entry; mode 0 is viewing, to which the form returns after a save, a refusal or
  // a delete.
  ASSERT_EQ(f.mode(), 1);
  EXPECT_EQ(u.num->text(), "1");
  // The expected date is worked out by the same function the entry is checked against, so the test
  // does not depend on the day it runs.
  EXPECT_EQ(u.date->text().toStdString(),
            proposed_date(base::date::today(), b.ctx.year.org_end).dmy());
  EXPECT_FALSE(u.new_->isEnabled());
  EXPECT_TRUE(u.save->isEnabled());
  u.date->setText("10/06/2024");
  // Setting the text of the box does not leave it, so the leaving is called by hand with the key
  // that would have caused it. The code, quantity and discount are handled the same way below.
  ASSERT_TRUE(f.date_left(Qt::Key_Return));
  ASSERT_TRUE(f.code_left(0, "sp", Qt::Key_Return));  // the short name
  ASSERT_TRUE(f.qty_left(0, "1"));
  settle();
  // Completing the quantity of the last line adds a blank one below it. The next code needs that
  // line, so the events are run first.
  ASSERT_EQ(f.shown().lines.size(), 2u);
  ASSERT_TRUE(f.code_left(1, "13", Qt::Key_Return));  // 13 is item 0013
  ASSERT_TRUE(f.qty_left(1, "2"));
  settle();
  u.disc->setText("5");
  f.disc_left(Qt::Key_Return);
  // 5 per cent of 1209.00 is 60.45; the discount is taken as a whole 60, which leaves 1209 - 60 =
  // 1149.
  EXPECT_EQ(u.tamt->text(), "1209.00");
  EXPECT_EQ(u.discamt->text(), "60");
  EXPECT_EQ(u.net->text(), "1149.00");
  f.save(false);
  ASSERT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown().num, 1);
  EXPECT_EQ(live_rows(*s, "billmst", {"im_vr", "im_num", "im_net_amt", "im_txb_amt", "im_ro"}),
            std::vector<std::string>{"A|1|1149|1025.42|0.46"});
  EXPECT_EQ(live_count(*s, "billdata"), 2u);  // the blank third line is left out

  f.print();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("ALPHA TRADERS"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("A-1"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("SOAP"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("1149.00"), std::string::npos) << shown[0];
  // The tail of the net amount in words, the 49 of 1149.
  EXPECT_NE(shown[0].find("FORTY NINE ONLY"), std::string::npos) << shown[0];
}

// The key decides what an unknown code does: Tab keeps it on the line without name or rate, while
// Return opens the pick list. The check that the item exists then falls to the save, which posts
// nothing.
TEST_F(counter_form, a_code_left_by_tab_is_kept_and_the_save_refuses_it) {
  counter f(prog, *s, {"A", 0, "A"}, {});
  f.show();
  f.add();
  ASSERT_TRUE(f.code_left(0, "zz", Qt::Key_Tab));
  // The code is put in capitals even when no item has it.
  EXPECT_EQ(f.shown().lines[0].icode, "ZZ");
  EXPECT_TRUE(f.shown().lines[0].iname.empty());
  EXPECT_TRUE(f.shown().lines[0].rate.is_zero());
  ASSERT_TRUE(f.qty_left(0, "2"));
  settle();
  // A rate given by F12: the Rate opens for this line only.
  f.lines_grid()->setCurrentIndex(f.lines_grid()->model()->index(0, counter::qty_col));
  // Acts on the line of the grid's current cell, so that cell must be set beforehand.
  f.change_rate();
  EXPECT_TRUE(f.ui().chrate->isChecked());
  // The quantity is left a second time with the same value; the Rate of the line is checked as
  // open after that.
  ASSERT_TRUE(f.qty_left(0, "2"));
  settle();
  EXPECT_TRUE(f.lines_grid()->model()->flags(f.lines_grid()->model()->index(0, counter::rate_col)) &
              Qt::ItemIsEditable);
  EXPECT_FALSE(
      f.lines_grid()->model()->flags(f.lines_grid()->model()->index(1, counter::rate_col)) &
      Qt::ItemIsEditable);
  ASSERT_TRUE(f.rate_left(0, "10"));
  settle();
  // The keyed rate counts though the item is unknown: 2 x 10 = 20.00.
  EXPECT_EQ(f.ui().tamt->text(), "20.00");
  f.save(false);
  EXPECT_EQ(f.mode(), 0);  // refused, back to viewing
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, std::string(no_item));
  EXPECT_EQ(live_count(*s, "billmst"), 0u);
}

TEST_F(counter_form, a_code_no_item_has_opens_the_pick_list_with_the_text) {
  std::vector<std::string> asked;
  // Stands in for the item pick list. It gives no value back: the choice is the record on which it
  // leaves the items area, and the form fills the line from there.
  prog.forms().add_routine(common::names::itemlst,
                           [&](platform::program&, QWidget*, const std::string& typed) {
                             asked.push_back(typed);
                             table::area& items = data::open(*s, "items");
                             items.go_top();
                             while (!items.eof() && items.text("item_code") != "0014") items.skip();
                           });
  counter f(prog, *s, {"A", 0, "A"}, out);
  f.show();
  f.add();
  ASSERT_TRUE(f.code_left(0, "salt", Qt::Key_Return));
  // The text reaches the list in capitals, "salt" as "SALT".
  EXPECT_EQ(asked, std::vector<std::string>{"SALT"});
  EXPECT_EQ(f.shown().lines[0].icode, "0014");
  EXPECT_EQ(f.shown().lines[0].iname, "SALT");
  EXPECT_EQ(f.shown().lines[0].rate, dd("12.5"));
  // The same item again keeps the rate the line holds.
  ASSERT_TRUE(f.qty_left(0, "1"));
  settle();
  f.lines_grid()->setCurrentIndex(f.lines_grid()->model()->index(0, counter::qty_col));
  f.change_rate();
  ASSERT_TRUE(f.qty_left(0, "1"));
  ASSERT_TRUE(f.rate_left(0, "11"));
  settle();
  // "14" is filled up to 0014, the code already on the line, so the rate of 11 given by hand stays
  // and the item's 12.5 is not fetched again.
  ASSERT_TRUE(f.code_left(0, "14", Qt::Key_Return));
  EXPECT_EQ(f.shown().lines[0].rate, dd("11"));
  // Still one call: a code that an item has does not open the list.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(counter_form, a_star_as_code_saves_and_prints_through_ctrprn2_when_present) {
  // A layouts folder with ctrprn2 beside ctrprn1.
  const std::filesystem::path own = b.program / "own_layouts";
  std::filesystem::create_directories(own);
  // ctrprn2 is made below as a copy of ctrprn1 with another heading, so the heading on the print
  // tells which layout was used.
  for (const char* l : {"ctrprn1.json", "ctrlist.json"})
    std::filesystem::copy_file(std::filesystem::path(VEMO_SOURCE_DIR) / "layouts" / l, own / l);
  {
    std::ifstream in(own / "ctrprn1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both headings have nine characters. If ctrprn1 lost the words "CASH MEMO", find would give
    // npos and replace would throw, failing the test here.
    text.replace(text.find("CASH MEMO"), 9, "SHOP MEMO");
    // The temporary stream is closed at the end of this statement, so the layout is complete on
    // disk before the folder is put to use.
    std::ofstream(own / "ctrprn2.json") << text;
  }
  platform::set_installed_layouts(own);
  counter f(prog, *s, {"A", 0, "A"}, out);
  f.show();
  f.add();
  ASSERT_TRUE(f.code_left(0, "14", Qt::Key_Return));
  ASSERT_TRUE(f.qty_left(0, "3"));
  settle();
  // The blanks around the star are ignored. The star is not an item: it ends the entry, saves the
  // line above and prints at once.
  ASSERT_TRUE(f.code_left(1, " * ", Qt::Key_Return));
  settle();
  ASSERT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown().num, 1);
  // 3 x 12.50 = 37.50 is rounded to 38. The cash debit of 38 equals the two credits, 37.50 for the
  // sale and 0.50 for the rounding.
  EXPECT_EQ(live_rows(*s, "vou_trn", {"vou_acode", "vou_dc", "vou_amt"}),
            (std::vector<std::string>{"0130|C|37.5", "0001|D|38", "0206|C|0.5"}));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("SHOP MEMO"), std::string::npos) << shown[0];
  f.print();  // Print: ctrprn1
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("CASH MEMO"), std::string::npos) << shown[1];
}

TEST_F(counter_form, new_modify_and_ctrl_d_are_refused_while_the_books_are_closed) {
  post("A", 1, base::date(2024, 6, 10));
  // A voucher tagged AT on the last day of the year is what makes the form take the books as
  // closed. The memo is posted before it, so modify and delete have something to work on.
  b.rows(*s, "vou_trn",
         {{{"vou_date", value(year_end)},
           {"vou_type", value("JV")},
           {"vou_no", value(9999LL)},
           {"vou_sptag", value("AT")}}});
  counter f(prog, *s, {"A", 1, "A"}, out);
  f.show();
  // Each of the three is refused with the same message before the mode changes.
  for (auto act : {&counter::add, &counter::modify, &counter::remove}) {
    (f.*act)();
    EXPECT_EQ(f.mode(), 0);
    ASSERT_FALSE(msg.log().empty());
    EXPECT_EQ(msg.log().back().text, std::string(entry::book_closed1));
  }
  EXPECT_EQ(live_count(*s, "billmst"), 1u);
}

TEST_F(counter_form, ctrl_d_during_a_new_entry_finds_no_memo_and_shows_the_last) {
  for (long n : {1, 2}) post("A", n, base::date(2024, 6, 10));
  counter f(prog, *s, {"A", 1, "A"}, out);
  f.show();
  f.add();
  EXPECT_EQ(f.ui().num->text(), "3");
  // Answers are queued before the call that asks, because the box is answered while the call is
  // still running.
  msg.answer(runtime::choice::yes);
  f.remove();
  // The number 3 on screen is only proposed and not yet posted, so after the "yes" the delete
  // finds no such memo. The entry is given up and the last posted memo, 2, is shown.
  EXPECT_EQ(msg.log().back().text, invoice_not_found);
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown().num, 2);
  EXPECT_EQ(live_count(*s, "billmst"), 2u);
}

TEST_F(counter_form, paging_passes_the_end_and_ctrl_d_deletes) {
  for (long n : {1, 2, 3}) post("A", n, base::date(2024, 6, 10));
  counter f(prog, *s, {"A", 3, "A"}, {});
  f.show();
  EXPECT_EQ(f.shown().num, 3);
  f.next();
  EXPECT_EQ(f.shown().num, 0);  // past the last: an empty memo
  EXPECT_TRUE(f.shown().lines.empty());
  f.next();
  // The empty place after the last memo is a single step: Next from there comes back to memo 3.
  EXPECT_EQ(f.shown().num, 3);
  f.first();
  f.prior();
  EXPECT_EQ(f.shown().num, 1);  // stays on the first
  f.next();
  EXPECT_EQ(f.shown().num, 2);

  // Deleting the first memo shows the next one left.
  f.first();
  msg.answer(runtime::choice::yes);
  // Sent as a real key press to prove the shortcut; the later delete calls the slot directly.
  QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Erase Invoice A-1");
  EXPECT_EQ(f.shown().num, 2);
  EXPECT_EQ(live_rows(*s, "billmst", {"im_num"}), (std::vector<std::string>{"2", "3"}));

  // Without the delete right nothing goes.
  b.ctx.user.org_indel = "N";
  // The right is read when the delete is asked for, as it was withdrawn after the form was opened.
  f.remove();
  EXPECT_EQ(msg.log().back().text, std::string(no_right));
  EXPECT_EQ(live_count(*s, "billmst"), 2u);
}

// Another user changed a line of the memo shown, leaving its header: the form's
// delete is refused and the memo stands as the other user left it.
TEST_F(counter_form, a_delete_after_another_users_change_of_a_line_is_refused) {
  post("A", 1, base::date(2024, 6, 10));
  counter f(prog, *s, {"A", 1, "A"}, {});
  f.show();
  ASSERT_EQ(f.shown().num, 1);
  {
    // A second session on the same books plays the other user. It ends with the block, before the
    // form deletes.
    auto other = b.session();
    const auto lines = memo_lines(data::open(*other, "billdata"), "A", 1);
    ASSERT_EQ(lines.size(), 1u);
    // Only the quantity in billdata changes and billmst keeps its row, so a check of the header
    // alone would let the delete through.
    ledger::post_updates(*other, {{"billdata", lines[0], {{"id_qty", value(dd("7"))}}}});
  }
  msg.answer(runtime::choice::yes);
  f.remove();
  ASSERT_FALSE(msg.alerts().empty());
  EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
  EXPECT_EQ(live_rows(*s, "billmst", {"im_num"}), (std::vector<std::string>{"1"}));
  EXPECT_EQ(live_rows(*s, "billdata", {"id_qty"}), (std::vector<std::string>{"7"}));
}

TEST_F(counter_form, counter_two_beside_bills_of_supply) {
  for (long n = 1; n <= 5; ++n) bill_of_supply(n, year_end);
  counter f(prog, *s, {"B", 0, "B"}, {});
  f.show();
  EXPECT_EQ(f.ui().heading->text(), "COUNTER - II ");
  f.add();
  // Bills of supply and memos of kind B share one run of numbers: 1 to 5 are taken, so the first
  // memo gets 6.
  EXPECT_EQ(f.ui().num->text(), "6");
  f.cancel();
  EXPECT_EQ(f.shown().num, 0);  // no memo of counter II yet
  post("B", 6, year_end);
  post("B", 7, year_end);
  // Last shows 7 and Prior shows 6. The second Prior meets only bills of supply, so the form stays
  // on 6.
  f.last();
  f.prior();
  f.prior();
  EXPECT_EQ(f.shown().num, 6);  // the bills of supply are passed over
}

TEST_F(counter_form, the_list_opens_on_today_and_prints_ascending) {
  post("A", 1, year_end, "1");
  post("A", 2, year_end, "2");
  post("A", 3, base::date(2024, 6, 10), "4");
  post("B", 1, year_end, "8");
  ctrlist l(prog, *s, "A", out);
  auto& u = l.ui();
  EXPECT_EQ(l.windowTitle(), "Couner Sale List");
  EXPECT_EQ(u.heading->text(), "Counter-I");
  const std::string today = proposed_date(base::date::today(), year_end).dmy();
  EXPECT_EQ(u.from->text().toStdString(), today);
  // Memo 3 is dated before From, and B-1 belongs to the other counter.
  ASSERT_EQ(l.listed().rows.size(), 2u);
  // The grid shows the newest first, with the highest serial.
  auto* rows = l.rows();
  // Serials count upwards by memo number while the rows run downwards, so memo 2 stands first with
  // serial 2.
  EXPECT_EQ(rows->text(0, "cnum"), "2");
  EXPECT_EQ(rows->text(0, "sn"), "2");
  EXPECT_EQ(rows->text(1, "cnum"), "1");
  // 12.50 + 25.00, memos 1 and 2.
  EXPECT_EQ(u.tnet->text(), "37.50");

  u.from->setText("01/06/2024");
  l.refresh();
  EXPECT_EQ(l.listed().rows.size(), 3u);
  l.print_list();
  ASSERT_EQ(shown.size(), 1u);
  // The reference holds only as long as nothing more is printed, since another entry could move
  // the strings of shown.
  const std::string& pdf = shown[0];
  EXPECT_NE(pdf.find("COUNTER SALE LIST FROM 01/06/2024 TO 31/03/2025"), std::string::npos) << pdf;
  // Ascending by number: memos 1 and 2 of 31/03/2025 before memo 3 of 10/06/2024.
  const size_t head = pdf.find("Net,Amount");
  ASSERT_NE(head, std::string::npos) << pdf;
  // The search starts at the column heading because the title also holds 31/03/2025 and would be
  // found first.
  const size_t first = pdf.find(year_end.dmy(), head), third = pdf.find("10/06/2024", head);
  ASSERT_NE(third, std::string::npos) << pdf;
  EXPECT_LT(first, third) << pdf;
  EXPECT_NE(pdf.find("50.00"), std::string::npos) << pdf;  // the net total
  EXPECT_EQ(rows->text(0, "cnum"), "3");                   // built again, newest first

  u.from->setText("01/04/2025");
  u.to->setText("01/06/2024");
  l.refresh();
  EXPECT_TRUE(l.listed().rows.empty());  // From after To, no message
  EXPECT_EQ(u.tnet->text(), "0.00");
}

TEST_F(counter_form, find_shows_the_memo_or_leaves_the_last) {
  for (long n : {1, 2, 3}) post("A", n, year_end);
  counter f(prog, *s, {"A", 1, "A"}, {});
  f.show();
  // The handler is set before find() is called, as the dialog blocks until it closes. It serves
  // one dialog, so the second find sets its own.
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<ctrfind*>(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Find Invoice");
    EXPECT_EQ(d->ui().num->text(), "0");
    d->ui().num->setText("9");
    msg.answer(runtime::choice::ok);
    // An unknown number gives a message and keeps the dialog open for another try; a known one, as
    // 2 below, is accepted and ends it.
    EXPECT_FALSE(d->number_left());
    EXPECT_EQ(msg.log().back().text, invoice_not_found);
    d->ui().num->setText("2");
    EXPECT_TRUE(d->number_left());
  });
  f.find();
  EXPECT_EQ(f.shown().num, 2);

  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<ctrfind*>(w);
    ASSERT_TRUE(d);
    d->ui().num->setText("9");
    msg.answer(runtime::choice::ok);
    d->number_left();
    // Leaving after a failed search does not bring back memo 2, which was on screen; the form goes
    // to the last memo.
    QTest::keyClick(d, Qt::Key_Escape);
  });
  f.find();
  EXPECT_EQ(f.shown().num, 3);  // the last memo of the counter
}

TEST_F(counter_form, the_forms_fit_a_1366_by_768_screen) {
  const QSize screen(1366, 768 - 40);
  counter f(prog, *s, {"A", 0, "A"}, {});
  ctrlist l(prog, *s, "A", {});
  ctrfind d(prog, *s, "A");
  // The forms are measured without being shown, at the size they have once built.
  for (QWidget* w : std::initializer_list<QWidget*>{&f, &l, &d}) {
    EXPECT_LE(w->width(), screen.width()) << w->windowTitle().toStdString();
    EXPECT_LE(w->height(), screen.height()) << w->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace vemo::orders::counter
