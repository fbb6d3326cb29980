// The proforma's line fill and grid layout: the sale bill's rules with the
// proforma's options.
#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/line_entry.h"
#include "gst/sales/sale_year.h"

namespace vemo::gst {
namespace {

using base::date;
using base::decimal;
using table::value;
using testing::sale_year;

decimal d(const char* s) { return decimal::parse(s); }
std::string t(const table::area& a, const char* c) { return a.text(c, table::trimmed::both); }
decimal n(const table::area& a, const char* c) { return a.number(c); }

// Sets up three items, one blank bill line and a line environment. gtest builds a new fixture for
// each TEST_F, so a test may change items or the environment without undoing it.
class pro_fill : public ::testing::Test {
 protected:
  pro_fill() {
    // The MRP, the three rates and the two sets of tax rates differ, so an expected number tells
    // its column: 99.99 can only be item_rate, 6 only osgst or ocgst.
    y.area("items").append(
        {{"item_code", "0012"},    {"item_short", "PEN"},       {"item_desc", "BLUE PEN"},
         {"hsn", "9608"},          {"item_mrp", d("120")},      {"item_rate", d("99.99")},
         {"item_rate2", d("100")}, {"item_rate3", d("33.333")}, {"item_disc", d("5")},
         {"item_td", d("3")},      {"item_cd", d("2")},         {"item_fcur", d("4")},
         {"item_ftype", "D"},      {"item_unit", "PCS"},        {"sgst", d("9")},
         {"cgst", d("9")},         {"igst", d("18")},           {"osgst", d("6")},
         {"ocgst", d("6")},        {"oigst", d("12")}});
    y.area("items").append({{"item_code", "0013"}, {"item_short", "12"}, {"item_desc", "INK"}});
    y.area("items").append({{"item_code", "0014"}, {"item_desc", "NIB"}, {"item_rate2", d("0")}});
    y.area("pt_it_rt");
    lines = &create_tmpbill(*y.s, sale_layout::proforma, 2);
    // replace and fill_line work on the current row, so the table needs one before a test writes
    // to it.
    lines->append_blank();
    e.proforma = true;
    // 22 September 2025 is the first day on which the tests expect sgst, cgst and igst; a day
    // earlier they expect osgst, ocgst and oigst.
    e.dt = date(2025, 9, 22);
    e.sc = "S";
    e.igst_yn = "Y";
    e.pcode = "0100";
    e.lst = 1;
  }
  // Returns the whole items table, with the item found as its current record. A second call moves
  // that record, also for a reference taken earlier. A code not found fails the test but lets it
  // go on.
  table::area& item(const char* code) {
    table::area& items = y.area("items");
    EXPECT_TRUE(find_item(items, code)) << code;
    return items;
  }
  sale_year y{"gst_pro_fill"};
  table::area* lines = nullptr;
  line_env e;
};

TEST_F(pro_fill, a_short_code_wins_over_a_code_and_12_finds_0012_without_one) {
  table::area& items = y.area("items");
  ASSERT_TRUE(find_item(items, "12"));
  EXPECT_EQ(t(items, "item_code"), "0013");  // the short code "12"
  // With the short code blank, the same 12 has only the item code left to match, and it does so
  // without the leading zeros.
  items.replace("item_short", value(""));
  ASSERT_TRUE(find_item(items, "12"));
  EXPECT_EQ(t(items, "item_code"), "0012");
}

TEST_F(pro_fill, a_new_line_takes_the_items_defaults_and_keeps_its_quantity) {
  // The quantity is there before the fill. That keeps the item's discount of 5 off the line, while
  // unit, rate and MRP still come in.
  lines->replace({{"id_qty", d("4")}});
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_qty"), d("4"));  // no quantity reset
  EXPECT_EQ(n(*lines, "id_mrp"), d("120"));
  EXPECT_EQ(t(*lines, "id_unit"), "PCS");
  EXPECT_EQ(n(*lines, "id_rate"), d("99.99"));
  EXPECT_EQ(n(*lines, "id_disc"), d("0"));  // a line with a quantity keeps its discount
  EXPECT_EQ(n(*lines, "id_tdrt"), d("0"));  // no trade discount without miskor
  EXPECT_EQ(n(*lines, "id_cdrt"), d("0"));
  EXPECT_EQ(n(*lines, "id_fcur"), d("0"));  // no foreign price
  // A quantity of zero makes the line count as new again, so the typed 7 and BOX give way to 99.99
  // and PCS, and the discount of 5 now arrives.
  lines->replace({{"id_qty", d("0")}, {"id_rate", d("7")}, {"id_unit", "BOX"}});
  e.miskor = true;
  fill_line(*y.s, *lines, item("PEN"), e);  // re-accepted on a new line: defaults again
  EXPECT_EQ(n(*lines, "id_disc"), d("5"));
  EXPECT_EQ(n(*lines, "id_tdrt"), d("3"));
  EXPECT_EQ(n(*lines, "id_rate"), d("99.99"));
  EXPECT_EQ(t(*lines, "id_unit"), "PCS");
}

TEST_F(pro_fill, a_loaded_line_keeps_its_values_unless_the_item_changes) {
  // tmpicode holds the code the line was loaded with. It equals the item of the first fill, so
  // rate, unit and description stay; 0013 differs, and the line takes that item's name.
  lines->replace({{"tmpicode", "0012"},
                  {"id_qty", d("2")},
                  {"id_rate", d("50")},
                  {"id_unit", "BOX"},
                  {"id_mrp", d("1")},
                  {"id_idesc", "RED"}});
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_rate"), d("50"));
  EXPECT_EQ(t(*lines, "id_unit"), "BOX");
  EXPECT_EQ(t(*lines, "id_idesc"), "RED");
  EXPECT_EQ(n(*lines, "id_mrp"), d("120"));  // the MRP on every pick
  fill_line(*y.s, *lines, item("0013"), e);
  EXPECT_EQ(t(*lines, "id_iname"), "INK");
  EXPECT_EQ(n(*lines, "id_qty"), d("2"));
}

// 10 % of 33.333 is 3.3333, rounded to 3.33 before it is taken off, hence 30.003 and not 29.9997.
// Where the list price is 0, the typed 45 stays whole, without the 10 %.
TEST_F(pro_fill, rate_lists_with_their_discount_to_two_decimals) {
  struct {
    int lst;
    const char* disc;
    const char* code;
    const char* typed;
    const char* rate;
  } cases[] = {
      {2, "10", "PEN", "0", "90"},      // 100 less 10 %
      {3, "10", "PEN", "0", "30.003"},  // 33.333 less 3.33 (2 decimals on every list)
      {1, "0", "PEN", "0", "99.99"},    //
      {2, "10", "0014", "45", "45"},    // item_rate2 0 keeps the rate typed
      {0, "0", "PEN", "0", "120"},      // list 0 is the MRP
  };
  for (const auto& c : cases) {
    // A blank tmpicode keeps the line from passing for one already loaded with the item, and
    // setting the typed rate keeps the result of the case before out of this one.
    lines->replace({{"id_rate", d(c.typed)}, {"tmpicode", ""}});
    e.lst = c.lst;
    e.lstdisc = d(c.disc);
    fill_line(*y.s, *lines, item(c.code), e);
    EXPECT_EQ(n(*lines, "id_rate"), d(c.rate)) << c.lst << " " << c.disc << " " << c.code;
  }
}

TEST_F(pro_fill, a_party_rate_over_the_list_and_the_group_discount_fallback) {
  table::area& items = item("PEN");
  items.replace("item_grpcd", value("G001"));
  table::area& pt = y.area("pt_it_rt");
  pt.append({{"code", "0100"}, {"it_grpcd", "G001"}, {"it_gpdisc", d("7")}});
  // The item's own row gives the rate, 80 in place of the 100 of list 2. Its discount of 0 counts
  // as none, so the group row's 7 fills in; a discount of 4 is used as it is.
  pt.append({{"code", "0100"}, {"it_code", "0012"}, {"it_rate", d("80")}, {"it_disc", d("0")}});
  e.lst = 2;
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_rate"), d("80"));
  EXPECT_EQ(n(*lines, "id_disc"), d("7"));
  // The fill may leave another record current, so the item's row, the last one appended, is made
  // current again before it is changed.
  pt.go_bottom();
  pt.replace("it_disc", value(d("4")));
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_disc"), d("4"));
}

// Scope S splits into SGST and CGST, C takes IGST, and O takes IGST only when igst_yn is Y.
// own_account puts the environment's rates in place of the item's on both dates: 2.5 and 2.5 in S
// on the 21st, 5 in C on the 22nd.
TEST_F(pro_fill, rates_of_the_date_and_each_scopes_split) {
  struct {
    date dt;
    const char* sc;
    const char* igst_yn;
    bool own;
    const char *sgst, *cgst, *igst;
  } cases[] = {
      {date(2025, 9, 21), "S", "Y", false, "6", "6", "0"},
      {date(2025, 9, 22), "S", "Y", false, "9", "9", "0"},
      {date(2025, 9, 22), "C", "Y", false, "0", "0", "18"},
      {date(2025, 9, 21), "C", "Y", false, "0", "0", "12"},
      {date(2025, 9, 22), "O", "Y", false, "0", "0", "18"},
      {date(2025, 9, 22), "O", "N", false, "0", "0", "0"},
      {date(2025, 9, 21), "S", "Y", true, "2.5", "2.5", "0"},
      {date(2025, 9, 22), "C", "Y", true, "0", "0", "5"},
  };
  for (const auto& c : cases) {
    e.dt = c.dt;
    e.sc = c.sc;
    e.igst_yn = c.igst_yn;
    e.own_account = c.own;
    e.g_sgst = e.g_cgst = d("2.5");
    e.g_igst = d("5");
    // The same line is filled again for each case, so a zero expected after a 9 shows that the
    // fill clears the rates the new scope doesn't use.
    fill_line(*y.s, *lines, item("PEN"), e);
    SCOPED_TRACE(c.dt.dmy() + c.sc + c.igst_yn);
    EXPECT_EQ(n(*lines, "id_sgstrt"), d(c.sgst));
    EXPECT_EQ(n(*lines, "id_cgstrt"), d(c.cgst));
    EXPECT_EQ(n(*lines, "id_igstrt"), d(c.igst));
  }
}

// Compares chosen columns of the layout for a set of switches and a mode. An empty header stands
// for a column switched off. The mode matters too: column 5 under fabric is MTR and open in add,
// but blank in view.
TEST(pro_grid, the_proformas_switch_lines_by_mode) {
  struct want {
    int column;
    const char* field;
    const char* header;
    bool editable;
  };
  struct {
    const char* name;
    table::row switches;
    grid_mode mode;
    std::vector<want> cols;
  } cases[] = {
      {"no switch",
       {},
       grid_mode::view,
       {{11, "id_hsn", "HSN Code", false}, {18, "id_disc", "Disc%", false}}},
      {"no switch",
       {},
       grid_mode::add,
       {{11, "id_hsn", "HSN Code", true}, {18, "id_disc", "Disc%", true}}},
      {"hotel, MRP discount and HSN lock are the invoice's",
       {{"HOTEL", value("Y")}, {"MRP_DISC", value("Y")}, {"HSNLOCK", value("Y")}},
       grid_mode::modify,
       {{7, "id_qty", "Qty", true},
        {5, "id_mrp", "M.R.P", true},
        {11, "id_hsn", "HSN Code", true}}},
      {"fabric under a blank size and tax column",
       {{"FABRIC", value("Y")}, {"COL_SIZE", value("N")}, {"COL_TAX", value("N")}},
       grid_mode::add,
       {{5, "id_pack", "MTR", true},
        {4, "id_idesc", "", false},
        {7, "id_wgt", "Total MTR.", true}}},
      {"fabric under a blank tax column in view",
       {{"FABRIC", value("Y")}, {"COL_TAX", value("N")}},
       grid_mode::view,
       {{5, "id_pack", "", false}}},
      {"discount off by col_disc, item_disc or inv_disc",
       {{"COL_DISC", value("N")}},
       grid_mode::add,
       {{18, "id_disc", "", false}}},
      {"item discounts",
       {{"ITEM_DISC", value("Y")}},
       grid_mode::modify,
       {{18, "id_disc", "", false}}},
      {"free quantity", {{"COL_FREE", value("Y")}}, grid_mode::add, {{8, "id_free", "Free", true}}},
      {"oil",
       {{"OIL", value("Y")}},
       grid_mode::add,
       {{4, "id_wgt", "Packing", true},
        {5, "id_bw", "Rt.B/Wgt", true},
        {6, gst_rate_sum, "CASE/TIN", true}}},
  };
  for (const auto& c : cases) {
    const grid_layout g = layout_for(c.switches, c.mode, grid_rules::proforma);
    for (const want& w : c.cols) {
      SCOPED_TRACE(std::string(c.name) + " column " + std::to_string(w.column));
      EXPECT_EQ(g.column(w.column).field, w.field);
      EXPECT_EQ(g.column(w.column).header, w.header);
      EXPECT_EQ(g.column(w.column).editable, w.editable);
    }
    if (c.mode != grid_mode::view) {
      // On top of the columns listed, add and modify must keep these nine closed to typing under
      // the switches of each case; view is left out of this check.
      for (int k : {1, 3, 10, 12, 13, 14, 15, 16, 17}) EXPECT_FALSE(g.column(k).editable) << k;
    }
  }
}

}  // namespace
}  // namespace vemo::gst
