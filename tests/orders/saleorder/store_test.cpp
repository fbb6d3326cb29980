// The sale order store, checked row by row: numbers, changes, deletes, the net
// amount of 0, the columns left empty and the item figures left alone.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "order_books.h"
#include "orders/saleorder/store.h"

namespace vemo::orders::saleorder {
namespace {

using namespace vemo::testing;

const base::date day(2024, 6, 10);

// The members are initialised in this order and destroyed in reverse: the session needs the books,
// and tmp refers to an area of the session. Moving one of them breaks the fixture.
struct so_store : ::testing::Test {
  order_books b{"so_store"};
  std::unique_ptr<table::session> s = b.session();
  table::area& tmp = fresh_tmpbill(*s);

  // Returns the number the order was really stored under, which differs from num when that one is
  // taken or 0.
  long add(long num, std::vector<so_line> ls, const char* net = "500") {
    put_order_lines(tmp, ls);
    return save_order(*s, so_mode::add, num, order_values(day, net), tmp).num;
  }
  std::vector<std::string> heads() {
    return columns_of(*s, "somst", {"im_vr", "im_num", "im_net_amt"});
  }
  std::vector<std::string> lines() {
    return columns_of(*s, "sodata",
                      {"id_vr", "id_num", "id_icode", "id_qty", "id_date", "id_ccode"});
  }
};

// The middle line has quantity 0, so two of the three lines are stored. Date and party on the line
// rows come from the header values, as put_order_lines sets neither.
TEST_F(so_store, a_new_order_stores_header_and_non_zero_lines) {
  EXPECT_EQ(add(1, {{"0012", "2", "100", "FRAGILE"}, {"0013", "0", "5"}, {"0013", "3", "80"}}), 1);
  EXPECT_EQ(heads(), (std::vector<std::string>{"O|1|500"}));
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"O|1|0012|2|10/06/2024|0200", "O|1|0013|3|10/06/2024|0200"}));
  EXPECT_EQ(columns_of(*s, "sodata", {"id_notpad"}).front(), "FRAGILE");
  // im_ptytin and im_agt are given by order_values and must still be empty in the row, while im_bc
  // and im_ok are filled by the save without being given.
  const auto h = columns_of(*s, "somst",
                            {"im_bc", "im_ok", "im_tpt", "im_ptytown", "im_sltype", "im_ptytin",
                             "im_agt", "im_sr", "im_list"});
  // Columns not listed stay empty, also when given.
  EXPECT_EQ(h, (std::vector<std::string>{"B|Y|BLUE LINES|PUNE|VAT||||1"}));
}

// With 5 and 2 stored, asking for 2 again gives 5 + 1 = 6, not the free 3. Asking for 0 means the
// next number, now 7.
TEST_F(so_store, a_typed_number_taken_meanwhile_becomes_the_highest_plus_one) {
  add(5, {{"0012", "1", "10"}});
  add(2, {{"0012", "1", "10"}});
  EXPECT_EQ(add(2, {{"0013", "1", "10"}}), 6);
  EXPECT_EQ(add(0, {{"0013", "1", "10"}}), 7);
  EXPECT_EQ(highest(data::open(*s, "somst")), 7);
}

// A row of kind X numbered 40 does not disturb the orders' own highest of 3; with the second
// argument true it counts, and 40 is the answer.
TEST_F(so_store, the_highest_of_all_rows_counts_other_kinds) {
  add(3, {{"0012", "1", "10"}});
  b.rows(*s, "somst", {{{"im_vr", value("X")}, {"im_num", dd("40")}}});
  table::area& sm = data::open(*s, "somst");
  EXPECT_EQ(highest(sm), 3);
  EXPECT_EQ(highest(sm, true), 40);
}

// The changed order is expected after the untouched order 2 in both tables, although it was
// entered first. The expected lists rest on that row order.
TEST_F(so_store, a_changed_order_keeps_its_number_and_only_its_non_zero_lines) {
  add(1, {{"0012", "2", "100"}, {"0013", "3", "80"}});
  add(2, {{"0013", "9", "80"}});
  put_order_lines(tmp, {{"0013", "0", "80"}, {"0012", "4", "100"}});
  EXPECT_EQ(save_order(*s, so_mode::modify, 1, order_values(day, "400"), tmp).num, 1);
  EXPECT_EQ(heads(), (std::vector<std::string>{"O|2|500", "O|1|400"}));
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"O|2|0013|9|10/06/2024|0200", "O|1|0012|4|10/06/2024|0200"}));
}

// The refusal is checked for an add, where nothing may appear, and for a modify, where the stored
// header and its one line must be left as they were.
TEST_F(so_store, a_net_amount_of_0_is_refused_and_the_stored_order_stays) {
  put_order_lines(tmp, {{"0012", "1", "10"}});
  EXPECT_THROW(save_order(*s, so_mode::add, 1, order_values(day, "0"), tmp), base::failure);
  EXPECT_TRUE(heads().empty());
  add(1, {{"0012", "2", "100"}});
  const auto before = rows_of_table(*s, "somst");
  put_order_lines(tmp, {{"0012", "0", "100"}});
  try {
    save_order(*s, so_mode::modify, 1, order_values(day, "0"), tmp);
    // Reached only if the save went through without throwing.
    FAIL();
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), zero_net);
  }
  EXPECT_EQ(rows_of_table(*s, "somst"), before);
  EXPECT_EQ(lines().size(), 1u);
}

// 100000 is the first number with six digits. The message has to name the column, and it is
// compared in capitals so that its case does not matter.
TEST_F(so_store, a_number_above_99999_is_refused_naming_im_num) {
  put_order_lines(tmp, {{"0012", "1", "10"}});
  try {
    save_order(*s, so_mode::add, 100000, order_values(day, "10"), tmp);
    FAIL();
  } catch (const base::failure& e) {
    EXPECT_NE(base::upper(e.what()).find("IM_NUM"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(heads().empty());
  EXPECT_TRUE(lines().empty());
}

// somst's discounts hold 99.99: a rate of 100 typed in the totals is refused naming
// the column, and nothing is stored.
TEST_F(so_store, a_discount_of_100_is_refused_naming_im_disc1) {
  put_order_lines(tmp, {{"0012", "1", "10"}});
  table::changes v = order_values(day, "10");
  v.push_back({"im_disc1", value(base::decimal::parse("100"))});
  try {
    save_order(*s, so_mode::add, 0, v, tmp);
    FAIL();
  } catch (const base::failure& e) {
    EXPECT_NE(base::upper(e.what()).find("IM_DISC1"), std::string::npos) << e.what();
  }
  // The lines are looked at as well as the header, since a refusal must not leave half an order
  // behind.
  EXPECT_TRUE(heads().empty());
  EXPECT_TRUE(lines().empty());
}

// Adds, a modify and a delete all run between the two readings of the items, so an item figure
// moved by any of them would show at the end.
TEST_F(so_store, delete_removes_only_that_order_and_leaves_the_items_alone) {
  const auto items_before = columns_of(*s, "items", {"item_code", "item_sale", "item_cls"});
  add(1, {{"0012", "2", "100"}});
  add(2, {{"0012", "1", "100"}, {"0013", "1", "100"}});
  add(3, {{"0013", "5", "100"}});
  put_order_lines(tmp, {{"0012", "7", "100"}});
  save_order(*s, so_mode::modify, 3, order_values(day, "700"), tmp);
  EXPECT_TRUE(delete_order(*s, 2));
  // Deleting an order that is already gone returns false and does not throw.
  EXPECT_FALSE(delete_order(*s, 2));
  EXPECT_EQ(heads(), (std::vector<std::string>{"O|1|500", "O|3|700"}));
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"O|1|0012|2|10/06/2024|0200", "O|3|0012|7|10/06/2024|0200"}));
  EXPECT_EQ(columns_of(*s, "items", {"item_code", "item_sale", "item_cls"}), items_before);
}

// Stepping stops at the ends: back from 1 stays on 1 and forward from 3 stays on 3.
TEST_F(so_store, a_delete_shows_the_previous_the_first_or_none) {
  for (long n : {1L, 2L, 3L}) add(n, {{"0012", "1", "10"}});
  table::area& sm = data::open(*s, "somst");
  EXPECT_EQ(step_from(sm, 2, -1).num, 1);
  EXPECT_EQ(step_from(sm, 1, -1).num, 1);
  EXPECT_EQ(step_from(sm, 3, +1).num, 3);
  EXPECT_EQ(step_from(sm, 1, +1).num, 2);
  // After a delete: the previous order, the first left, or none.
  delete_order(*s, 2);
  EXPECT_EQ(after_delete(sm, 2).num, 1);
  delete_order(*s, 1);
  // There is no order before 1, so the first one left is shown, which is 3 because 2 went earlier.
  EXPECT_EQ(after_delete(sm, 1).num, 3);
  delete_order(*s, 3);
  // With no orders left the number is 0 and the table stands at its end, which callers can test
  // without looking at a row.
  const found f = after_delete(sm, 3);
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.num, 0);
  EXPECT_TRUE(sm.eof());
}

// Item 0099 is not in the items: its line is still loaded, with an empty name. tmpicode repeating
// the code is the mark of a priced line.
TEST_F(so_store, load_takes_the_items_current_name_and_marks_lines_priced) {
  add(1, {{"0012", "2", "100", "NOTE"}, {"0099", "1", "5"}});
  // Emptied first, so that what is read below comes from the stored rows and not from the lines
  // just saved.
  tmp.zap();
  EXPECT_EQ(load_order(*s, 1, tmp), 2);
  std::vector<std::string> got;
  for (tmp.go_top(); !tmp.eof(); tmp.skip())
    got.push_back(base::rtrim(tmp.text("id_icode")) + "|" + base::rtrim(tmp.text("id_iname")) +
                  "|" + base::rtrim(tmp.text("tmpicode")) + "|" + tmp.get("id_notpad").text());
  EXPECT_EQ(got, (std::vector<std::string>{"0012|SOAP|0012|NOTE", "0099||0099|"}));
}

TEST_F(so_store, the_menu_steps_make_the_cursor_and_stand_on_the_last_order) {
  runtime::context ctx;
  // Without any order the steps return 0 and leave somst at its end.
  EXPECT_EQ(sale_order_steps(*s, ctx), 0);
  EXPECT_TRUE(s->select("somst").eof());
  for (long n : {4L, 9L}) {
    // Taken by name after the steps have made the cursor, not through the fixture's tmp, which
    // refers to the earlier one.
    table::area& lines = s->select("tmpbill");
    put_order_lines(lines, {{"0012", "1", "10"}});
    save_order(*s, so_mode::add, n, order_values(day, "10"), lines);
  }
  EXPECT_EQ(sale_order_steps(*s, ctx), 9);
  EXPECT_EQ(ctx.doc.vr, "O");
  table::area& t = s->select("tmpbill");
  // The second run gives an empty tmpbill although lines were put in before. Its itmshort order
  // exists but is not switched on, so the rows keep the sequence they are entered in.
  EXPECT_EQ(t.reccount(), 0u);
  EXPECT_NE(t.find_order("itmshort"), nullptr);
  EXPECT_EQ(t.current_order(), nullptr);
  EXPECT_EQ(s->select("somst").number("im_num").to_ll(), 9);
}

}  // namespace
}  // namespace vemo::orders::saleorder
