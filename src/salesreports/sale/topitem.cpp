/*
 * Turns the ranked rows gathered in memory into the cursor `topitem`, and reads or sets the grp_yn
 * marks of the group master. write_topitem gets the empty cursor from create_topitem, sorts the
 * caller's row set in place and appends the rows. Its bill_columns flag goes on to create_topitem,
 * so that layout and rows agree on the three bill columns.
 */
#include "salesreports/sale/topitem.h"

#include "base/text.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"

namespace vemo::salesreports::sale {

using base::decimal;
using table::area;
using table::value;

area& create_topitem(table::session& s, bool bill_columns) {
  // A cursor of an earlier run is closed, not emptied, as its layout may differ in the bill
  // columns.
  if (s.find("topitem")) s.close("topitem");
  std::vector<data::column> cols = {
      {"pcode", 'C', 4}, {"it_name", 'C', 60}, {"it_qty", 'N', 12, 3}, {"it_amount", 'N', 12, 2},
      {"srn", 'N', 6},   {"free", 'N', 10, 3}, {"unit", 'C', 4}};
  if (bill_columns)
    for (const char* c : {"bamt", "txbamt", "discamt"}) cols.push_back({c, 'N', 12, 2});
  area& a = s.create_cursor("topitem", data::layout(cols));
  table::tag_def amount{"it_amount", "it_amount", ""};
  amount.descending = true;
  a.add_order(amount);
  a.add_order({"pcode", "pcode", ""});
  // The rows are written in rank order; equal amounts keep it in the record order.
  a.set_order("");
  return a;
}

area& write_topitem(table::session& s, top_rows& rows, bool bill_columns) {
  area& out = create_topitem(s, bill_columns);
  // The operands are swapped for descending order: amounts 50, 80, 50 give srn 1 to the 80.
  rows.order([](const top_row& a, const top_row& b) { return b.it_amount < a.it_amount; });
  long long srn = 0;
  for (const top_row& r : rows.rows()) {
    table::changes c = {{"pcode", value(r.pcode)},      {"it_name", value(r.it_name)},
                        {"it_qty", value(r.it_qty)},    {"it_amount", value(r.it_amount)},
                        {"srn", value(decimal(++srn))}, {"free", value(r.free)}};
    if (bill_columns) {
      c.push_back({"bamt", value(r.bamt)});
      c.push_back({"txbamt", value(r.txbamt)});
      c.push_back({"discamt", value(r.discamt)});
    }
    out.append(c);
  }
  out.go_top();
  return out;
}

std::string marked_group_names(area& g) {
  std::string out;
  table::place_kept kept(g);
  g.clear_filter();
  g.scan([&](area& a) {
    if (frame::column_text(a, "grp_yn") != "Y") return;
    out += (out.empty() ? "" : ",") + frame::column_text(a, "group_name");
  });
  return out;
}

void mark_all_groups(area& g) {
  if (g.column("grp_yn") < 0) return;
  table::place_kept kept(g);
  g.clear_filter();
  // Going by record number keeps the walk independent of any order while grp_yn is rewritten;
  // deleted rows are then met too and skipped by hand.
  for (uint32_t r = 1; r <= g.reccount(); ++r) {
    g.go(r);
    if (g.deleted() || frame::column_text(g, "group_code") == "0000") continue;
    if (frame::column_text(g, "grp_yn") != "Y") g.replace("grp_yn", value("Y"));
  }
}

}  // namespace vemo::salesreports::sale
