/*
 * Checks the Y/N switch fields against one table of rules and stores the screen's values in two
 * tables. A check looks the column up and returns its message or nothing. The save does not repeat
 * these checks, so a caller that wants them must run them first. Both tables written go through
 * the same helpers, which open a table on demand and give an empty one a row.
 */
#include "setup/printset.h"

#include "base/text.h"

namespace vemo::setup {

namespace {

constexpr const char* yn = " Y or N";

constexpr print_switch switches[] = {
    {"prn_pan", yn},
    {"prn_tan", yn},
    {"prn_email", yn},
    {"mul_tax", yn},
    {"bags", yn},
    {"add_narr", "Additional Narration Column Y or N"},
    {"itemshow", yn, false, true},
    {"chl_pick", yn, false, true},
    {"short_srch", "Item Search By Short Name Y or N"},
    {"export", yn},
    {"service", yn},
    {"showtax", yn},
    {"roamt", yn},
    {"allow_ret", "Allow Vat Persons Retail Invoice Y or N"},
    {"inv_ser", yn},
    {"excise", yn},
    {"tcs", yn},
    {"sertax", yn},
    {"lgrbal", yn},
    {"lastrate", yn, true},
    {"hundi", "Hundi Bill  Y or N"},
    {"stk_neg", yn},
    {"addl_tax", yn, false, true},
    {"ctr_sale", yn},
    {"club_qty", "Club Qty for Same Rate And Item Y or N"},
    {"tax_abat", "Taxabatment Column Y or N"},
    {"old_sltype", yn, false, true},
    {"pick_lrate", yn},
    {"purrtinv", yn, true},
    {"stop_gu", "Restrict Un-Regd. Sale in Regd. Column Y or N"},
    {"margintax", "Margin Tax in Invoice Y or N", true, true},
    {"inv_pfix", "invoice PreFix Y or N", true, true},
};

table::area& open(table::session& s, const char* name) {
  return s.find(name) ? *s.find(name) : s.use(name);
}

// The first row of `a`, appended blank when there is none.
void first_row(table::area& a) {
  a.go_top();
  if (a.eof()) a.append_blank();
}

}  // namespace

std::span<const print_switch> print_switches() { return switches; }

std::optional<std::string> switch_refusal(std::string_view column, std::string_view text,
                                          bool escape) {
  const std::string col = base::lower(column, base::codepage::cp1252);
  for (const print_switch& w : print_switches()) {
    if (w.column != col) continue;
    // Esc helps just the switches marked for it: leaving `itemshow` with "X" by Esc passes,
    // leaving `bags` the same way is still refused.
    if (escape && w.escape_passes) return std::nullopt;
    const std::string v = base::upper(base::alltrim(text));
    if (v == "Y" || v == "N" || (v.empty() && w.blank_ok)) return std::nullopt;
    return std::string(w.message);
  }
  return std::nullopt;
}

void save_print_setup(table::session& s, const table::row& row, const std::string& rev_tax) {
  table::area& ps = open(s, "printset");
  first_row(ps);
  ps.gather(row);
  table::area& st = open(s, "setup");
  // A row that `setup` already stands on is kept, so the account goes into the caller's current
  // row. The first row is taken, or a blank one appended, when the table is at end of file.
  if (st.eof()) first_row(st);
  if (st.column("rev_tax") >= 0) st.replace("rev_tax", table::value(rev_tax));
}

}  // namespace vemo::setup
