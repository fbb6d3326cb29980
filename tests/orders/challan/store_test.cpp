// The store of challans, checked row by row: numbers per kind, empty saves, the
// lines kept and left out, what a Modify carries over, and delete.
#include <gtest/gtest.h>

#include "challan_books.h"
#include "gst/side/copy.h"
#include "orders/challan/store.h"

namespace vemo::orders::challan {
namespace {

using namespace vemo::testing;

// Drives save_challan, delete_challan and load_challan and compares the stored columns as text.
// Lines are put into tmpsale, which save_challan reads and load_challan fills, so a test sets it
// anew before each save. Headers lie in chlmst and lines in chldata, tied by kind and number, and
// most checks look at both. The last test hands a stored challan on to the invoice side.
const base::date day1(2024, 6, 10), day2(2024, 6, 12);

struct challan_store : ::testing::Test {
  challan_books b{"chl_store"};
  std::unique_ptr<table::session> s = b.session();
  table::area& tmp = fresh_tmpsale(*s);

  // Returns the number actually given, which may differ from num; the default 0 asks for the next
  // one of the kind.
  long add(const char* kind, std::vector<chl_line> ls, long num = 0,
           const table::changes& bx = boxes(day1)) {
    put_lines(tmp, ls);
    return save_challan(*s, chl_mode::add, kind, num, bx, tmp).num;
  }
  table::area& chlmst() { return data::open(*s, "chlmst"); }
};

TEST_F(challan_store, numbers_run_per_kind_and_a_deleted_newest_frees_its_number) {
  // An empty table starts each kind at 1.
  EXPECT_EQ(next_number(chlmst(), "G"), 1);
  EXPECT_EQ(add("G", {{"0012", "1", "10"}}, 1), 1);
  EXPECT_EQ(add("G", {{"0012", "1", "10"}}, 2), 2);
  EXPECT_EQ(add("J", {{"0012", "1", "10"}}, 1), 1);
  EXPECT_EQ(next_number(chlmst(), "G"), 3);
  EXPECT_EQ(next_number(chlmst(), "J"), 2);
  EXPECT_EQ(next_number(chlmst(), "R"), 1);
  // A number taken meanwhile, and a number 0, become the kind's highest + 1.
  EXPECT_EQ(add("G", {{"0012", "1", "10"}}, 1), 3);
  EXPECT_EQ(add("G", {{"0012", "1", "10"}}, 0), 4);
  // Number 4 was the highest of its kind, so after the delete the next number is 4 again. The
  // second delete finds nothing and says so.
  EXPECT_TRUE(delete_challan(*s, "G", 4));
  EXPECT_FALSE(delete_challan(*s, "G", 4));
  EXPECT_EQ(next_number(chlmst(), "G"), 4);
  // The rows come in the order they were stored, so J 1 stands between the G challans, and G 3 is
  // the add that had asked for 1.
  EXPECT_EQ(columns_of(*s, "chlmst", {"im_vr", "im_num"}),
            (std::vector<std::string>{"G|1", "G|2", "J|1", "G|3"}));
  EXPECT_EQ(columns_of(*s, "chldata", {"id_vr", "id_num"}),
            (std::vector<std::string>{"G|1", "G|2", "J|1", "G|3"}));
}

TEST_F(challan_store, the_header_and_the_lines_with_a_quantity_are_stored_in_order) {
  // The blanks around this name and around SHOP 4 below must be gone when stored.
  table::changes bx = boxes(day1, "0001", "walk in  ");
  bx.push_back({"im_pos", value("27-Maharashtra")});
  bx.push_back({"im_ship1", value("  SHOP 4   ")});
  bx.push_back({"im_tptgst", value("27BBBBB")});  // not a box: left out
  // The middle line has no quantity and is left out, so the totals are 2 + 3 = 5 and 21 + 3.75 =
  // 24.75.
  add("G", {{"0012", "2", "10.50", "RED"}, {"0013", "0", "100"}, {"0013", "3", "1.25", "BLUE"}}, 1,
      bx);
  EXPECT_EQ(columns_of(*s, "chlmst",
                       {"im_vr", "im_num", "im_date", "im_ccode", "im_pty", "im_totqty",
                        "im_grs_amt", "im_txb_amt", "im_net_amt", "im_gstyn", "im_note", "im_pos",
                        "im_ship1", "im_tptgst"}),
            (std::vector<std::string>{"G|1|10/06/2024|0001|walk in|5|24.75|24.75|24.75|Y|NOT FOR "
                                      "SALE|27-Maharashtra|SHOP 4|"}));
  // Each line repeats the date and party of its header.
  EXPECT_EQ(columns_of(*s, "chldata",
                       {"id_vr", "id_num", "id_date", "id_ccode", "id_icode", "id_idesc", "id_qty",
                        "id_rate", "id_amt"}),
            (std::vector<std::string>{"G|1|10/06/2024|0001|0012|RED|2|10.5|21",
                                      "G|1|10/06/2024|0001|0013|BLUE|3|1.25|3.75"}));
}

TEST_F(challan_store, a_save_without_quantity_stores_nothing_and_keeps_the_stored_challan) {
  put_lines(tmp, {{"0012", "0", "10"}});
  EXPECT_FALSE(save_challan(*s, chl_mode::add, "G", 1, boxes(day1), tmp).stored);
  EXPECT_TRUE(rows_of_table(*s, "chlmst").empty());
  add("G", {{"0012", "4", "10"}}, 1);
  // Whole rows of both tables are kept for comparison, so a change in a column not named here
  // would show as well.
  const auto head = rows_of_table(*s, "chlmst"), lines = rows_of_table(*s, "chldata");
  put_lines(tmp, {{"0012", "0", "10"}, {"0013", "0", "5"}});
  // A modify whose lines all have quantity 0 is refused; it does not count as a delete of the
  // challan.
  EXPECT_FALSE(save_challan(*s, chl_mode::modify, "G", 1, boxes(day2), tmp).stored);
  EXPECT_EQ(rows_of_table(*s, "chlmst"), head);
  EXPECT_EQ(rows_of_table(*s, "chldata"), lines);
}

TEST_F(challan_store, a_modify_keeps_the_invoice_marks_and_the_eway_transport) {
  add("G", {{"0012", "4", "10"}, {"0013", "1", "5"}}, 1);
  add("G", {{"0013", "1", "5"}}, 2);
  {
    table::area& cm = chlmst();
    cm.go(row_of(cm, "G", 1));
    // The invoice marks and transport values are written straight into the header, since the boxes
    // of a save do not bring the marks.
    cm.replace({{"inv_ok", value("Y")},
                {"inv_no", value(dd("17"))},
                {"inv_vr", value("G")},
                {"inv_dt", value(day2)},
                {"im_tptgst", value("27CCCCC1234C1Z1")},
                {"im_tpt", value("FAST ROADWAYS")}});
  }
  put_lines(tmp, {{"0013", "2", "5", "NEW"}});
  const saved sv = save_challan(*s, chl_mode::modify, "G", 1, boxes(day2, "0200", ""), tmp);
  EXPECT_TRUE(sv.stored);
  EXPECT_EQ(sv.num, 1);
  // The modified challan now stands after number 2, so the order of rows is not the order of
  // numbers. The invoice marks and im_tptgst are carried over, while im_tpt, set beside them, is
  // blank after this save.
  EXPECT_EQ(columns_of(*s, "chlmst",
                       {"im_num", "im_date", "inv_ok", "inv_no", "inv_vr", "inv_dt", "im_tptgst",
                        "im_tpt", "im_totqty"}),
            (std::vector<std::string>{"2|10/06/2024||0||  /  /    |||1",
                                      "1|12/06/2024|Y|17|G|12/06/2024|27CCCCC1234C1Z1||2"}));
  EXPECT_EQ(columns_of(*s, "chldata", {"id_num", "id_icode", "id_qty", "id_idesc"}),
            (std::vector<std::string>{"2|0013|1|", "1|0013|2|NEW"}));
}

TEST_F(challan_store, a_modify_of_a_challan_deleted_meanwhile_stores_it_again) {
  add("G", {{"0012", "4", "10"}}, 1);
  ASSERT_TRUE(delete_challan(*s, "G", 1));
  // The header to replace is gone, so there are no marks to carry over; the challan is stored
  // under its old number 1.
  put_lines(tmp, {{"0012", "5", "10"}});
  EXPECT_EQ(save_challan(*s, chl_mode::modify, "G", 1, boxes(day1), tmp).num, 1);
  EXPECT_EQ(columns_of(*s, "chldata", {"id_num", "id_qty"}), (std::vector<std::string>{"1|5"}));
}

TEST_F(challan_store, a_value_too_wide_for_its_column_stores_nothing) {
  add("G", {{"0012", "4", "10"}}, 1);
  const auto head = rows_of_table(*s, "chlmst"), lines = rows_of_table(*s, "chldata");
  // The code too wide comes second, after a line that would fit, so the test fails if lines are
  // written before all of them are checked or if the old challan is removed first.
  put_lines(tmp, {{"0012", "1", "10"}, {"001234567", "1", "10"}});
  EXPECT_THROW(save_challan(*s, chl_mode::modify, "G", 1, boxes(day1), tmp), std::exception);
  EXPECT_EQ(rows_of_table(*s, "chlmst"), head);
  EXPECT_EQ(rows_of_table(*s, "chldata"), lines);
}

TEST_F(challan_store, the_lines_load_back_with_the_item_names_of_the_master) {
  // 0099 is not in the item master, so its line has to load without a name.
  add("G", {{"0012", "2", "10", "RED"}, {"0099", "1", "3"}}, 1);
  {
    auto& cd = data::open(*s, "chldata");
    cd.go(1);
    // A name in the stored line that differs from the master's shows which of the two the load
    // uses.
    cd.replace("id_iname", value("OLD NAME"));
  }
  // The result is the number of lines loaded, and 0 for a kind and number that do not exist.
  EXPECT_EQ(load_challan(*s, "G", 1, tmp), 2);
  tmp.go_top();
  EXPECT_EQ(tmp.text("id_iname"), "SOAP");
  EXPECT_EQ(tmp.text("oldcd"), "0012");
  EXPECT_EQ(tmp.text("id_idesc"), "RED");
  tmp.skip();
  EXPECT_EQ(tmp.text("id_iname"), "");
  EXPECT_EQ(load_challan(*s, "J", 1, tmp), 0);
}

TEST_F(challan_store, the_saw_size_text) {
  tmp.append({{"id_inch1", value(dd("12.5"))},
              {"id_inch2", value(dd("4"))},
              {"id_mm1", value(dd("2"))},
              {"id_pcs", value(dd("10"))}});
  // The text is built from the current row with two decimals and padded columns: 12.5 becomes
  // 12.50, and 4 gets a blank before it.
  EXPECT_EQ(size_text(tmp), "12.50X 4.00X 2.00    10 PC");
}

// A G challan is pending for its party on the invoice form and imports there.
TEST_F(challan_store, a_saved_delivery_challan_is_pending_for_its_party_and_imports) {
  add("G", {{"0012", "2", "10.50", "RED"}}, 1);
  // A second challan for another party, which must not appear in the list for 0200.
  add("G", {{"0013", "1", "5"}}, 2, boxes(day1, "0001"));
  table::area& pend = gst::side::pending_challans(*s, "0200");
  ASSERT_EQ(pend.count_visible(), 1u);
  pend.go_top();
  EXPECT_EQ(pend.number("bno"), dd("1"));
  EXPECT_EQ(pend.number("bamt"), dd("21"));
  // The mark picks the challan for the import; the bill's own table is created next, before
  // import_challans fills it.
  pend.replace("ok", value("Y"));
  table::area& bill = gst::create_tmpbill(*s, gst::sale_layout::tax_invoice, 2);
  gst::side::import_challans(*s, false);
  ASSERT_EQ(bill.count_visible(), 1u);
  bill.go_top();
  EXPECT_EQ(bill.text("id_icode"), "0012");
  EXPECT_EQ(bill.text("id_idesc"), "RED");
  EXPECT_EQ(bill.number("id_qty"), dd("2"));
  EXPECT_EQ(bill.number("id_amt"), dd("21"));
  // The imported line keeps the number of the challan it came from.
  EXPECT_EQ(bill.number("id_chlno"), dd("1"));
}

}  // namespace
}  // namespace vemo::orders::challan
