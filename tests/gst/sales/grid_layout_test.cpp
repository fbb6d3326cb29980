/*
 * Checks how switches from the settings row and the grid mode decide the field, header and
 * editability of the bill grid's columns. The main test builds a grid with layout_for for each
 * table row and compares every column, either with the values listed for that case or with
 * default_grid. A second test fixes the default headers in screen order. The last calls
 * apply_layout twice on one grid, because a reused grid keeps part of what the earlier call set.
 */
#include "gst/sales/grid_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vemo::gst {
namespace {

using enum grid_mode;

// A column as the case expects it.
struct want {
  // The grid's own column number, counted from 1. It is not the place on the screen, which
  // grid_positions gives.
  int column;
  const char* field;
  const char* header;
  bool editable;
};

// One set of switches in one mode. A column that differs from its default in a single respect
// still needs its field, header and editability all given in changed, since a listed column is
// compared on all three.
struct layout_case {
  const char* name;
  table::row switches;
  grid_mode mode;
  std::vector<want> changed;  // every other column shows its default
};

const char* mode_name(grid_mode m) { return m == view ? "view" : m == add ? "add" : "modify"; }

// Columns that take no typing in any mode unless a case lists them otherwise. That leaves 2, 4 to
// 9, 11 and 18 open in add and modify, so a switch that closes one of these, as HSNLOCK does with
// 11, must be listed.
bool never_editable(int n) { return n == 1 || n == 3 || n == 10 || (n >= 12 && n <= 17); }

TEST(grid_layout, switch_sets_by_mode) {
  // Where two switches claim the same column the table fixes which one wins. With HOTEL and
  // FOOTWEAR both on, columns 5 and 7 take the hotel's PAX and Days, while column 6 keeps the
  // footwear's Qty. because HOTEL alone does not touch it.
  const std::vector<layout_case> cases = {
      {"no switch", {}, view, {}},
      {"no switch", {}, add, {}},
      {"no switch", {}, modify, {}},
      {"blank N-tests count as on", {{"COL_UNIT", " "}, {"COL_SIZE", ""}}, add, {}},
      {"fabric",
       {{"FABRIC", "Y"}},
       add,
       {{6, "id_qty", "QTY", true},
        {5, "id_pack", "MTR", true},
        {7, "id_wgt", "Total MTR.", true}}},
      {"fabric",
       {{"FABRIC", "Y"}},
       view,
       {{6, "id_qty", "QTY", false},
        {5, "id_pack", "MTR", false},
        {7, "id_wgt", "Total MTR.", false}}},
      {"packing over a blank MRP",
       {{"COL_MRP", "N"}, {"COL_PACK", "Y"}},
       modify,
       {{5, "id_pack", "Packing", true}}},
      {"MRP off", {{"COL_MRP", "N"}}, add, {{5, "id_mrp", " ", false}}},
      {"free quantity", {{"COL_FREE", "Y"}}, add, {{8, "id_free", "Free", true}}},
      {"HSN locked", {{"HSNLOCK", "Y"}}, add, {{11, "id_hsn", "HSN", false}}},
      {"HSN locked", {{"HSNLOCK", "Y"}}, modify, {{11, "id_hsn", "HSN", false}}},
      {"HSN locked", {{"HSNLOCK", "Y"}}, view, {}},
      {"MRP discount, tax column off",
       {{"MRP_DISC", "Y"}, {"COL_TAX", "N"}},
       add,
       {{5, "id_mrp", "", false}}},
      {"MRP discount, tax column off",
       {{"MRP_DISC", "Y"}, {"COL_TAX", "N"}},
       modify,
       {{5, "id_mrp", "MRP", true}}},
      {"MRP discount", {{"MRP_DISC", "Y"}}, view, {{5, "id_mrp", "MRP", false}}},
      {"MRP discount with item discounts",
       {{"MRP_DISC", "Y"}, {"ITEM_DISC", "Y"}},
       modify,
       {{5, "id_mrp", "MRP", true}, {18, "id_disc", "Disc%", false}}},
      {"MRP discount with the discount column off",
       {{"MRP_DISC", "Y"}, {"COL_DISC", "N"}},
       modify,
       {{5, "id_mrp", "MRP", true}, {18, "id_disc", "Disc%", false}}},
      {"bill discounts", {{"INV_DISC", "Y"}}, add, {{18, "id_disc", "", false}}},
      {"discount column off", {{"COL_DISC", "N"}}, modify, {{18, "id_disc", "", false}}},
      {"unit off", {{"COL_UNIT", "N"}}, add, {{8, "id_unit", "", false}}},
      {"size off", {{"COL_SIZE", "N"}}, add, {{4, "id_idesc", "", false}}},
      {"tax column off under a trade, editing",
       {{"COL_TAX", "N"}, {"TRIND", "Y"}},
       add,
       {{6, "id_qty", "QTY", true},
        {5, "id_pack", "Wgt/pc", true},
        {7, "id_wgt", "Total Wgt.", true}}},
      {"tax column off under a trade, shown",
       {{"COL_TAX", "N"}, {"TRIND", "Y"}},
       view,
       {{6, "id_qty", "QTY", false},
        {5, "id_pack", "", false},
        {7, "id_wgt", "Total Wgt.", false}}},
      {"bags", {{"BAGS", "Y"}}, add, {{6, "id_bags", "BAGS", true}}},
      {"paint",
       {{"PAINT", "Y"}},
       add,
       {{6, "id_bags", "QTY", true},
        {4, "id_pack", "Packing", true},
        {7, "id_qty", "Weight", true}}},
      {"masala",
       {{"MASALA", "Y"}},
       view,
       {{4, "id_pack", "Packing", false}, {7, "id_qty", "Weight", false}}},
      {"article", {{"BRISKEN", "Y"}}, add, {{6, "id_idesc2", "ARTICLE", true}}},
      {"oil",
       {{"OIL", "Y"}, {"COL_SIZE", "N"}},
       add,
       {{4, "id_wgt", "Packing", true},
        {5, "id_bw", "Rt.B/Wgt", true},
        {6, gst_rate_sum, "CASE/TIN", true},
        {7, "id_qty", "Weight", true}}},
      {"yul",
       {{"YUL", "Y"}},
       modify,
       {{5, "id_wgt", "Weight", true}, {8, "id_costkg", "Cost/Kg.", true}}},
      {"pelrome", {{"PELROME", "Y"}}, add, {{7, "id_kg", "KGS", true}}},
      {"saw sizes", {{"SAWSIZE", "Y"}}, add, {{6, "id_pcs", "PCS", true}}},
      {"plywood", {{"PLYWOOD", "Y"}}, view, {{6, "id_pcs", "PCS", false}}},
      {"hopt", {{"HOPT", "Y"}}, add, {{6, "id_idesc2", "PLY", true}, {5, "id_pkg", "ROLLS", true}}},
      {"footwear",
       {{"FOOTWEAR", "Y"}},
       modify,
       {{5, "id_bags", "Pkgs.", true},
        {6, "id_pack", "Qty.", true},
        {7, "id_qty", "Total Qty.", true}}},
      {"hotel",
       {{"HOTEL", "Y"}},
       add,
       {{7, "id_qty", "Days", true},
        {9, "id_rate", "Rent/Day", true},
        {5, "id_bags", "PAX", true}}},
      {"hotel over footwear",
       {{"HOTEL", "Y"}, {"FOOTWEAR", "Y"}},
       add,
       {{5, "id_bags", "PAX", true},
        {6, "id_pack", "Qty.", true},
        {7, "id_qty", "Days", true},
        {9, "id_rate", "Rent/Day", true}}},
  };
  const grid_layout defaults = default_grid();
  for (const layout_case& c : cases) {
    // Case names repeat across modes, so a failure needs the mode as well to point at one table
    // row.
    SCOPED_TRACE(std::string(c.name) + " in " + mode_name(c.mode));
    const grid_layout g = layout_for(c.switches, c.mode);
    std::map<int, want> changed;
    // Keyed by column number, so if a case listed a column twice the later entry would be the one
    // compared.
    for (const want& w : c.changed) changed[w.column] = w;
    // Walking all the columns, and not just the listed ones, catches a switch that alters a column
    // it should leave alone.
    for (int n = 1; n <= grid_columns; ++n) {
      SCOPED_TRACE("column " + std::to_string(n));
      const grid_column& col = g.column(n);
      if (auto it = changed.find(n); it != changed.end()) {
        EXPECT_EQ(col.field, it->second.field);
        EXPECT_EQ(col.header, it->second.header);
        EXPECT_EQ(col.editable, it->second.editable);
      } else {
        EXPECT_EQ(col.field, defaults.column(n).field);
        EXPECT_EQ(col.header, defaults.column(n).header);
        // View mode closes every unlisted column. This is why HSNLOCK in view lists nothing:
        // column 11 is already closed there.
        EXPECT_EQ(col.editable, c.mode != view && !never_editable(n));
      }
    }
  }
}

TEST(grid_layout, default_columns_in_screen_order) {
  const grid_layout g = default_grid();
  std::vector<std::string> headers;
  // Screen order differs from column order. HSN is column 11 but stands fifth, and Disc% is column
  // 18 but stands tenth, just before Rate.
  for (int n : grid_positions) headers.push_back(g.column(n).header);
  EXPECT_EQ(headers, (std::vector<std::string>{
                         "Sn.", "Code", "Description of Goods", "Size/Detail", "HSN", "M.R.P",
                         "GST%", "Qty", "Unit", "Disc%", "Rate", "Amount ", "Disc. Amt", "Taxable",
                         "Sgst   Amt.", "Cgst   Amt.", "Igst Amt.", "Adl. Cess"}));
  EXPECT_EQ(g.column(10).field, "id_amt");
  EXPECT_EQ(g.column(6).field, gst_rate_sum);
}

TEST(grid_layout, fields_go_back_to_default_and_headers_stay) {
  // The same grid goes through both calls on purpose, since a fresh one would hide what
  // apply_layout leaves behind.
  grid_layout g = default_grid();
  apply_layout(g, {{"FABRIC", "Y"}, {"COL_UNIT", "N"}}, add);
  // With no switches, column 7 goes from id_wgt back to id_qty but still reads Total MTR. from the
  // fabric layout. Code that wants the default headers again has to start from a new default_grid.
  apply_layout(g, {}, view);
  EXPECT_EQ(g.column(6).field, gst_rate_sum);
  EXPECT_EQ(g.column(6).header, "QTY");
  EXPECT_EQ(g.column(7).field, "id_qty");
  EXPECT_EQ(g.column(7).header, "Total MTR.");
  EXPECT_EQ(g.column(8).header, "");
  for (int n = 1; n <= grid_columns; ++n) EXPECT_FALSE(g.column(n).editable) << n;
}

}  // namespace
}  // namespace vemo::gst
