#pragma once
// Small tables of a GST sale built as cursors under the tables' names (the
// settings rows, a sale type, bills, accounts), each with only the columns the
// tests read, and the lines cursor `tmpbill` of a tax invoice.
#include <string>
#include <utility>
#include <vector>

#include "base/decimal.h"
#include "gst/menu/cursors.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::testing {

inline base::decimal dec(const char* s) { return base::decimal::parse(s); }

inline table::area& make_table(table::session& s, const char* alias,
                               std::vector<std::tuple<const char*, char, int, int>> cols) {
  table::structure layout;
  for (auto& [name, type, len, d] : cols) layout.add(name, type, len, d);
  return s.create_cursor(alias, layout);
}

// printset with its one row: the switches given as name and value.
inline table::area& printset(table::session& s,
                             std::vector<std::pair<const char*, const char*>> on = {}) {
  std::vector<std::tuple<const char*, char, int, int>> cols;
  for (const char* c :
       {"qmc", "ticket", "nccdcalc", "footwear", "tamvel", "tcs", "tcstxb", "kostel", "hundi",
        "dis_clm", "pavrun", "irn", "excise", "sertax", "barbill"})
    cols.emplace_back(c, 'C', 1, 0);
  cols.emplace_back("prnstyle", 'C', 2, 0);
  table::area& a = make_table(s, "printset", cols);
  table::changes row;
  for (auto& [k, v] : on) row.emplace_back(k, table::value(std::string(v)));
  a.append(row);
  return a;
}

// invsetup with one sale type; `cols` sets its columns.
inline table::area& invsetup(table::session& s, table::changes cols = {}) {
  table::area& a = make_table(s, "invsetup",
                              {{"sl_code", 'C', 3, 0},
                               {"sc", 'C', 1, 0},
                               {"round_tax", 'C', 1, 0},
                               {"round_inv", 'C', 1, 0},
                               {"rev_chg", 'C', 1, 0},
                               {"pack_tax", 'C', 1, 0},
                               {"tcs_per", 'N', 6, 3},
                               {"nccd_rt", 'N', 5, 2},
                               {"pck_prn", 'C', 20, 0},
                               {"post_prn", 'C', 20, 0},
                               {"foc_prn", 'C', 20, 0},
                               {"inv_vr", 'C', 1, 0},
                               {"sl_form", 'C', 20, 0},
                               {"packing", 'C', 4, 0},
                               {"postage", 'C', 4, 0},
                               {"d_code", 'C', 4, 0},
                               {"r_code", 'C', 4, 0}});
  table::changes row{{"sl_code", std::string("GST")}, {"sc", std::string("S")}};
  for (auto& c : cols) row.push_back(c);
  a.append(row);
  return a;
}

// The lines cursor of a tax invoice.
inline table::area& tmpbill(table::session& s) {
  return gst::create_tmpbill(s, gst::sale_layout::tax_invoice, 3);
}

}  // namespace vemo::testing
