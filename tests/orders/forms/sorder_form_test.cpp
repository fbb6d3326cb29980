// The sale order form with its totals form and find: the states, numbers, the
// cash party, the refused net amount of 0, Cancel, Ctrl+D and paging.
#include <gtest/gtest.h>

#include <QApplication>

#include "../saleorder/order_books.h"
#include "orders/forms/register.h"
#include "orders/saleorder/forms/findso.h"
#include "orders/saleorder/forms/soinfo1.h"
#include "orders/saleorder/forms/solist.h"
#include "orders/saleorder/forms/soprint.h"
#include "orders/saleorder/forms/sorder.h"
#include "orders/saleorder/store.h"
#include "orders/store/docstore.h"
#include "platform/forms/application.h"
#include "platform/forms/choice_list.h"
#include "runtime/scripted_messages.h"
#include "support/date_boxes.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_findso.h"
#include "ui_soinfo1.h"
#include "ui_sorder.h"

namespace vemo::orders::saleorder {
namespace {

using table::value;
using namespace vemo::testing;

// Drives the order form through whole entries on temporary books. The helpers put text in a box
// and then call the matching left method, because the checks and the filling of other boxes happen
// on leaving, not on setText. Orders that a test needs are stored before the form is made, since
// the form opens on the highest one. Dialogs block the call that opens them, so a when_modal
// handler is set up beforehand and has to close the dialog for that call to return.
class sorder_form : public ::testing::Test {
 protected:
  sorder_form() {
    platform::application::ensure();
    register_sale_order(prog, *s);
    // With inv_ser at N a new number follows the highest of the order's own kind; with Y it
    // follows the highest in the whole table.
    b.settings_table("printset", {{"inv_ser", 'C', 1}, {"itemshow", 'C', 1}});
    b.set_row(*s, "printset", {{"inv_ser", value("N")}, {"itemshow", value("Y")}});
  }
  ~sorder_form() override { testing::close_top_levels(); }
  // Handling one event can post another, so a single pass might leave the lines half updated; a
  // few rounds let such chains run out.
  static void settle() {
    for (int k = 0; k < 4; ++k) QApplication::processEvents();
  }
  long steps() { return sale_order_steps(*s, b.ctx); }
  void stored(long num, const char* net, const char* party = "0200") {
    // Reuses tmpbill when it is already open and makes it otherwise, so a test can store several
    // orders in a row. The single line has quantity 1 and the net amount as its rate, which makes
    // line and header agree.
    table::area& t = s->find("tmpbill") ? s->select("tmpbill") : fresh_tmpbill(*s);
    put_order_lines(t, {{"0012", "1", net}});
    save_order(*s, so_mode::add, num, order_values(base::date(2024, 6, 10), net, party), t);
    // Without this the next order stored would also take the lines of this one.
    t.zap();
  }
  // Header boxes as typed and left.
  void header(sorder& f, const char* type = "VAT", const char* party = "200") {
    auto& u = f.ui();
    u.dt->setText("10/06/2024");
    // A failed ASSERT leaves only this helper; the test itself goes on, and its later failures may
    // just follow from the first one reported here.
    ASSERT_TRUE(f.date_left(Qt::Key_Return));
    u.sltype->setText(type);
    ASSERT_TRUE(f.type_left(Qt::Key_Return));
    u.pcode->setText(party);
    ASSERT_TRUE(f.party_left(Qt::Key_Return));
  }
  void key_line(sorder& f, int row, const char* code, const char* qty, const char* rate) {
    ASSERT_TRUE(f.code_left(row, code, Qt::Key_Return));
    settle();
    table::area& t = s->select("tmpbill");
    // Grid rows count from 0 and records from 1, so row 0 is record 1. This holds as long as no
    // filter or order moves the rows.
    t.go(static_cast<uint32_t>(row + 1));
    // The values go into the record first and the left calls come after it, so that the form works
    // on quantities and rates already in the table.
    t.replace({{"id_qty", value(dd(qty))}, {"id_rate", value(dd(rate))}});
    ASSERT_TRUE(f.qty_left(row, qty));
    ASSERT_TRUE(f.rate_left(row, rate));
    settle();
  }
  // Gives one string for each order, with its fields joined by bars; an empty field shows as two
  // bars in a row.
  std::vector<std::string> heads() {
    return columns_of(*s, "somst", {"im_num", "im_pty", "im_ccode", "im_ptytin", "im_net_amt"});
  }

  order_books b{"so_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
};

TEST_F(sorder_form, the_date_box_takes_a_date_as_typed) {
  sorder f(prog, *s);
  // Typed keys reach a box only in a visible, active window, and the date box accepts them only
  // once an entry has begun.
  show_active(f);
  f.add();
  ASSERT_TRUE(f.ui().dt->isEnabled());
  expect_typed_dates(f.ui().dt, msg, base::date(2024, 11, 15));
}

TEST_F(sorder_form, an_empty_kind_shows_an_empty_order_and_add_proposes_1) {
  steps();
  sorder f(prog, *s);
  auto& u = f.ui();
  // 0 stands for no order shown. Modify is off because it needs one, while Print and List stay
  // open to the user.
  EXPECT_EQ(f.shown(), 0);
  EXPECT_FALSE(u.modify->isEnabled());
  EXPECT_TRUE(u.print->isEnabled());
  EXPECT_TRUE(u.list->isEnabled());
  f.next();
  EXPECT_EQ(f.shown(), 0);
  f.add();
  EXPECT_EQ(u.num->text(), "1");
  // The year's last date when today is later.
  EXPECT_EQ(u.dt->text(), "31/03/2025");
  EXPECT_EQ(u.lst->text(), "1");
  EXPECT_FALSE(u.modify->isEnabled());
  EXPECT_TRUE(u.save->isEnabled());
}

TEST_F(sorder_form, add_proposes_the_highest_of_the_kind_or_of_the_table) {
  stored(4, "10");
  // An order of another kind with a much higher number: 4 leads to 5 when the kind counts alone,
  // and 40 leads to 41 when the whole table counts.
  b.rows(*s, "somst", {{{"im_vr", value("X")}, {"im_num", dd("40")}}});
  steps();
  sorder f(prog, *s);
  f.add();
  EXPECT_EQ(f.ui().num->text(), "5");
  msg.answer(runtime::choice::no);  // "Sure to Exit "
  f.cancel();
  EXPECT_EQ(f.mode(), 1);
  // Changed while the form is open; the next Add already goes by it, so the setting is not fixed
  // when the form is made.
  b.set_row(*s, "printset", {{"inv_ser", value("Y")}});
  msg.answer(runtime::choice::yes);
  f.cancel();
  f.add();
  EXPECT_EQ(f.ui().num->text(), "41");
  // A taken number is refused in the box.
  f.ui().num->setText("4");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.num_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, " No. Already Exist");
  f.ui().num->setText("0");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.num_left(Qt::Key_Return));
  // The proposal was 41, but a lower number that nobody has used is accepted as well.
  f.ui().num->setText("6");
  EXPECT_TRUE(f.num_left(Qt::Key_Return));
}

TEST_F(sorder_form, a_cash_order_stores_the_typed_name_but_not_the_tin) {
  steps();
  sorder f(prog, *s);
  auto& u = f.ui();
  f.add();
  header(f, "VAT", "1");
  EXPECT_EQ(u.pty->text(), "CASH SALE");
  // The cash account leaves the name box open, so that the buyer's own name can replace CASH SALE.
  EXPECT_FALSE(u.pty->isReadOnly());
  u.pty->setText("MOHAN LAL");
  u.tin->setText("27999");
  key_line(f, 0, "sp", "2", "100");
  // Has to be in place before save, which opens the totals form and does not return until that
  // form is closed.
  when_modal([](QWidget* w) {
    auto* t = qobject_cast<soinfo1*>(w);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ui().grsamt->text(), "200.00");
    EXPECT_EQ(t->ui().sform->text(), "C");
    t->save_only();
  });
  f.save();
  ASSERT_EQ(f.mode(), 0);
  // The typed name is stored beside account 0001 and the TIN field stays empty. The net of 228 is
  // the 200 of goods (2 at 100) plus 28 added in the totals form.
  EXPECT_EQ(heads(), (std::vector<std::string>{"1|MOHAN LAL|0001||228"}));
  EXPECT_EQ(u.pty->text(), "MOHAN LAL");
  // After saving, the boxes show the stored order, so the TIN typed earlier is gone from the
  // screen too.
  EXPECT_TRUE(u.tin->text().isEmpty());
}

TEST_F(sorder_form, a_net_amount_of_0_is_refused_and_the_totals_form_stays_open) {
  steps();
  sorder f(prog, *s);
  f.add();
  header(f);
  key_line(f, 0, "sp", "1", "0");
  int tries = 0;
  when_modal([&](QWidget* w) {
    auto* t = qobject_cast<soinfo1*>(w);
    ASSERT_NE(t, nullptr);
    t->save_only();
    ++tries;
    EXPECT_TRUE(t->isVisible());  // refused: still open
    // save_only was refused, so the form must be closed by hand here; otherwise the save below
    // would never return.
    t->cancel();
  });
  f.save();
  // Counts the handler's run. Had no dialog opened, the checks inside it would have been skipped
  // without a failure.
  EXPECT_EQ(tries, 1);
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, zero_net);
  EXPECT_TRUE(heads().empty());
  // Cancel of the totals form ends the entry without a question: an empty form.
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown(), 0);
}

TEST_F(sorder_form, save_with_the_type_box_never_left_opens_the_type_list) {
  steps();
  sorder f(prog, *s);
  f.add();
  // Only the party box is left, never the type box, so the type is still unchecked when the save
  // begins.
  f.ui().pcode->setText("200");
  ASSERT_TRUE(f.party_left(Qt::Key_Return));
  key_line(f, 0, "sp", "1", "10");
  bool listed = false;
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), "Invoice Type ");
    listed = true;
    // Set from inside the first handler because the totals form opens only after the list has
    // closed, still within the same save.
    when_modal([](QWidget* t) { qobject_cast<soinfo1*>(t)->save_only(); });
    l->take();  // Enter on the first: VAT
  });
  f.save();
  EXPECT_TRUE(listed);
  EXPECT_EQ(f.ui().sltype->text(), "VAT");
  EXPECT_EQ(columns_of(*s, "somst", {"im_sltype"}), (std::vector<std::string>{"VAT"}));
}

TEST_F(sorder_form, esc_on_the_type_list_keeps_the_type_typed) {
  steps();
  sorder f(prog, *s);
  f.add();
  // A type not found opens the list: Esc, the highlight moved, takes none (the
  // type as typed, refused); Enter takes the highlighted one.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    SCOPED_TRACE(key == Qt::Key_Escape ? "Esc" : "Enter");
    f.ui().sltype->setText("ZZ");
    QString highlighted;
    // Armed before the box is left, as the list opens inside type_left. It also hands back the
    // text of the row that was highlighted.
    down_then(key, &highlighted);
    const bool left = f.type_left(Qt::Key_Return);
    EXPECT_EQ(left, key == Qt::Key_Return);
    // A row of the list begins with its type, so the first word before a blank is what the box
    // should receive on Enter.
    EXPECT_EQ(f.ui().sltype->text(),
              key == Qt::Key_Escape ? "ZZ" : highlighted.section(' ', 0, 0));
  }
}

TEST_F(sorder_form, ctrl_d_while_adding_deletes_nothing_and_shows_the_last_order) {
  stored(1, "10");
  stored(2, "20");
  steps();
  sorder f(prog, *s);
  EXPECT_EQ(f.shown(), 2);
  f.add();
  // Yes while adding only drops the entry: both stored orders remain and the form returns to the
  // highest, 2.
  msg.answer(runtime::choice::yes);
  f.delso();
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown(), 2);
  EXPECT_EQ(heads().size(), 2u);
  // Viewing: the order goes and the one before it shows, with its lines.
  b.ctx.doc.showdet = 0;
  msg.answer(runtime::choice::yes);
  f.delso();
  EXPECT_EQ(f.shown(), 1);
  // The one line of order 1 is loaded even though showdet is 0, and the deletion leaves that
  // switch as it found it.
  EXPECT_EQ(s->select("tmpbill").count_visible(), 1u);
  EXPECT_EQ(b.ctx.doc.showdet, 0);
  // Answering No keeps order 1, the last one left.
  msg.answer(runtime::choice::no);
  f.delso();
  EXPECT_EQ(heads().size(), 1u);
}

// Another user changed a line of the order shown, leaving its header: Ctrl+D is
// refused and the order stands as the other user left it.
TEST_F(sorder_form, a_delete_after_another_users_change_of_a_line_is_refused) {
  stored(1, "10");
  steps();
  sorder f(prog, *s);
  ASSERT_EQ(f.shown(), 1);
  {
    // A second session plays the other user. It ends with this block, before the deletion is
    // tried, so the refusal does not depend on that session still being open.
    auto other = b.session();
    const auto lines = store::rows_of(data::open(*other, "sodata"), order_kind, 1, true);
    ASSERT_EQ(lines.size(), 1u);
    // Posts the line alone, so a comparison of the header by itself would notice nothing; the
    // lines have to be compared as well.
    ledger::post_updates(*other, {{"sodata", lines[0], {{"id_qty", value(dd("7"))}}}});
  }
  msg.answer(runtime::choice::yes);
  f.delso();
  ASSERT_FALSE(msg.alerts().empty());
  EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
  EXPECT_EQ(heads().size(), 1u);
  // The order stays with the other user's quantity of 7, not the 1 that the form had read.
  EXPECT_EQ(columns_of(*s, "sodata", {"id_num", "id_qty"}), (std::vector<std::string>{"1|7"}));
}

TEST_F(sorder_form, paging_find_and_cancel) {
  for (long n : {3L, 5L, 9L}) stored(n, "10");
  steps();
  sorder f(prog, *s);
  EXPECT_EQ(f.shown(), 9);
  f.next();
  EXPECT_EQ(f.shown(), 9);
  f.prior();
  EXPECT_EQ(f.shown(), 5);
  f.first();
  EXPECT_EQ(f.shown(), 3);
  // Paging stops at both ends: Prior on 3 stays on 3, just as Next on 9 stayed on 9.
  f.prior();
  EXPECT_EQ(f.shown(), 3);
  f.last();
  EXPECT_EQ(f.shown(), 9);
  // Find: a number not found keeps the dialog on the last order; one found closes it.
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<findso*>(w);
    ASSERT_NE(d, nullptr);
    d->ui().num->setText("4");
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(d->number_left());
    EXPECT_EQ(msg.log().back().text, order_not_found);
    EXPECT_EQ(b.ctx.doc.num, 9);
    // 0 may be left without a message and without a search, and the dialog stays open. The 5 typed
    // next is what closes it and lets find return.
    d->ui().num->setText("0");
    EXPECT_TRUE(d->number_left());
    EXPECT_TRUE(d->isVisible());
    d->ui().num->setText("5");
    EXPECT_TRUE(d->number_left());
  });
  f.find();
  EXPECT_EQ(f.shown(), 5);
  // Modify, Cancel answered No keeps the entry; Yes shows the last order.
  f.modify();
  EXPECT_EQ(f.mode(), 2);
  // The number identifies the order being changed, so it cannot be edited here as it can be while
  // adding.
  EXPECT_TRUE(f.ui().num->isReadOnly());
  msg.answer(runtime::choice::no);
  f.cancel();
  EXPECT_EQ(f.mode(), 2);
  msg.answer(runtime::choice::yes);
  f.cancel();
  EXPECT_EQ(f.mode(), 0);
  // Order 5 was being changed, yet Cancel goes to the highest order, 9, and not back to 5.
  EXPECT_EQ(f.shown(), 9);
  // The detail switch.
  EXPECT_EQ(s->select("tmpbill").count_visible(), 1u);
  // The button names what the next press will do: with the lines hidden it reads Show Detail, and
  // tmpbill shows none.
  f.toggle_detail();
  EXPECT_EQ(f.ui().detail->text(), "Show Detail");
  EXPECT_EQ(s->select("tmpbill").count_visible(), 0u);
  f.toggle_detail();
  EXPECT_EQ(f.ui().detail->text(), "Off Detail");
}

TEST_F(sorder_form, a_changed_order_keeps_its_number_and_drops_zero_lines) {
  stored(1, "10");
  steps();
  sorder f(prog, *s);
  f.modify();
  header(f);
  table::area& t = s->select("tmpbill");
  ASSERT_EQ(t.count_visible(), 1u);
  t.go_top();
  t.replace("id_qty", value(dd("0")));
  ASSERT_TRUE(f.qty_left(0, "0"));
  ASSERT_TRUE(f.rate_left(0, "10"));  // a blank line appended
  settle();
  // The line of quantity 0 is still in the table beside the new blank one; it is dropped only on
  // saving.
  ASSERT_EQ(t.count_visible(), 2u);
  // Row 1 is record 2, the blank line just appended.
  key_line(f, 1, "ms", "2", "50");
  when_modal([](QWidget* w) {
    auto* i = qobject_cast<soinfo1*>(w);
    ASSERT_NE(i, nullptr);
    i->save_only();
  });
  f.save();
  EXPECT_EQ(f.shown(), 1);
  // Item 0012 with quantity 0 is gone, the new item 0013 is stored, and the order still has number
  // 1.
  EXPECT_EQ(columns_of(*s, "sodata", {"id_num", "id_icode", "id_qty"}),
            (std::vector<std::string>{"1|0013|2"}));
}

TEST_F(sorder_form, the_list_hands_back_the_order_chosen_or_the_highest) {
  for (long n : {3L, 5L, 9L}) stored(n, "10");
  steps();
  sorder f(prog, *s);
  f.first();
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<solist*>(w);
    ASSERT_NE(l, nullptr);
    // Rows count from 0, so in 9, 5, 3 the choice of 1 is order 5.
    l->choose(1);  // descending: order 5
  });
  f.list();
  EXPECT_EQ(f.shown(), 5);
  f.first();
  when_modal([](QWidget* w) { qobject_cast<solist*>(w)->reject(); });
  f.list();
  // Closing the list without a choice moves to the highest order, although 3 was shown before it
  // opened.
  EXPECT_EQ(f.shown(), 9);
}

TEST_F(sorder_form, the_forms_fit_a_1366_by_728_screen) {
  steps();
  const QSize screen(1366, 728);
  sorder f(prog, *s);
  // Handed to the totals form, and declared before it so that it also outlives it.
  names::sale_order_saved r;
  soinfo1 t(prog, *s, {}, r);
  findso d(prog, *s);
  soprint p(prog, *s, {});
  solist l(prog, *s, {});
  for (QWidget* x : std::initializer_list<QWidget*>{&f, &t, &d, &p, &l}) {
    // The forms are never shown here, so the size each would need is worked out: the larger of its
    // hint and its minimum, in each direction.
    const QSize own = x->sizeHint().expandedTo(x->minimumSize());
    EXPECT_LE(own.width(), screen.width()) << x->windowTitle().toStdString();
    EXPECT_LE(own.height(), screen.height()) << x->windowTitle().toStdString();
    EXPECT_LE(x->width(), screen.width());
    EXPECT_LE(x->height(), screen.height());
  }
  EXPECT_EQ(t.windowTitle(), "Sale Order Calculation");
  EXPECT_EQ(d.windowTitle(), "Find Order");
  EXPECT_EQ(p.windowTitle(), "Sale Order");
  EXPECT_EQ(l.windowTitle(), "Sale Order List");
}

}  // namespace
}  // namespace vemo::orders::saleorder
