/*
 * Carries the settings between the first `printset` row and a map of values keyed by upper-case
 * column name, driven by two fixed tables. Switches are forced to Y or N in both directions, while
 * the further fields travel as they stand. column_values and save_columns both move `printset` to
 * its first row, so a caller's position in it is lost. The refusal and hint functions judge text
 * alone and touch no table.
 */
#include "setup/columns.h"

#include "base/text.h"

namespace vemo::setup {

namespace {

// Order matters: the screen lays its boxes out from this list, so an entry put in the middle
// shifts all boxes after it. The lower-case column name is upper-cased wherever it becomes a key
// of a values row.
constexpr column_switch switches[] = {
    {"Size Column Enable", "col_size"},
    {"Tax Column Enable", "col_tax"},
    {"Discount Column  Enable", "col_disc"},
    {"Unit Column Enable", "col_unit"},
    {"MRP Col  if not multi tax billing ", "col_mrp"},
    {"Free Column", "col_free"},
    {"Packing Column", "col_pack"},
    {"Bar Code Sticker", "barcode"},
    {"Bar Code Billing", "barbill"},
    {"Alert on Empty qty and Rate", "qty_warn"},
    {"Agent Required", "agent"},
    {"Agent Colletion Day", "agt_day"},
    {"Item Level Disc. in GST", "item_disc"},
    {"Disc.col in Purchase", "pur_tdcd"},
    {"Size /Detail Col In Purchase", "pur_size"},
    {"E-way Bill Ref.", "eway"},
    {"Inv. Net Disc", "inv_disc"},
    {"Removal Dt & Time", "rem_dt"},
    {"Declaration", "decla"},
    {"Item Level Extra Disc. ", "ext_disc"},
    {"Manual Bill  Tax", "manual_tax"},
    {"DiscRs. X Qty", "discxqty"},
    {"NCCD Calculation in Sale/Purc", "nccdcalc"},
    {"Tax Wise Detail", "tax_wise"},
    {"Alert on Duplicate Item Enter", "dup_item"},
    {"Advance Recd. Post in A/c", "adv_post"},
    {"Eway-Alert Biill Amt 50000 or more", "ewayauto"},
    {"Auto Check Missing Bill No.", "checkmis"},
    {"Show On Inv.Dt. Stock Qty", "ondtstk"},
    {"Discount Rs. Column ", "discrs"},
    {"Show In-Egible ITC  In Purchase", "in_itcyn"},
    {"IRN Print On Bill", "irn"},
    {"Show Avg. Pur.Rate of Item", "avgprate"},
    {"Bar Code Billing multi Barcode show", "multibar"},
    {"Show item value With Tax ", "item_tot"},
    {"Net Amt of Item", "item_net"},
    {"claim A/c", "dis_clm"},
    {"Show Account Notepad", "notepad"},
    {"Batch in sale/Purchase", "batch2"},
    {"Not show Item Zero Stock", "zerostk"},
    {"Rate List Active in Bill", "ratelist"},
    {"Import P.O. from pur.Order", "import_po"},
    {"HSN LOCK IN Sale/Purchase", "hsnlock"},
};

// A line's position is what gets stored, counted from 1: "Rate-1-----" is 1, "M.R.P.-----" is 5
// and "--- NONE --" is 7. Reordering the lines would change the meaning of numbers already saved.
constexpr std::string_view rate_lists[] = {"Rate-1-----", "Rate-2-----", "Rate-3-----",
                                           "Rate-4-----", "M.R.P.-----", "Purc.Rate--",
                                           "--- NONE --"};

constexpr const char* further[] = {"tcs", "tcstxb", "chl_prn", "chlrtlist",
                                   "dollar", "pound", "euro"};

std::string upper_trim(std::string_view t) { return base::upper(base::alltrim(t)); }

}  // namespace

std::span<const column_switch> column_switches() { return switches; }

std::span<const std::string_view> challan_rate_lists() { return rate_lists; }

// The text is trimmed and upper-cased before the test, so " y" passes for `tcs`. Blank matches
// neither allowed letter and is refused for both columns; any other column passes.
std::optional<std::string> column_field_refusal(std::string_view column, std::string_view text) {
  const std::string t = upper_trim(text);
  if (column == "tcs" && t != "Y" && t != "N") return std::string(" Y or N");
  if (column == "chl_prn" && t != "F" && t != "H") return std::string(" F-Full Page or H-Half Page");
  return std::nullopt;
}

std::optional<std::string> tcs_base_hint(std::string_view text) {
  const std::string t = upper_trim(text);
  if (t.empty() || t == "T" || t == "W") return std::nullopt;
  return std::string("T for Sale Valie W for With Tax");
}

table::row column_values(table::area& ps) {
  ps.go_top();
  table::row out;
  for (const column_switch& w : switches) {
    const std::string col(w.column);
    out[base::upper(col)] = table::value(ps.text(col.c_str()) == "Y" ? "Y" : "N");
  }
  for (const char* col : further) {
    // With no row, or without the column, the key is left out of the result, so a reader has to
    // allow for its absence.
    if (ps.eof() || ps.column(col) < 0) continue;
    out[base::upper(col)] = ps.get(col);
  }
  // Must follow the loop above, which may just have put the stored base under this key.
  if (ps.text("tcs") != "Y") out["TCSTXB"] = table::value("");
  return out;
}

void save_columns(table::session& s, const table::row& values) {
  table::area& ps = s.find("printset") ? *s.find("printset") : s.use("printset");
  ps.go_top();
  // An empty table gets its row first, because the gather at the end writes into the current row.
  if (ps.eof()) ps.append({});
  table::row row;
  for (const column_switch& w : switches) {
    const std::string col = base::upper(std::string(w.column));
    auto it = values.find(col);
    // A switch missing from `values` counts as off, so a caller has to pass all switches it wants
    // kept on, not just the changed ones.
    const bool on = it != values.end() && upper_trim(it->second.text()) == "Y";
    row[col] = table::value(on ? "Y" : "N");
  }
  for (const char* c : further) {
    const std::string col = base::upper(c);
    // Unlike a switch, a further field missing from `values` is not written and keeps its stored
    // content.
    if (auto it = values.find(col); it != values.end()) row[col] = it->second;
  }
  // Filtering by column lets a `printset` that lacks some of these columns still take the rest.
  table::row kept;
  for (auto& [k, v] : row)
    if (ps.column(k) >= 0) kept[k] = v;
  ps.gather(kept);
}

}  // namespace vemo::setup
