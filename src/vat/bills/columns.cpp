/*
 * Turns the printset switches into the field, header and enabled state of the eleven grid columns.
 * Two tables of condition lines hold the rules, one for a showing and one for entry. The two
 * public calls wrap the row, the bill's facts and the mode in a reader; apply then walks one
 * table, asks the reader whether each line holds and writes its steps into the caller's grid. The
 * grid is changed in place, so the result of an entry call depends on the showing that came before
 * it.
 */
#include "vat/bills/columns.h"

#include <vector>

#include "base/text.h"

namespace vemo::vat {

namespace {

// One change of a column. `field` "=" binds the default field; null keeps it.
// `header` null keeps it; "{curr}" in it stands for the bill's currency name.
struct step {
  int col;
  const char* field = nullptr;
  const char* header = nullptr;
  int enable = -1;  // -1 kept, 0 off, 1 on
};

// A switch line: when `when` holds, its steps in order. `when` is terms joined by
// '|' (or) of factors joined by '&' (and); a factor is a printset switch that is
// "Y", `name=N` for a switch that is "N", `add`, `modify`, `export` (kind E), and
// `!` before a factor denies it. Empty: always.
struct line {
  const char* when;
  std::vector<step> steps;
};

// Indexed by column number - 1, in step with default_headers; a column's "=" step takes its field
// from here.
const char* const default_fields[bill_columns] = {"",       "id_icode", "id_iname", "id_idesc",
                                                  "id_tax", "id_disc",  "id_qty",   "id_unit",
                                                  "id_rate", "id_amt",  "id_taxamt"};
const char* const default_headers[bill_columns] = {
    "Sn.", "Code", "Description of Goods", "Size/Detail", "Tax%",     "Disc%",
    "Qty", "Unit", "Rate",                 "Amount (Rs.)", "Tax+Schg."};

// The order is the precedence. With bags and paint both "Y", column 6 is bound to id_bags headed
// BAGS, then the paint line renames it QTY and keeps the field. Column 6 has no "=" step: either
// the bags|paint line or the !bags&!paint line holds, so it gets a field at each showing. A later
// step without an enable value leaves a column that a col_...=N line switched off as it is.
const std::vector<line>& view_lines() {
  static const std::vector<line> l = {
      {"", {{1, "="}, {2, "="}, {3, "="}, {4, "="}}},
      {"bags|paint", {{6, "id_bags", "BAGS"}}},
      {"paint", {{6, nullptr, "QTY"}}},
      {"!bags&!paint", {{6, "id_disc"}}},
      {"brisken", {{6, "id_idesc2", "ARTICLE"}}},
      {"", {{5, "="}, {7, "="}, {8, "="}, {9, "="}, {10, "="}, {11, "="}}},
      {"paint|masala", {{4, "id_pack", "Packing"}, {7, nullptr, "Weight"}}},
      {"oil",
       {{4, "id_wgt", "Packing"}, {5, "id_bw", "Rt.B/Wgt"}, {7, nullptr, "Weight"},
        {6, nullptr, "CASE/TIN"}}},
      {"yul", {{5, "id_wgt", "Weight"}, {8, "id_costkg", "Cost/Kg."}}},
      {"pelrome", {{7, "id_kg", "KGS"}}},
      {"col_size=N", {{4, nullptr, "", 0}}},
      {"col_tax=N", {{5, nullptr, "", 0}}},
      {"col_disc=N", {{6, nullptr, "", 0}}},
      {"col_unit=N", {{8, nullptr, "", 0}}},
      {"col_mrp&mul_tax=N", {{5, "id_mrp", "M.R.P.", 1}}},
      {"col_mrp&!mul_tax=N", {{8, "id_mrp", "MRP."}}},
      {"col_pack", {{5, "id_pack", "Packing"}}},
      {"miskor", {{6, "id_mrp", "M.R.P."}}},
      {"miskor&col_disc", {{8, "id_disc", "Disc%", 1}}},
      {"gluto", {{6, "id_free", "FREE"}}},
      {"col_free", {{6, "id_free", "FREE"}, {8, "id_disc", "Disc%"}}},
      {"col_free&miskor", {{8, "id_unit", "Unit"}}},
      {"sawsize|plywood", {{6, "id_pcs", "PCS"}}},
      {"hopt", {{6, "id_idesc2", "PLY"}, {5, "id_pkg", "ROLLS"}}},
      {"footwear", {{5, "id_bags", "Pkgs."}, {6, "id_pack", "Qty."}, {7, nullptr, "Total Qty."}}},
      {"fabric", {{6, "id_qty", "QTY"}, {5, "id_pack", "MTR"}, {7, "id_wgt", "Total MTR."}}},
      {"fabric&col_disc", {{8, "id_disc", "Disc%"}}},
      {"trind", {{6, "id_qty", "QTY"}, {5, "id_pack", "Wgt/pc"}, {7, "id_wgt", "Total Wgt."}}},
      {"export",
       {{4, nullptr, "Container"}, {9, nullptr, "Rate {curr}"}, {10, nullptr, "Amt. {curr}"},
        {5, "id_idesc2", "ARTICLE"}}},
      {"discrs", {{8, "id_discrs", "Disc.rs", 1}}},
  };
  return l;
}

// entry_columns opens each column first, so these lines mainly close columns and reopen some.
// Column 5 shows the order at work: mul_tax "Y" opens it, col_tax "N" closes it and blanks its
// header, and col_pack "Y" opens it again for id_pack. The col_free line stands twice because
// miskor, sawsize, hopt and footwear rebind column 6 in between; the second one gives FREE the
// last word over those four.
const std::vector<line>& entry_lines() {
  static const std::vector<line> l = {
      {"", {{1, nullptr, nullptr, 0}, {3, nullptr, nullptr, 0}, {10, nullptr, nullptr, 0}}},
      {"mul_tax", {{5, nullptr, nullptr, 1}}},
      {"!mul_tax&!oil", {{5, nullptr, nullptr, 0}}},
      {"modify&paint", {{4, nullptr, nullptr, 0}, {5, nullptr, nullptr, 0}}},
      {"modify&oil", {{5, nullptr, nullptr, 1}}},
      {"yul", {{5, nullptr, nullptr, 1}}},
      {"", {{11, nullptr, nullptr, 0}}},
      {"add&paint", {{4, nullptr, nullptr, 0}, {5, nullptr, nullptr, 0}}},
      {"col_size=N", {{4, nullptr, "", 0}}},
      {"col_tax=N", {{5, nullptr, "", 0}}},
      {"col_disc=N", {{6, nullptr, "", 0}}},
      {"col_unit=N", {{8, nullptr, "", 0}}},
      {"gluto|col_free", {{6, nullptr, nullptr, 1}}},
      {"col_free", {{6, "id_free", "FREE"}, {8, "id_disc", "Disc%"}}},
      {"yul", {{8, nullptr, nullptr, 0}}},
      {"col_mrp&mul_tax=N", {{5, "id_mrp", "M.R.P.", 1}}},
      {"miskor", {{6, "id_mrp", "M.R.P.", 1}}},
      {"sawsize", {{6, "id_pcs", "PCS"}}},
      {"hopt", {{6, "id_idesc2", "PLY"}, {5, "id_pkg", nullptr, 1}}},
      {"hopt&add", {{5, nullptr, "PKG"}}},
      {"hopt&modify", {{5, nullptr, "ROLLS"}}},
      {"col_pack", {{5, "id_pack", "Packing", 1}}},
      {"footwear",
       {{5, "id_bags", "Pkgs.", 1}, {6, "id_pack", "Qty.", 1}, {7, nullptr, "Total Qty."}}},
      {"col_free", {{6, "id_free", "FREE"}, {8, "id_disc", "Disc%"}}},
      {"col_free&miskor", {{8, "id_unit", "Unit"}}},
      {"fabric",
       {{6, "id_qty", "QTY"}, {5, "id_pack", "MTR", 1}, {7, "id_wgt", "Total MTR.", 0}}},
      {"fabric&col_disc", {{8, "id_disc", "Disc%", 1}}},
      {"trind", {{6, "id_qty", "QTY"}, {5, "id_pack", "Wgt/pc", 1}, {7, "id_wgt", "Total Wgt.", 0}}},
      {"export",
       {{4, nullptr, "Container"}, {9, nullptr, "Rate {curr}"}, {10, nullptr, "Amt. {curr}"},
        {5, "id_idesc2", "ARTICLE", 1}}},
      {"discrs", {{8, "id_discrs", "Disc.rs", 1}}},
  };
  return l;
}

// The pieces are views into `t`, whose text must outlive them. A text without the separator comes
// back as one piece, and empty pieces are kept.
std::vector<std::string_view> split(std::string_view t, char by) {
  std::vector<std::string_view> out;
  for (size_t at = 0;;) {
    const size_t next = t.find(by, at);
    out.push_back(t.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return out;
    at = next + 1;
  }
}

struct reader {
  const table::row& ps;
  const grid_facts& f;
  int mode;  // 0 view, 1 add, 2 modify

  // A missing column or a value that isn't text reads as empty. For such a switch both `name` and
  // `name=N` fail, while `!name` holds.
  std::string setting(const std::string& name) const {
    auto it = ps.find(base::upper(name));
    if (it == ps.end() || it->second.type() != table::value::kind::text) return {};
    return base::alltrim(it->second.text());
  }
  // The words add, modify and export are tested before printset is asked, so a switch of one of
  // those names could not be reached. A leading `!` denies the whole factor: `!mul_tax=N` holds
  // for "Y" and also for a blank switch.
  bool factor(std::string t) const {
    bool no = false;
    if (!t.empty() && t[0] == '!') {
      no = true;
      t.erase(0, 1);
    }
    bool v;
    if (t == "add")
      v = mode == 1;
    else if (t == "modify")
      v = mode == 2;
    else if (t == "export")
      v = f.kind == "E";
    else if (size_t eq = t.find('='); eq != std::string::npos)
      v = setting(t.substr(0, eq)) == t.substr(eq + 1);
    else
      v = setting(t) == "Y";
    return no ? !v : v;
  }
  // '&' binds tighter than '|': each term is split into factors only after the split into terms,
  // and one term with its factors all true is enough.
  bool holds(std::string_view when) const {
    if (when.empty()) return true;
    for (std::string_view term : split(when, '|')) {
      bool all = true;
      for (std::string_view fac : split(term, '&')) all = all && factor(std::string(fac));
      if (all) return true;
    }
    return false;
  }
};

// Conditions read only printset, the facts and the mode, not the grid, so a line's steps can't
// change whether a later line holds.
void apply(bill_grid& g, const std::vector<line>& lines, const reader& r) {
  for (const line& l : lines) {
    if (!r.holds(l.when)) continue;
    for (const step& s : l.steps) {
      bill_column& c = g.column(s.col);
      if (s.field) c.field = std::string(s.field) == "=" ? default_fields[s.col - 1] : s.field;
      // An empty header is a change too and blanks the title; only null keeps the old one.
      if (s.header) {
        std::string h = s.header;
        // Six is the length of "{curr}": with currency "USD", "Rate {curr}" becomes "Rate USD".
        if (size_t at = h.find("{curr}"); at != std::string::npos)
          h.replace(at, 6, base::alltrim(r.f.currency));
        c.header = h;
      }
      if (s.enable >= 0) c.enabled = s.enable == 1;
    }
  }
}

}  // namespace

bill_grid default_bill_grid() {
  bill_grid g;
  for (int i = 0; i < bill_columns; ++i)
    g.columns[size_t(i)] = {default_fields[i], default_headers[i], true};
  return g;
}

void show_columns(bill_grid& g, const table::row& printset, const grid_facts& f) {
  apply(g, view_lines(), reader{printset, f, 0});
}

void entry_columns(bill_grid& g, const table::row& printset, const grid_facts& f, bool adding) {
  // Without this, columns closed by the last showing or entry would stay closed, since most entry
  // lines don't touch the enabled state of the column they leave open.
  for (bill_column& c : g.columns) c.enabled = true;
  apply(g, entry_lines(), reader{printset, f, adding ? 1 : 2});
}

}  // namespace vemo::vat
