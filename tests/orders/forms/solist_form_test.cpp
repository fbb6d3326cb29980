// The sale order list: its order, item rows, search, the cash party, the sale
// type option and Print Invoice, and the order handed back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "../saleorder/order_books.h"
#include "base/paths.h"
#include "common/names.h"
#include "ledger/rows.h"
#include "orders/forms/register.h"
#include "orders/saleorder/forms/solist.h"
#include "orders/saleorder/lists.h"
#include "orders/saleorder/store.h"
#include "platform/forms/application.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "ui_solist.h"

namespace vemo::orders::saleorder {
namespace {

using table::value;
using namespace vemo::testing;

// These tests check the list of sale orders that solist builds in salelst from three orders stored
// by the fixture. Each test builds the list and sets list_ to it; listed then reads the rows
// through the list's own row model, so what is compared is the order the grid shows. Options,
// searches and prints are run by their handlers, and the result is seen in the rows, the totals or
// the document context, which carries search values in and the chosen order number out.
class solist_form : public ::testing::Test {
 protected:
  solist_form() {
    platform::application::ensure();
    base::set_program_folder(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    out.preview = [this](const platform::report_document& d, const std::string&) {
      previews.push_back(d.texts(0));
    };
    register_sale_order(prog, *s, {}, out);
    b.ctx.doc.vr = "O";
    // One scratch table serves all three orders; its lines are put in anew before each save.
    table::area& tmp = fresh_tmpbill(*s);
    // 1: credit, three lines; 2: a cash order; 3: type INC.
    put_order_lines(tmp, {{"0012", "2", "10"}, {"0013", "1", "5"}, {"0012", "4", "1"}});
    // The net amount is given by hand to agree with the lines: 2 at 10, 1 at 5 and 4 at 1 make 29.
    save_order(*s, so_mode::add, 1, order_values(base::date(2024, 6, 10), "29"), tmp);
    put_order_lines(tmp, {{"0012", "1", "40"}});
    table::changes cash = order_values(base::date(2024, 6, 11), "40", "0001");
    // The cash account stands for many buyers, so the name and town are kept in the order itself
    // and the list has to take them from there.
    ledger::put(cash, "im_pty", value("MOHAN LAL"));
    ledger::put(cash, "im_ptytown", value("NASIK"));
    save_order(*s, so_mode::add, 2, cash, tmp);
    put_order_lines(tmp, {{"0013", "3", "10"}});
    table::changes inc = order_values(base::date(2024, 6, 12), "30");
    // The only order with a type of its own; the other two count as VAT when the list is narrowed
    // by type.
    ledger::put(inc, "im_sltype", value("INC"));
    save_order(*s, so_mode::add, 3, inc, tmp);
  }
  ~solist_form() override {
    testing::close_top_levels();
    base::set_program_folder({});
  }
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    table::area& l = s->select("salelst");
    for (int r = 0; r < rows().row_total(); ++r) {
      // Moving the model to row r also puts salelst on that row's record, which is what the fields
      // below are read from.
      rows().go(r);
      // The party is cut to ten characters, so RAM TRADERS reads RAM TRADER in the rows expected.
      out.push_back(base::rtrim(l.text("rowkind")) + "|" + std::to_string(l.number("num").to_ll()) +
                    "|" + base::alltrim(l.text("party")).substr(0, 10) + "|" +
                    l.number("netamt").normalized().str());
    }
    return out;
  }
  // Follows list_, which is null until a test sets it, so neither this nor listed may be called
  // earlier.
  platform::area_rows& rows() { return *list_->rows(); }

  order_books b{"solist_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  gst::print_outputs out;
  std::vector<std::vector<std::string>> previews;
  solist* list_ = nullptr;
};

TEST_F(solist_form, descending_at_opening_ascending_after_print_list) {
  solist f(prog, *s, out);
  list_ = &f;
  EXPECT_EQ(b.ctx.doc.num, 3);
  // The date range opens on the first and the last order's dates, so no order is left out at the
  // start.
  EXPECT_EQ(f.ui().from->text(), "10/06/2024");
  EXPECT_EQ(f.ui().to->text(), "12/06/2024");
  EXPECT_EQ(listed(), (std::vector<std::string>{"B|3|RAM TRADER|30", "B|2|MOHAN LAL|40",
                                                "B|1|RAM TRADER|29"}));
  EXPECT_EQ(f.ui().tcount->text(), "3");
  // 30 + 40 + 29.
  EXPECT_EQ(f.ui().tnet->text(), "99.00");
  f.print_list();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(listed(), (std::vector<std::string>{"B|1|RAM TRADER|29", "B|2|MOHAN LAL|40",
                                                "B|3|RAM TRADER|30"}));
  f.build_all();
  // The turn to ascending made by the print stays in force when the list is built again.
  EXPECT_EQ(listed().front(), "B|1|RAM TRADER|29");
}

TEST_F(solist_form, item_detail_rows_and_the_total_quantity) {
  solist f(prog, *s, out);
  list_ = &f;
  f.toggle_detail();
  EXPECT_EQ(f.ui().detail->text(), "Off ITEM DETAIL");
  const auto rows = listed();
  ASSERT_EQ(rows.size(), 8u);  // 1 + 1, 1 + 1, 1 + 3
  // Orders 3 and 2 take two rows each, so order 1 begins at row 4 and its items follow from row 5.
  EXPECT_EQ(rows[4], "B|1|RAM TRADER|29");
  EXPECT_EQ(rows[5].substr(0, 4), "I|0|");
  // The quantities of all item rows: 3 + 1 + 2 + 1 + 4 = 11. The count below stays at 3, as item
  // rows are not orders.
  EXPECT_EQ(f.ui().tqty->text(), "Total Qty:      11.000");
  EXPECT_EQ(f.ui().tcount->text(), "3");
  // Print Invoice on an item row.
  auto* grid = f.ui().gridhost->findChild<platform::grid*>();
  ASSERT_NE(grid, nullptr);
  // Row 5 is an item and carries the number 0, so there is no order to print from it and the
  // message is expected.
  grid->setCurrentIndex(f.rows()->index(5, solist::net_col));
  msg.answer(runtime::choice::ok);
  f.print_invoice();
  EXPECT_EQ(msg.log().back().text, order_row_not_found);
}

TEST_F(solist_form, a_cash_order_lists_its_typed_name_and_town) {
  solist f(prog, *s, out);
  list_ = &f;
  table::area& l = s->select("salelst");
  ASSERT_TRUE(l.locate([](const table::area& a) { return a.number("num").to_ll() == 2; }));
  EXPECT_EQ(base::rtrim(l.text("party")), "MOHAN LAL");
  EXPECT_EQ(base::rtrim(l.text("town")), "NASIK");
  // The list opens in descending order, so row 1, the second, is order 2.
  EXPECT_EQ(rows().text(1, "partytxt"), "MOHAN LAL NASIK");
}

TEST_F(solist_form, searches_by_amount_and_by_detail) {
  // Takes the place of the search dialog: it leaves a value in the context, as if typed, and
  // search goes on from there.
  prog.forms().add_routine(common::names::findnm,
                           [this](platform::program&, QWidget*) { b.ctx.doc.amt = dd("40"); });
  solist f(prog, *s, out);
  list_ = &f;
  f.search();
  // A search by amount narrows the list to the orders that match, here the one of 40.
  EXPECT_EQ(listed(), (std::vector<std::string>{"B|2|MOHAN LAL|40"}));
  f.build_all();
  // The name is freed before another routine is registered under it.
  prog.forms().remove(common::names::findnm);
  prog.forms().add_routine(common::names::findnm,
                           [this](platform::program&, QWidget*) { b.ctx.doc.desc = "MOHAN"; });
  f.search();
  // A search by detail only moves to the row found; all three rows stay listed.
  EXPECT_EQ(s->select("salelst").number("num").to_ll(), 2);
  EXPECT_EQ(listed().size(), 3u);
}

TEST_F(solist_form, a_sale_type_chosen_then_both_keeps_it_unused) {
  solist f(prog, *s, out);
  list_ = &f;
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), "Invoice Type ");
    l->accept();  // the first: VAT
  });
  // The click itself opens the list of types, so the handler above has to be ready before it.
  f.ui().optsltype->click();
  f.build_all();
  EXPECT_EQ(listed().size(), 2u);  // orders 1 and 2 are of VAT
  // The type chosen earlier no longer limits the list, and the INC order comes back.
  f.ui().optboth->setChecked(true);
  f.build_all();
  EXPECT_EQ(listed().size(), 3u);
}

TEST_F(solist_form, enter_on_a_net_amount_hands_the_number_back) {
  solist f(prog, *s, out);
  list_ = &f;
  // Opening the list had left 3 in the context. Row 1 of 3, 2, 1 is order 2, so the value read
  // below must come from this choice.
  f.choose(1);
  EXPECT_EQ(b.ctx.doc.num, 2);
}

}  // namespace
}  // namespace vemo::orders::saleorder
