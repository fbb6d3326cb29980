// The sale bill's line grid: the columns each switch set gives in view, add and
// modify mode, field, header and enabled state, and what carries over between
// showings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "vat/bills/columns.h"

namespace vemo::vat {
namespace {

using table::value;

// Builds the switch row the grid functions read. Names are upper-cased, so "mul_tax" is stored
// under MUL_TAX, and a switch not listed stays absent from the row, which is how the default cases
// differ from those that pass "N".
table::row switches(const std::map<std::string, std::string>& on) {
  table::row r;
  for (const auto& [k, v] : on) r[base::upper(k)] = value(v);
  return r;
}

enum class mode { view, add, modify };

// One switch set shown in one mode. Only the columns listed in `want` are compared, so a change to
// an unlisted column goes unnoticed by that case.
struct column_case {
  const char* name;
  std::map<std::string, std::string> ps;
  mode m;
  std::string kind;
  // column number -> "field|header|enabled (1/0)"
  std::map<int, std::string> want;
};

// Joins the three properties into one string, so a single comparison covers them and a failure
// prints them together: a closed tax column reads "id_tax|Tax%|0".
std::string seen(const bill_column& c) {
  return c.field + "|" + c.header + "|" + (c.enabled ? "1" : "0");
}

// Each call starts from a fresh default grid, since headers and states would otherwise leak from
// one case into the next. The showing comes first and the entry step adjusts its result, so view
// mode stops after show_columns. USD is passed for every case, but among the expected headers only
// those of kind "E" carry it.
bill_grid layout(const column_case& c) {
  bill_grid g = default_bill_grid();
  const grid_facts f{c.kind, "USD"};
  show_columns(g, switches(c.ps), f);
  if (c.m != mode::view) entry_columns(g, switches(c.ps), f, c.m == mode::add);
  return g;
}

TEST(bill_columns, each_switch_set_gives_its_columns) {
  // Several cases pair the same switches with different modes, because the mode alone can change a
  // column. With paint and oil on, column 5 is id_bw in both entry modes, but open in modify and
  // closed in add. With hopt on, column 5 is headed ROLLS in view and modify, but PKG in add.
  // Cases with two switches fix which one wins a column: free alone puts the discount in column 8,
  // while free with miskor in add leaves the unit there.
  const std::vector<column_case> cases = {
      {"defaults in view",
       {},
       mode::view,
       "V",
       {{1, "|Sn.|1"},
        {2, "id_icode|Code|1"},
        {4, "id_idesc|Size/Detail|1"},
        {5, "id_tax|Tax%|1"},
        {6, "id_disc|Disc%|1"},
        {7, "id_qty|Qty|1"},
        {11, "id_taxamt|Tax+Schg.|1"}}},
      {"defaults in add",
       {},
       mode::add,
       "V",
       {{1, "|Sn.|0"},
        {2, "id_icode|Code|1"},
        {3, "id_iname|Description of Goods|0"},
        {5, "id_tax|Tax%|0"},
        {10, "id_amt|Amount (Rs.)|0"},
        {11, "id_taxamt|Tax+Schg.|0"}}},
      {"multi-tax opens the tax column", {{"mul_tax", "Y"}}, mode::add, "V", {{5, "id_tax|Tax%|1"}}},
      {"bags", {{"bags", "Y"}}, mode::view, "V", {{6, "id_bags|BAGS|1"}}},
      {"paint in view",
       {{"paint", "Y"}},
       mode::view,
       "V",
       {{6, "id_bags|QTY|1"}, {4, "id_pack|Packing|1"}, {7, "id_qty|Weight|1"}}},
      {"paint in modify", {{"paint", "Y"}}, mode::modify, "V", {{4, "id_pack|Packing|0"}, {5, "id_tax|Tax%|0"}}},
      {"paint and oil in modify",
       {{"paint", "Y"}, {"oil", "Y"}},
       mode::modify,
       "V",
       {{4, "id_wgt|Packing|0"}, {5, "id_bw|Rt.B/Wgt|1"}}},
      {"paint and oil in add", {{"paint", "Y"}, {"oil", "Y"}}, mode::add, "V", {{5, "id_bw|Rt.B/Wgt|0"}}},
      {"oil in view",
       {{"oil", "Y"}},
       mode::view,
       "V",
       {{4, "id_wgt|Packing|1"}, {5, "id_bw|Rt.B/Wgt|1"}, {6, "id_disc|CASE/TIN|1"}, {7, "id_qty|Weight|1"}}},
      {"yul in add",
       {{"yul", "Y"}},
       mode::add,
       "V",
       {{5, "id_wgt|Weight|1"}, {8, "id_costkg|Cost/Kg.|0"}}},
      {"pelrome", {{"pelrome", "Y"}}, mode::view, "V", {{7, "id_kg|KGS|1"}}},
      {"optional columns off",
       {{"col_size", "N"}, {"col_tax", "N"}, {"col_disc", "N"}, {"col_unit", "N"}},
       mode::add,
       "V",
       {{4, "id_idesc||0"}, {5, "id_tax||0"}, {6, "id_disc||0"}, {8, "id_unit||0"}}},
      {"MRP single tax", {{"col_mrp", "Y"}, {"mul_tax", "N"}}, mode::view, "V", {{5, "id_mrp|M.R.P.|1"}}},
      {"MRP multi tax",
       {{"col_mrp", "Y"}, {"mul_tax", "Y"}},
       mode::view,
       "V",
       {{5, "id_tax|Tax%|1"}, {8, "id_mrp|MRP.|1"}}},
      {"MRP multi tax in add: back to the unit",
       {{"col_mrp", "Y"}, {"mul_tax", "Y"}},
       mode::add,
       "V",
       {{8, "id_mrp|MRP.|1"}}},
      {"packing column", {{"col_pack", "Y"}}, mode::add, "V", {{5, "id_pack|Packing|1"}}},
      {"miskor with discount",
       {{"miskor", "Y"}, {"col_disc", "Y"}},
       mode::view,
       "V",
       {{6, "id_mrp|M.R.P.|1"}, {8, "id_disc|Disc%|1"}}},
      {"gluto in add: on again, its header blanked", {{"gluto", "Y"}, {"col_disc", "N"}}, mode::add, "V", {{6, "id_free||1"}}},
      {"free with miskor",
       {{"col_free", "Y"}, {"miskor", "Y"}},
       mode::add,
       "V",
       {{6, "id_free|FREE|1"}, {8, "id_unit|Unit|1"}}},
      {"free in view", {{"col_free", "Y"}}, mode::view, "V", {{6, "id_free|FREE|1"}, {8, "id_disc|Disc%|1"}}},
      {"free with yul in add",
       {{"col_free", "Y"}, {"yul", "Y"}},
       mode::add,
       "V",
       {{8, "id_disc|Disc%|0"}}},
      {"saw sizes", {{"sawsize", "Y"}}, mode::add, "V", {{6, "id_pcs|PCS|1"}}},
      {"plywood in view", {{"plywood", "Y"}}, mode::view, "V", {{6, "id_pcs|PCS|1"}}},
      {"hopt in view", {{"hopt", "Y"}}, mode::view, "V", {{6, "id_idesc2|PLY|1"}, {5, "id_pkg|ROLLS|1"}}},
      {"hopt in add", {{"hopt", "Y"}}, mode::add, "V", {{6, "id_idesc2|PLY|1"}, {5, "id_pkg|PKG|1"}}},
      {"hopt in modify", {{"hopt", "Y"}}, mode::modify, "V", {{5, "id_pkg|ROLLS|1"}}},
      {"footwear in add",
       {{"footwear", "Y"}},
       mode::add,
       "V",
       {{5, "id_bags|Pkgs.|1"}, {6, "id_pack|Qty.|1"}, {7, "id_qty|Total Qty.|1"}}},
      {"fabric with discount in add",
       {{"fabric", "Y"}, {"col_disc", "Y"}},
       mode::add,
       "V",
       {{5, "id_pack|MTR|1"}, {6, "id_qty|QTY|1"}, {7, "id_wgt|Total MTR.|0"}, {8, "id_disc|Disc%|1"}}},
      {"trind in modify",
       {{"trind", "Y"}},
       mode::modify,
       "V",
       {{5, "id_pack|Wgt/pc|1"}, {6, "id_qty|QTY|1"}, {7, "id_wgt|Total Wgt.|0"}}},
      {"export bill in view",
       {},
       mode::view,
       "E",
       {{4, "id_idesc|Container|1"},
        {5, "id_idesc2|ARTICLE|1"},
        {9, "id_rate|Rate USD|1"},
        {10, "id_amt|Amt. USD|1"}}},
      {"export bill in add", {}, mode::add, "E", {{5, "id_idesc2|ARTICLE|1"}, {10, "id_amt|Amt. USD|0"}}},
      {"article", {{"brisken", "Y"}}, mode::view, "V", {{6, "id_idesc2|ARTICLE|1"}}},
      {"rupee discount last", {{"discrs", "Y"}, {"col_free", "Y"}}, mode::add, "V", {{8, "id_discrs|Disc.rs|1"}}},
  };
  for (const auto& c : cases) {
    const bill_grid g = layout(c);
    // The case name and column number go into the message because all cases share this one
    // assertion.
    for (const auto& [n, want] : c.want) EXPECT_EQ(seen(g.column(n)), want) << c.name << ", column " << n;
  }
}

// Uses one grid for two showings, unlike the table above, to fix what the second showing restores
// and what it leaves from the first.
TEST(bill_columns, fields_reset_at_each_showing_while_headers_and_states_carry_over) {
  bill_grid g = default_bill_grid();
  const grid_facts f{"V", ""};
  // The first showing leaves traces to look for: paint renames columns 6 and 7 to QTY and Weight,
  // and col_size "N" blanks and closes column 4.
  show_columns(g, switches({{"paint", "Y"}, {"col_size", "N"}}), f);
  entry_columns(g, switches({{"paint", "Y"}, {"col_size", "N"}}), f, true);
  // No switch is on now, so whatever still differs from the default grid was left by the first
  // showing.
  show_columns(g, switches({}), f);
  EXPECT_EQ(seen(g.column(4)), "id_idesc||0");  // field back, header and state kept
  // Column 6 held id_bags under paint. Its field returns to id_disc, yet the header still reads
  // QTY instead of Disc%.
  EXPECT_EQ(seen(g.column(6)), "id_disc|QTY|1");
  EXPECT_EQ(seen(g.column(7)), "id_qty|Weight|1");
  // Column 4 was still closed after the second showing. Entering add mode without col_size "N"
  // opens it again, so a closed state does not outlast the next entry step.
  entry_columns(g, switches({}), f, true);
  EXPECT_TRUE(g.column(4).enabled);  // the entry modes open every column first
}

}  // namespace
}  // namespace vemo::vat
