/*
 * Builds a month-by-month table of sales per item or per account, picking one of four reports by
 * the request's kind. Item reports look up the lines of one item after another, while account
 * reports first total all bills or lines by party code and then walk the accounts. Both roads end
 * in the same list of names and month figures, already in print order. The last loop drops the
 * rows without a total, numbers the rest and writes them to the cursor.
 */
#include "salesreports/sale/monthly.h"

#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/level_lists.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_day;
using frame::column_number;
using frame::column_text;
using table::area;
using table::value;

namespace {

// Index 0 stays unused, so a month number serves directly as the index. The year is not kept:
// April of two years in one period falls into the same slot. Rounding happens at every addition,
// so three additions of 0.004 leave 0.00, not 0.01.
struct months {
  decimal m[13];  // by month number
  void add(base::date d, const decimal& v) {
    if (!d.empty()) m[d.month()] = base::round(m[d.month()] + v, 2);
  }
};

}  // namespace

const char* monthly_name(monthly k) {
  switch (k) {
    case monthly::monlisti:
      return "monlisti";
    case monthly::monpamt:
      return "monpamt";
    case monthly::monlist:
      return "monlist";
    case monthly::monpqty:
      return "monpqty";
  }
  // Reached only with a value outside the enumeration.
  return "";
}

table::area& monthly_sale(table::session& s, const monthly_request& r) {
  // An earlier result is closed before the cursor is made again, so a reference returned by a
  // previous call does not outlive the next one.
  if (s.find("tmp")) s.close("tmp");
  // The serial is wider than N(4): a list of more than 9,999 items still numbers them.
  std::vector<data::column> cols = {{"sr", 'N', 6}, {"item", 'C', 35}};
  for (const char* m : stock::lists::month_columns) cols.push_back({m, 'N', 12, 2});
  cols.push_back({"ttmon", 'N', 12, 2});
  area& out = s.create_cursor("tmp", data::layout(cols));
  const frame::headers bills(data::open(s, "billmst"), true);
  // Passes everything when no agent is asked for; a null header passes too, so the pointer is
  // tested before it is read.
  auto agent_ok = [&](const frame::doc_header* h) {
    return r.agtcd.empty() || !h || h->agent == r.agtcd;
  };
  std::vector<std::pair<std::string, months>> rows;

  if (r.kind == monthly::monlisti || r.kind == monthly::monlist) {
    std::unordered_map<std::string, std::string> marks;
    area& g = data::open(s, "grp_mst");
    {
      table::place_kept kept(g);
      g.clear_filter();
      // With a group code listed twice, the mark of the later record stands.
      g.scan([&](area& a) { marks[column_text(a, "group_code")] = column_text(a, "sel"); });
    }
    frame::line_source lines(data::open(s, "billdata"));
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    data::set_order(it, "item_desc");
    it.scan([&](area& a) {
      const std::string grp = column_text(a, "item_grpcd");
      if (r.kind == monthly::monlisti && !r.grpcd.empty() && grp != r.grpcd) return;
      if (r.kind == monthly::monlist && r.marked) {
        auto m = marks.find(grp);
        if (m != marks.end() && m->second != "Y") return;
      }
      months mo;
      lines.of_item(column_text(a, "item_code"), r.dt, r.dt1, [&](const frame::sale_line& l) {
        if (!agent_ok(bills.of(l))) return;
        mo.add(l.date, r.kind == monthly::monlisti ? l.amt : l.qty);
      });
      // Items without sales are added as well; the total test at the end removes them.
      rows.push_back({column_text(a, "item_desc"), mo});
    });
  } else {
    // Each account's figures from one pass over the headers or the lines.
    std::unordered_map<std::string, months> of_party;
    // Bill net amounts come straight from the headers, quantities from the lines; both fill the
    // same map, so the account walk below serves either report.
    if (r.kind == monthly::monpamt) {
      area& bm = data::open(s, "billmst");
      table::place_kept kept(bm);
      bm.clear_filter();
      bm.scan([&](area& a) {
        const base::date d = column_day(a, "im_date");
        // Both end dates belong to the period, and a record without a date is skipped.
        if (d.empty() || d < r.dt || r.dt1 < d ||
            stock::lists::cancel_marked(column_text(a, "im_cancel")))
          return;
        if (!r.agtcd.empty() && column_text(a, "im_agcode") != r.agtcd) return;
        of_party[column_text(a, "im_ccode")].add(d, column_number(a, "im_net_amt"));
      });
    } else {
      std::unordered_map<std::string, std::string> group_of;
      area& it = data::open(s, "items");
      {
        table::place_kept kept(it);
        it.clear_filter();
        it.scan(
            [&](area& a) { group_of[column_text(a, "item_code")] = column_text(a, "item_grpcd"); });
      }
      area& bd = data::open(s, "billdata");
      table::place_kept kept(bd);
      bd.clear_filter();
      bd.scan([&](area& a) {
        const base::date d = column_day(a, "id_date");
        if (d.empty() || d < r.dt || r.dt1 < d ||
            stock::lists::cancel_marked(column_text(a, "id_cancel")))
          return;
        if (!r.grpcd.empty()) {
          auto g = group_of.find(column_text(a, "id_icode"));
          // With a group asked for, a line whose item is unknown is dropped; without one it would
          // count.
          if (g == group_of.end() || g->second != r.grpcd) return;
        }
        // Carries just the kind, series and number, which is what finding the header of this line
        // takes.
        frame::sale_line l;
        l.vr = column_text(a, "id_vr");
        l.sr = column_text(a, "id_sr");
        l.num = static_cast<long>(column_number(a, "id_num").to_ll());
        if (!agent_ok(bills.of(l))) return;
        of_party[column_text(a, "id_ccode")].add(d, column_number(a, "id_qty"));
      });
    }
    area& act = data::open(s, "actmst");
    table::place_kept kept(act);
    act.clear_filter();
    data::set_order(act, "act_name");
    act.scan([&](area& a) {
      if (r.sub_group && column_text(a, "am_grp") != base::alltrim(r.grpnm)) return;
      // Beat 0 means no restriction unless by_beat is set, in which case it selects the accounts
      // whose beat is 0.
      if ((r.by_beat || r.beat != 0) &&
          column_number(a, "am_beat") != decimal(static_cast<long long>(r.beat)))
        return;
      // Accounts drive the output, so figures under a party code that actmst lacks do not appear.
      // An account without figures gets zeros and falls out below.
      auto at = of_party.find(column_text(a, "am_code"));
      rows.push_back({column_text(a, "am_name") + " " + column_text(a, "am_town"),
                      at == of_party.end() ? months{} : at->second});
    });
  }

  long long sr = 0;
  for (auto& [name, mo] : rows) {
    decimal total;
    for (int m = 1; m <= 12; ++m) total += mo.m[m];
    // The test is on the sum, so 100.00 in May and -100.00 in June also remove the row. Skipping
    // before the serial is raised keeps the numbering free of gaps.
    if (total.is_zero()) continue;
    table::changes row = {{"sr", value(decimal(++sr))}, {"item", value(name.substr(0, 35))}};
    // Turns the column position into a calendar month, starting the year in April: i = 0 gives 4,
    // i = 8 gives 12 and i = 9 wraps to 1, January.
    for (int i = 0; i < 12; ++i)
      row.push_back({stock::lists::month_columns[i], value(mo.m[(i + 3) % 12 + 1])});
    row.push_back({"ttmon", value(total)});
    out.append(row);
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::sale
