/*
 * Adds up one period's sales per item group and merges the totals into the caller's row set. The
 * items are first filed by group code in memory, so that the walk over the groups can fetch the
 * bill lines of a group's items directly. Rows are only added to, so several passes can share one
 * set. The selection marks are cleared last, after the walk that reads them.
 */
#include "salesreports/sale/grpsale.h"

#include <unordered_map>
#include <vector>

#include "data/open.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_text;
using table::area;
using table::value;

void grpsale_pass(table::session& s, const grpsale_request& r, top_rows& rows) {
  struct item {
    std::string code, disyn;
  };
  std::unordered_map<std::string, std::vector<item>> of_group;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it, true);
    it.clear_filter();
    data::set_order(it, "item_desc");
    it.scan([&](area& a) {
      of_group[column_text(a, "item_grpcd")].push_back(
          {column_text(a, "item_code"), column_text(a, "item_disyn")});
    });
  }
  frame::line_source lines(data::open(s, "billdata"));
  const frame::headers bills(data::open(s, "billmst"), true);

  area& g = data::open(s, "grp_mst");
  table::place_kept kept(g, true);
  g.clear_filter();
  data::set_order(g, "group_name");
  const bool marks = g.column("grp_yn") >= 0;
  std::vector<uint32_t> read;
  g.scan([&](area& a) {
    if (r.marked && column_text(a, "grp_yn") != "Y") return;
    const std::string code = column_text(a, "group_code");
    decimal amount, sold, free;
    for (const item& it : of_group[code]) {
      const bool takes = it.disyn != "N";
      lines.of_item(it.code, r.dt, r.dt1, [&](const frame::sale_line& l) {
        const decimal v = frame::v1_bill_discounts(l, bills.of(l), takes);
        const frame::quantities q = frame::v5_quantities(l, v.is_zero());
        amount += v;
        sold += q.sold;
        free += q.free;
      });
    }
    // A zero amount drops the whole group, quantities included: a group with 5 pieces free and
    // nothing of value leaves no row.
    if (!amount.is_zero()) {
      top_row& w = rows.at(code, [&] { return top_row{code}; });
      w.it_name = column_text(a, "group_name");
      w.it_qty += sold;
      w.it_amount += amount;
      w.free += free;
    }
    // Noted for groups without a row too; groups passed over by the marked test do not get here
    // and keep their field as it is.
    read.push_back(a.recno());
  });
  if (!marks) return;
  for (uint32_t rec : read) {
    g.go(rec);
    if (!column_text(g, "grp_yn").empty()) g.replace("grp_yn", value(""));
  }
}

}  // namespace vemo::salesreports::sale
