// The challan form: a challan keyed in and stored, changed with a line dropped, a
// copy of its lines into a new one, paging and delete, find and the weight per
// bag, over the tables the GST menu's button prepares.
#include "orders/challan/forms/chlad.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../challan/challan_books.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/dialogs/forms/cell_dialogs.h"
#include "gst/menu/steps.h"
#include "orders/challan/forms/dialogs.h"
#include "orders/challan/store.h"
#include "orders/forms/register.h"
#include "orders/store/docstore.h"
#include "platform/forms/application.h"
#include "platform/forms/choice_list.h"
#include "runtime/scripted_messages.h"
#include "support/date_boxes.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_chlad.h"
#include "ui_copychl.h"
#include "ui_findinvc.h"
#include "ui_chlsaw.h"
#include "ui_weight.h"

namespace vemo::orders::challan {
namespace {

using table::value;
using namespace vemo::testing;

// Each test gets its own books, session, scripted answers and program. The members are built in
// the order declared, so prog refers to a context and messages that already exist, and the
// constructor body can register the challan names on a finished program.
class chlad_form : public ::testing::Test {
 protected:
  chlad_form() {
    // Qt needs an application object before the first widget is made, and each test here builds
    // forms.
    platform::application::ensure();
    register_challan(prog, *s);
  }
  // The body of the destructor runs before the members go, so windows left open are closed while
  // their session and program still exist.
  ~chlad_form() override { testing::close_top_levels(); }
  static void settle() {
    // Several rounds are run so that work queued by the events of one round is carried out as
    // well.
    for (int k = 0; k < 4; ++k) QApplication::processEvents();
  }
  // Prepares the tables for one kind of challan and must come before the form is made over them.
  // Kind "R" takes the layout for goods received after job work, and other kinds the delivery
  // layout. The std::string makes the comparison one of text, not of pointers.
  void open_kind(const char* kind) {
    gst::challan_steps(*s, b.ctx, kind,
                       std::string(kind) == "R" ? gst::challan_layout::job_received
                                                : gst::challan_layout::delivery);
  }
  // Line `row` keyed as the road does: code, Enter, quantity, rate, Disc%.
  void key_line(chlad& f, int row, const char* code, const char* qty, const char* rate) {
    // Leaving the code cell comes first, as it puts the item into the line; a short code such as
    // "sp" becomes 0012 there.
    ASSERT_TRUE(f.code_left(row, code, Qt::Key_Return));
    settle();
    table::area& t = s->select("tmpsale");
    // Grid rows count from 0 and table records from 1, so row 0 is record 1.
    t.go(static_cast<uint32_t>(row + 1));
    // The figures are written to tmpsale before the cells are left, because figure_left is called
    // directly here, with no cell editor to store them.
    t.replace({{"id_qty", value(dd(qty))}, {"id_rate", value(dd(rate))}});
    ASSERT_TRUE(f.figure_left(row, chlad::qty_col, qty));
    ASSERT_TRUE(f.figure_left(row, chlad::rate_col, rate));
    ASSERT_TRUE(f.figure_left(row, chlad::disc_col, "0"));
    settle();
  }

  challan_books b{"chl_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
};

TEST_F(chlad_form, the_date_box_takes_a_date_as_typed) {
  open_kind("G");
  chlad f(prog, *s);
  show_active(f);
  f.add();
  ASSERT_TRUE(f.ui().date->isEnabled());
  expect_typed_dates(f.ui().date, msg, base::date(2024, 11, 15));
}

TEST_F(chlad_form, a_challan_keyed_changed_and_copied) {
  open_kind("G");
  chlad f(prog, *s);
  f.show();
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Delivery Challan");
  EXPECT_EQ(f.shown(), 0);
  EXPECT_FALSE(u.modify->isEnabled());  // no challan shown
  EXPECT_FALSE(u.delete_->isEnabled());
  f.add();
  ASSERT_EQ(f.mode(), 1);
  // The books hold no challan yet, so the numbering starts at 1.
  EXPECT_EQ(u.num->text(), "1");
  EXPECT_EQ(u.gstyn->text(), "N");
  u.date->setText("10/06/2024");
  ASSERT_TRUE(f.date_left(Qt::Key_Return));
  u.pcode->setText("200");
  u.pcode->setText("0200");
  ASSERT_TRUE(f.party_left(Qt::Key_Return));
  EXPECT_EQ(u.pname->text(), "RAM TRADERS");
  key_line(f, 0, "sp", "2", "10.70");
  key_line(f, 1, "13", "3", "5");
  // Two lines were keyed, and the grid keeps one further row after them for the next entry.
  EXPECT_EQ(f.lines_grid()->model()->rowCount(), 3);
  // 2 x 10.70 = 21.40 and 3 x 5 = 15.00, together 36.40.
  EXPECT_EQ(u.tamt->text(), "36.40");
  // The answer is queued before save(), which asks its question before it returns.
  msg.answer(runtime::choice::no);  // "Want to Print "
  f.save();
  ASSERT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown(), 1);
  // Each string is one stored row with its columns joined by a bar, in the order named. The codes
  // keyed as "sp" and "13" are stored in full as 0012 and 0013.
  EXPECT_EQ(
      columns_of(*s, "chldata", {"id_num", "id_icode", "id_iname", "id_qty", "id_amt", "id_tax"}),
      (std::vector<std::string>{"1|0012|SOAP|2|21.4|0", "1|0013|MASALA|3|15|0"}));

  f.modify();
  ASSERT_EQ(f.mode(), 2);
  table::area& t = s->select("tmpsale");
  t.go(1);
  // A line is dropped by setting its quantity to zero: after the save, item 0012 is gone from
  // chldata and 0013 is left alone.
  t.replace("id_qty", value(decimal()));
  ASSERT_TRUE(f.figure_left(0, chlad::qty_col, "0"));
  settle();
  msg.answer(runtime::choice::no);
  f.save();
  EXPECT_EQ(columns_of(*s, "chldata", {"id_num", "id_icode", "id_qty"}),
            (std::vector<std::string>{"1|0013|3"}));
  // The header totals follow the dropped line: quantity 3 and 3 x 5 = 15, down from 5 and 36.40.
  EXPECT_EQ(columns_of(*s, "chlmst", {"im_num", "im_totqty", "im_net_amt"}),
            (std::vector<std::string>{"1|3|15"}));

  f.add();
  EXPECT_EQ(u.num->text(), "2");
  // The dialog is answered from inside its own event loop, so the handler is set before copy()
  // opens it. Number 1 names the challan whose lines are taken.
  when_modal([](QWidget* w) {
    auto* c = qobject_cast<copychl*>(w);
    ASSERT_NE(c, nullptr);
    c->ui().num->setText("1");
    c->ui().close->click();
  });
  f.copy();
  // The new challan holds just the one line that was left in challan 1 after its change, with no
  // empty row behind it.
  EXPECT_EQ(f.lines_grid()->model()->rowCount(), 1);
  t.go_top();
  EXPECT_EQ(t.text("id_icode"), "0013");
  EXPECT_EQ(u.tqty->text(), "3.00");
  msg.answer(runtime::choice::no);
  f.save();
  EXPECT_EQ(f.shown(), 2);
  // The copy is stored under its own number 2, and challan 1 keeps its figures.
  EXPECT_EQ(columns_of(*s, "chlmst", {"im_num", "im_totqty"}),
            (std::vector<std::string>{"1|3", "2|3"}));
}

TEST_F(chlad_form, paging_delete_and_find) {
  table::area& tmp = fresh_tmpsale(*s);
  // Stores challans 1 to 3 with their numbers given, the second one told apart by its description.
  for (long n : {1L, 2L, 3L}) {
    put_lines(tmp, {{"0012", "1", "10", n == 2 ? "TWO" : ""}});
    save_challan(*s, chl_mode::add, "G", n, boxes(base::date(2024, 6, 10)), tmp);
  }
  open_kind("G");
  chlad f(prog, *s);
  // The form opens on the challan saved last.
  EXPECT_EQ(f.shown(), 3);
  f.next();
  EXPECT_EQ(f.shown(), 3);  // the last stays
  f.prior();
  f.prior();
  EXPECT_EQ(f.shown(), 1);
  f.prior();
  EXPECT_EQ(f.shown(), 1);  // the first stays
  f.next();
  msg.answer(runtime::choice::yes);
  // Paging has led from 3 back to 1 and on to 2, so it is challan 2 that is deleted here.
  f.remove();
  EXPECT_EQ(f.shown(), 3);  // the following one
  when_modal([this](QWidget* w) {
    auto* d = qobject_cast<findinvc*>(w);
    ASSERT_NE(d, nullptr);
    d->ui().num->setText("2");
    msg.answer(runtime::choice::ok);
    // Challan 2 was deleted above, so its number is refused.
    EXPECT_FALSE(d->number_left());  // "Invoice Not Found": the kind's last
    EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
    // Rejecting the dialog lets find() return with challan 3 still shown.
    d->reject();
  });
  f.find();
  EXPECT_EQ(f.shown(), 3);
  msg.answer(runtime::choice::yes);
  // Challan 3 has no following one, so the form falls back to challan 1.
  f.remove();
  EXPECT_EQ(f.shown(), 1);  // the new last
  // The next number is one above the highest challan left, 1 + 1 = 2, so the numbers of deleted
  // challans at the end are given out again.
  EXPECT_EQ(next_number(data::open(*s, "chlmst"), "G"), 2);
}

// Another user changed a line of the challan shown, leaving its header: the
// form's delete is refused and the challan stands as the other user left it.
TEST_F(chlad_form, a_delete_after_another_users_change_of_a_line_is_refused) {
  table::area& tmp = fresh_tmpsale(*s);
  put_lines(tmp, {{"0012", "1", "10"}});
  save_challan(*s, chl_mode::add, "G", 1, boxes(base::date(2024, 6, 10)), tmp);
  open_kind("G");
  chlad f(prog, *s);
  ASSERT_EQ(f.shown(), 1);
  {
    // A second session over the same books plays the other user. It ends with this block, before
    // the form tries its delete.
    auto other = b.session();
    const auto lines = store::rows_of(data::open(*other, "chldata"), "G", 1, true);
    ASSERT_EQ(lines.size(), 1u);
    // The form has already read the line with quantity 1, so the 7 posted here makes its copy out
    // of date.
    ledger::post_updates(*other, {{"chldata", lines[0], {{"id_qty", value(dd("7"))}}}});
  }
  msg.answer(runtime::choice::yes);
  f.remove();
  ASSERT_FALSE(msg.alerts().empty());
  EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
  EXPECT_EQ(columns_of(*s, "chlmst", {"im_num"}), (std::vector<std::string>{"1"}));
  // The refused delete leaves both tables alone: the header is still there and the line holds the
  // other user's 7.
  EXPECT_EQ(columns_of(*s, "chldata", {"id_num", "id_qty"}), (std::vector<std::string>{"1|7"}));
}

TEST_F(chlad_form, the_newest_earlier_sale_rate_on_a_new_line_only) {
  b.settings_table("printset",
                   {{"lastrate", 'C', 1}, {"pick_lrate", 'C', 1}, {"chlrtlist", 'N', 1}});
  // The settings are in place before the form is made and the line is keyed.
  b.set_row(*s, "printset",
            {{"lastrate", value("Y")}, {"pick_lrate", value("Y")}, {"chlrtlist", value(dd("1"))}});
  b.tables({{"billdata", {},
             {"idccic"}}});
  // An earlier bill for the same party and the same item, at 9.75, is the rate the new line should
  // pick up.
  b.rows(*s, "billdata",
         {{{"id_vr", value("G")},
           {"id_num", value(dd("4"))},
           {"id_date", value(base::date(2024, 5, 2))},
           {"id_ccode", value("0200")},
           {"id_icode", value("0012")},
           {"id_qty", value(dd("1"))},
           {"id_rate", value(dd("9.75"))},
           {"id_amt", value(dd("9.75"))}}});
  open_kind("G");
  chlad f(prog, *s);
  f.show();
  f.add();
  f.ui().pcode->setText("0200");
  ASSERT_TRUE(f.party_left(Qt::Key_Return));
  ASSERT_TRUE(f.code_left(0, "sp", Qt::Key_Return));
  settle();
  table::area& t = s->select("tmpsale");
  t.go(1);
  EXPECT_EQ(t.number("id_rate"), dd("9.75"));  // over the list's 10 and the party's 12.50
  EXPECT_TRUE(f.earlier().sales()->isVisible());
  // With an amount of 11 in the line, leaving the code cell a second time must not bring back
  // 9.75.
  t.replace(
      {{"id_rate", value(dd("11"))}, {"id_qty", value(dd("1"))}, {"id_amt", value(dd("11"))}});
  ASSERT_TRUE(f.code_left(0, "sp", Qt::Key_Return));
  settle();
  t.go(1);
  EXPECT_EQ(t.number("id_rate"), dd("11"));  // an amount already: the rate stays
  f.earlier().hide();
}

TEST_F(chlad_form, the_weight_per_bag) {
  open_kind("G");
  table::area& t = s->select("tmpsale");
  // The appended row becomes the current one, and it is the row the dialog works on and the checks
  // below read.
  t.append({{"id_icode", value("0013")}, {"id_bags", value(dd("10"))}, {"id_qty", value(dd("4"))}});
  table::area& items = data::open(*s, "items");
  items.go(2);
  {
    weight w(prog, *s);
    // The weight offered is 50, which is neither the line's 10 bags nor its quantity of 4.
    EXPECT_EQ(w.ui().wgt->text(), "50");
    w.store();
  }
  // 10 bags x 50 = 500, which replaces the quantity of 4.
  EXPECT_EQ(t.number("id_qty"), dd("500"));
  {
    weight w(prog, *s);
    // A weight of zero is not multiplied in: 10 x 0 would clear the quantity, yet 500 stays.
    w.ui().wgt->setText("0");
    w.store();
  }
  EXPECT_EQ(t.number("id_qty"), dd("500"));
}

TEST_F(chlad_form, pos_kept_a_state_entry_on_each_key) {
  open_kind("G");
  chlad f(prog, *s);
  f.show();
  f.add();
  auto& u = f.ui();
  u.pos->setFocus();
  u.pos->clear();
  QTest::keyClick(u.pos, '2');  // one key: the list waits for the second
  EXPECT_EQ(u.pos->text(), "2");
  QTest::keyClick(u.pos, '7');  // a state code: no list
  EXPECT_EQ(u.pos->text(), "27-Maharashtra");
  // With the cursor behind the 9, the key X makes a text of two characters that is no state code,
  // and this opens the list.
  u.pos->setText("9");
  u.pos->setCursorPosition(1);
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), "List of  State (if Not In List Press Escape)");
    EXPECT_EQ(l->highlighted(), 0);  // the box not empty: the first entry
    // Rows of the list count from 0, so row 23 is the 24th entry, 24-Gujarat.
    l->list()->setCurrentRow(23);
    l->take();
  });
  QTest::keyClick(u.pos, 'X');
  EXPECT_EQ(u.pos->text(), "24-Gujarat");
  msg.answer(runtime::choice::yes);  // "Are you sure to exit"
  f.cancel();
}

TEST_F(chlad_form, bar_code_stickers_of_the_challan_shown) {
  b.settings_table("printset", {{"barcode", 'C', 1}});
  // The setting is stored before the form is made, and the finished form then offers the sticker
  // button.
  b.set_row(*s, "printset", {{"barcode", value("Y")}});
  table::area& tmp = fresh_tmpsale(*s);
  put_lines(tmp, {{"0012", "3", "10.70", "BIG"}, {"0013", "2", "5", ""}});
  save_challan(*s, chl_mode::add, "G", 1, boxes(base::date(2024, 6, 10)), tmp);
  open_kind("G");
  chlad f(prog, *s);
  // The form itself is never shown in this test, so isVisible() would be false whatever the
  // button's state. isVisibleTo() tells whether the button would appear along with the form.
  EXPECT_TRUE(f.ui().barcode->isVisibleTo(&f));
  msg.answer(runtime::choice::yes);
  f.ui().barcode->click();
  EXPECT_EQ(msg.log().back().text, "Pick MRP and Rate From Items Master");
  table::area& bar = *s->find("barstk");
  std::vector<std::string> got;
  for (bar.go_top(); !bar.eof(); bar.skip())
    got.push_back(bar.text("icode") + "|" + base::alltrim(bar.text("iname")) + "|" +
                  bar.number("irow").normalized().str() + "|" +
                  bar.number("imrp").normalized().str() + "|" +
                  bar.number("mrp2").normalized().str());
  // The third part is the line's quantity, 3 and 2. The rate for 0012 is the item's 10 and not the
  // challan's 10.70, as the question was answered with yes, and the line's description BIG is
  // joined to the name.
  EXPECT_EQ(got, (std::vector<std::string>{"0012|SOAP BIG|3|10|60", "0013|MASALA|2|100|0"}));
  f.add();
  EXPECT_FALSE(f.ui().barcode->isVisibleTo(&f));  // hidden while entering
  msg.answer(runtime::choice::yes);  // "Are you sure to exit"
  f.cancel();
}

TEST_F(chlad_form, the_size_detail_cell_opens_chlsaw) {
  b.settings_table("printset", {{"sawsize", 'C', 1}});
  b.set_row(*s, "printset", {{"sawsize", value("Y")}});
  open_kind("G");
  chlad f(prog, *s);
  f.show();
  f.add();
  key_line(f, 0, "sp", "2", "10.70");
  // Leaving the cell with Esc must pass on without opening the size dialog.
  ASSERT_TRUE(f.detail_left(0, Qt::Key_Escape));
  settle();
  EXPECT_EQ(s->select("tmpsale").number("id_pcs"), dd("0"));  // not with Esc
  // L 12, B 6, H 4 and 10 pieces: leaving "Pcs" stores them, Close leaves.
  bool up = false;
  std::string total;
  when_up<chlsaw>([&](chlsaw& d) {
    up = true;
    // 12 x 6 x 4 x 10 = 2880, and 2880 / 144 gives the 20.000 expected as the total.
    for (const char* t : {"12", "6", "4", "10"}) typed(t);
    // The total is copied out while the dialog is still up, as its boxes cannot be relied on after
    // Close.
    total = d.ui().total->text().toStdString();
    alt(Qt::Key_C);
  });
  f.lines_grid()->setCurrentIndex(f.lines_grid()->model()->index(0, chlad::detail_col));
  QTest::keyClick(f.lines_grid(), Qt::Key_Return);  // the read-only cell left
  settle();
  // The flag shows that the handler ran at all, so a dialog that never opened is reported as such.
  EXPECT_TRUE(up);
  EXPECT_EQ(total, "20.000");
  table::area& t = s->select("tmpsale");
  t.go(1);
  // The computed 20 replaces the quantity of 2 keyed before, and the unit changes with it.
  EXPECT_EQ(t.number("id_qty"), dd("20"));
  EXPECT_EQ(t.text("id_unit"), "Sqft");
  // Each size is written with two decimals and padded to five characters, hence the blank before
  // 6.00 and 4.00.
  EXPECT_EQ(t.text("id_idesc2"), "12.00X 6.00X 4.00    10 PC");
  EXPECT_EQ(f.ui().tqty->text(), "20.00");
  msg.answer(runtime::choice::yes);  // "Are you sure to exit"
  f.cancel();
}

TEST(chlsaw_dialog, sizes_of_zero_store_the_pieces_and_keep_the_quantity) {
  // This test does not use the fixture, so it makes the application, books, session and program
  // itself.
  platform::application::ensure();
  challan_books b{"chlsaw"};
  auto s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  gst::challan_steps(*s, b.ctx, "G", gst::challan_layout::delivery);
  table::area& t = s->select("tmpsale");
  t.append({{"id_qty", value(dd("7"))}, {"id_unit", value("BAG")}});
  chlsaw d(prog, *s);
  EXPECT_EQ(d.windowTitle(), "Saw Size");
  // Just the pieces are filled in, and the three sizes stay as the dialog opened them.
  d.ui().pcs->setText("3");
  d.store();
  EXPECT_EQ(t.number("id_pcs"), dd("3"));
  // Without sizes there is nothing to compute, so quantity 7 and unit BAG are kept instead of
  // being replaced by a zero.
  EXPECT_EQ(t.number("id_qty"), dd("7"));
  EXPECT_EQ(t.text("id_unit"), "BAG");
  EXPECT_EQ(base::alltrim(t.text("id_idesc2")), "");  // no size text without sawsize "Y"
}

TEST_F(chlad_form, the_forms_fit_a_1366_by_728_screen) {
  open_kind("R");
  const QSize screen(1366, 728);
  chlad f(prog, *s);
  findinvc d(prog, *s);
  long n = 0;
  copychl c(prog, n);
  weight w(prog, *s);
  chlsaw saw(prog, *s);
  // The list's type is spelled out because the addresses are of five different classes, from which
  // no common element type could be deduced.
  for (QWidget* x : std::initializer_list<QWidget*>{&f, &d, &c, &w, &saw}) {
    EXPECT_LE(x->width(), screen.width()) << x->windowTitle().toStdString();
    EXPECT_LE(x->height(), screen.height()) << x->windowTitle().toStdString();
  }
  EXPECT_EQ(f.windowTitle(), "GOODS RECEIVED AFTER JOB WORK");
  // Kind "R" shows the pbno box and hides tog. The form is not on screen, so visibility is asked
  // relative to it.
  EXPECT_TRUE(f.ui().pbno->isVisibleTo(&f));
  EXPECT_FALSE(f.ui().tog->isVisibleTo(&f));
}

}  // namespace
}  // namespace vemo::orders::challan
