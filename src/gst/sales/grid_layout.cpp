/*
 * Works out the field, header and editability of the sales grid's columns from the settings
 * record. A table of switch lines is run over the default columns in order, so a later line
 * overrides an earlier one on the same column. In add and modify some lines are brought forward to
 * run before the trade lines, and fixed restrictions close the pass. In view mode fields and
 * headers change the same way, but no column becomes editable.
 */
#include "gst/sales/grid_layout.h"

#include <vector>

#include "base/text.h"

namespace vemo::gst {

namespace {

struct default_column {
  const char* field;
  const char* header;
};

// By column number.
constexpr std::array<default_column, grid_columns> defaults = {{
    {"", "Sn."},
    {"id_icode", "Code"},
    {"id_iname", "Description of Goods"},
    {"id_idesc", "Size/Detail"},
    {"id_mrp", "M.R.P"},
    {gst_rate_sum, "GST%"},
    {"id_qty", "Qty"},
    {"id_unit", "Unit"},
    {"id_rate", "Rate"},
    {"id_amt", "Amount "},
    {"id_hsn", "HSN"},
    {"id_netdisc", "Disc. Amt"},
    {"id_sgstamt", "Sgst   Amt."},
    {"id_taxable", "Taxable"},
    {"id_cgstamt", "Cgst   Amt."},
    {"id_agstamt", "Adl. Cess"},
    {"id_igstamt", "Igst Amt."},
    {"id_disc", "Disc%"},
}};

// keep leaves the column as earlier lines set it, so a line that only renames a column does not
// reopen it.
enum class edit { keep, on, off };

// One column's change: a field to show (null keeps it), a header (null keeps it)
// and its editability.
struct change {
  int column;
  const char* field;
  const char* header;
  edit editable = edit::keep;
};

// A switch test: the trimmed value of `name` equals `value`.
struct test {
  const char* name;
  const char* value;
};

enum class when { always, not_adding };

// A line of the layout table: applies when any of its tests holds.
struct switch_line {
  std::vector<test> any;
  std::vector<change> changes;
  when modes = when::always;
  bool early_when_editing = false;  // applied before the trade lines in add and modify
  bool trades_begin = false;        // the first trade line
  bool sale_only = false;           // not a line of the proforma's
};

// The order of the lines is part of the rules. With paint on, column 6 first becomes id_bags under
// "BAGS", then the next line renames it "QTY" and keeps the field. The list is built on the first
// call and shared by later ones.
const std::vector<switch_line>& table_lines() {
  using enum edit;
  static const std::vector<switch_line> lines = {
      {{{"col_unit", "N"}}, {{8, nullptr, "", off}}},
      {{{"col_mrp", "N"}}, {{5, "id_mrp", " ", off}}},
      {{{"col_pack", "Y"}}, {{5, "id_pack", "Packing", on}}},
      {{{"bags", "Y"}, {"paint", "Y"}}, {{6, "id_bags", "BAGS"}}, when::always, false, true},
      {{{"paint", "Y"}}, {{6, nullptr, "QTY"}}},
      {{{"brisken", "Y"}}, {{6, "id_idesc2", "ARTICLE"}}},
      {{{"paint", "Y"}, {"masala", "Y"}}, {{4, "id_pack", "Packing"}, {7, nullptr, "Weight"}}},
      {{{"oil", "Y"}},
       {{4, "id_wgt", "Packing", on},
        {5, "id_bw", "Rt.B/Wgt", on},
        {7, nullptr, "Weight", on},
        {6, nullptr, "CASE/TIN", on}}},
      {{{"yul", "Y"}},
       {{5, "id_wgt", "Weight", on}, {8, "id_costkg", "Cost/Kg."}, {7, nullptr, nullptr, on}}},
      {{{"pelrome", "Y"}}, {{7, "id_kg", "KGS", on}}},
      {{{"sawsize", "Y"}, {"plywood", "Y"}}, {{6, "id_pcs", "PCS", on}}},
      {{{"hopt", "Y"}}, {{6, "id_idesc2", "PLY", on}, {5, "id_pkg", "ROLLS", on}}},
      {{{"footwear", "Y"}},
       {{5, "id_bags", "Pkgs.", on}, {6, "id_pack", "Qty.", on}, {7, nullptr, "Total Qty.", on}}},
      {{{"fabric", "Y"}},
       {{6, "id_qty", "QTY", on}, {5, "id_pack", "MTR", on}, {7, "id_wgt", "Total MTR.", on}}},
      {{{"trind", "Y"}},
       {{6, "id_qty", "QTY", on}, {5, "id_pack", "Wgt/pc", on}, {7, "id_wgt", "Total Wgt.", on}}},
      {{{"col_size", "N"}}, {{4, nullptr, "", off}}, when::always, true},
      {{{"col_tax", "N"}}, {{5, nullptr, "", off}}, when::always, true},
      {{{"col_disc", "N"}}, {{18, nullptr, "", off}}, when::always, true},
      {{{"item_disc", "Y"}, {"inv_disc", "Y"}}, {{18, nullptr, "", off}}},
      {{{"col_free", "Y"}}, {{8, "id_free", "Free", on}}},
      {{{"hotel", "Y"}},
       {{7, nullptr, "Days"}, {9, nullptr, "Rent/Day"}, {5, "id_bags", "PAX", on}},
       when::always,
       false,
       false,
       true},
      {{{"mrp_disc", "Y"}},
       {{18, nullptr, "Disc%", on}, {5, "id_mrp", "MRP", on}},
       when::not_adding,
       false,
       false,
       true},
      {{{"hsnlock", "Y"}}, {{11, nullptr, nullptr, off}}, when::always, false, false, true},
  };
  return lines;
}

// While editing, the discount column is editable only when no switch turns it off.
const switch_line disc_rule = {{{"col_disc", "N"}, {"item_disc", "Y"}, {"inv_disc", "Y"}},
                               {{18, nullptr, nullptr, edit::off}}};

// Switches are looked up in capitals. One that is missing or not text matches no test, so its
// column keeps the default. The value's case counts: "y" does not match "Y".
std::string setting(const table::row& ps, const char* name) {
  auto it = ps.find(base::upper(name));
  if (it == ps.end() || it->second.type() != table::value::kind::text) return {};
  return base::alltrim(it->second.text());
}

void apply_line(grid_layout& g, const switch_line& l, const table::row& ps, bool editing) {
  bool holds = false;
  // One matching test is enough; further matches do not apply the line twice.
  for (const test& t : l.any) holds = holds || setting(ps, t.name) == t.value;
  if (!holds) return;
  for (const change& c : l.changes) {
    grid_column& col = g.column(c.column);
    if (c.field) col.field = c.field;
    if (c.header) col.header = c.header;
    if (editing && c.editable != edit::keep) col.editable = c.editable == edit::on;
  }
}

}  // namespace

grid_layout default_grid() {
  grid_layout g;
  for (size_t i = 0; i < defaults.size(); ++i)
    g.columns[i] = {defaults[i].field, defaults[i].header};
  return g;
}

// Fields and editability are reset, but headers are not: they start from what g already holds,
// which is why layout_for begins with default_grid.
void apply_layout(grid_layout& g, const table::row& ps, grid_mode mode, grid_rules rules) {
  const bool editing = mode != grid_mode::view;
  const bool pro = rules == grid_rules::proforma;
  for (size_t i = 0; i < defaults.size(); ++i) {
    g.columns[i].field = defaults[i].field;
    g.columns[i].editable = editing;
  }
  if (pro) g.column(11).header = "HSN Code";
  const auto& lines = table_lines();
  auto applies = [&](const switch_line& l) {
    return (l.modes == when::always || mode != grid_mode::add) && !(pro && l.sale_only);
  };
  // The proforma's col_disc line stays in its place after the trade lines.
  auto early = [&](const switch_line& l) {
    // For the proforma the test on column 18 holds back col_disc alone, since the other early
    // lines change columns 4 and 5.
    return l.early_when_editing && !(pro && l.changes.front().column == 18);
  };
  for (const switch_line& l : lines) {
    // Exactly one line may carry trades_begin: with none the early lines would be skipped while
    // editing, with two they would run twice. They bypass applies, so a mode or sale_only set on
    // an early line would have no effect here. Running first lets a trade reopen a column: with
    // col_size N and oil Y, column 4 is closed, then becomes an editable id_wgt. In view mode the
    // col_size line runs after oil and its header wins.
    if (editing && l.trades_begin)
      for (const switch_line& e : lines)
        if (early(e)) apply_line(g, e, ps, editing);
    if (editing && early(l)) continue;
    if (applies(l)) apply_line(g, l, ps, editing);
  }
  if (!editing) return;
  // Has to follow the table, because mrp_disc can open column 18 again. When modifying with
  // mrp_disc and item_disc both Y, the column keeps the header "Disc%" but ends up closed.
  apply_line(g, disc_rule, ps, editing);
  // The reset opened each column for editing, so the row number, description, amount, discount and
  // tax columns are closed here, after the last line that could change them.
  for (int n : {1, 3, 10, 12, 13, 14, 15, 16, 17}) g.column(n).editable = false;
}

grid_layout layout_for(const table::row& ps, grid_mode mode, grid_rules rules) {
  grid_layout g = default_grid();
  apply_layout(g, ps, mode, rules);
  return g;
}

}  // namespace vemo::gst
