/*
 * Builds a loading sheet for one route and one day as a grid of bag counts in tmppick. Arranged by
 * bill, the columns are bills and the rows items; otherwise the columns are items and the rows
 * parties. The live headers are read first, as they decide which bills belong to the route.
 * Columns are then assigned up to pick_columns, the bags are added into the grid, and the rows are
 * sorted by name, numbered and written. What finds no column is counted in left_out.
 */
#include "salesreports/analysis/pickup.h"

#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/lines.h"
#include "salesreports/frame/rows.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using table::area;
using table::value;

namespace {

using bill_key =
    std::tuple<std::string, std::string, std::string, long>;  // party, kind, series, number
using doc_key = std::tuple<std::string, std::string, long>;   // kind, series, number

// Only trailing blanks are removed, so codes that differ in leading blanks stay different.
std::string code_of(area& a, const char* field) { return a.text(field, table::trimmed::right); }

// Both ends belong to the period, and an empty date is never within it.
bool within(base::date d, base::date from, base::date to) {
  return !d.empty() && !(d < from) && !(to < d);
}

// Every row of `name` by the code in `field`, the first row of a code kept.
template <class Fn>
void each_first(table::session& s, const char* name, const char* field, Fn&& fn) {
  area& t = data::open(s, name);
  table::place_kept kept(t, true);
  t.clear_filter();
  // Without an active tag the scan follows the stored order, and that settles which row of a
  // duplicate code is the first.
  t.set_order("");
  std::set<std::string> seen;
  t.scan([&](area& a) {
    if (seen.insert(code_of(a, field)).second) fn(a);
  });
}

// A row of the grid: an item or a party, depending on the arrangement. bag[k] becomes the column
// numbered k + 1.
struct row {
  std::string icode, iname;
  std::array<decimal, pick_columns> bag;
};

struct line {
  std::string ccode;
  decimal bags;
};

}  // namespace

// Equal dates make 1 day and pass; the next day as end makes 2 and is refused. An empty date on
// either side is not refused.
bool pick_days_too_many(base::date from, base::date to) {
  return !from.empty() && !to.empty() && to - from + 1 > 1;
}

pickup_result route_pickup(table::session& s, base::date dt, base::date dt1,
                           const std::string& agent, pick_arrangement how) {
  pickup_result res;
  // Headings of columns that stay unused, or whose name is not found, remain blank.
  res.ad.fill(std::string(35, ' '));
  // Returns before an open tmppick is closed or res.cursor is set.
  if (pick_days_too_many(dt, dt1)) return res;
  if (s.find("tmppick")) s.close("tmppick");
  std::vector<data::column> cols = {{"srn", 'N', 5}, {"icode", 'C', 4}, {"iname", 'C', 50}};
  for (size_t k = 1; k <= pick_columns; ++k) cols.push_back({"bag" + std::to_string(k), 'N', 5});
  cols.push_back({"netbag", 'N', 5});
  area& out = s.create_cursor("tmppick", data::layout(cols));
  res.cursor = &out;
  const std::string route = base::alltrim(agent);
  frame::row_set<row> rows;

  // The live bill headers of the route and, for each live line of the day, its
  // bags: the goods of a cancelled bill are not loaded.
  std::map<doc_key, std::string> agent_of;  // first header of a key
  std::set<bill_key> bills;
  {
    area& bm = data::open(s, "billmst");
    table::place_kept kept(bm, true);
    bm.clear_filter();
    bm.set_order("");
    bm.scan([&](area& a) {
      const frame::doc_header h = frame::read_header(a);
      if (frame::cancelled(h)) return;
      // Headers of all routes and dates are noted here, because the arrangement by item tests the
      // route later. The set bills takes only those of this route and day.
      agent_of.try_emplace({h.vr, h.sr, h.num}, h.agent);
      if (h.agent == route && within(h.date, dt, dt1)) bills.insert({h.ccode, h.vr, h.sr, h.num});
    });
  }
  frame::line_source lines_of_bills(
      data::open(s, "billdata"), frame::line_order::by_document,
      {"id_vr", "id_sr", "id_num", "id_date", "id_ccode", "id_icode", "id_bags"});

  if (how == pick_arrangement::by_bill) {
    std::map<bill_key, size_t> column;
    // The set is sorted by party, kind, series and number, so a party's bills get neighbouring
    // columns, and the bills left out are the last in that order.
    for (const bill_key& b : bills) {
      if (column.size() == pick_columns) {
        ++res.left_out;
        continue;
      }
      column.emplace(b, column.size());
    }
    std::unordered_map<std::string, std::string> party_name, item_name;
    each_first(s, "actmst", "am_code",
               [&](area& a) { party_name[code_of(a, "am_code")] = a.text("am_name"); });
    each_first(s, "items", "item_code",
               [&](area& a) { item_name[code_of(a, "item_code")] = a.text("item_desc"); });
    for (const auto& [b, k] : column) {
      auto p = party_name.find(std::get<0>(b));
      if (p != party_name.end()) res.ad[k] = base::alltrim(p->second).substr(0, 25);
    }
    // The lines of each column's bill, in stored order, taken column by column.
    std::vector<std::vector<std::pair<std::string, decimal>>> lines(column.size());
    lines_of_bills.in_period({}, {}, [&](const frame::sale_line& l) {
      // The party is part of the key, so a line whose party code differs from its header's is not
      // counted.
      auto c = column.find({l.ccode, l.vr, l.sr, l.num});
      if (c != column.end()) lines[c->second].emplace_back(l.icode, l.bags);
    });
    for (size_t k = 0; k < lines.size(); ++k)
      for (const auto& [icode, bags] : lines[k]) {
        auto it = item_name.find(icode);
        // An item without a master row is dropped. The test must come first, because making a new
        // row reads the name through this iterator.
        if (it == item_name.end() && !rows.has(icode)) continue;
        row& r = rows.at(icode, [&] { return row{icode, it->second, {}}; });
        r.bag[k] += bags;
      }
  } else {
    // Each item, bill pair of the day with the lines of that item on that bill.
    std::map<std::tuple<std::string, std::string, std::string, long>, std::vector<line>> pairs;
    // One line dated within the day is enough to bring in the pair; all its lines are then added,
    // whatever their own dates.
    std::set<std::tuple<std::string, std::string, std::string, long>> dated;
    lines_of_bills.in_period({}, {}, [&](const frame::sale_line& l) {
      const std::tuple k{l.icode, l.vr, l.sr, l.num};
      pairs[k].push_back({l.ccode, l.bags});
      if (within(l.date, dt, dt1)) dated.insert(k);
    });
    struct ware {
      std::string shortname, name;
    };
    std::unordered_map<std::string, ware> wares;
    each_first(s, "items", "item_code", [&](area& a) {
      wares[code_of(a, "item_code")] = {base::alltrim(a.text("item_short")),
                                        base::alltrim(a.text("item_desc"))};
    });
    std::unordered_map<std::string, std::string> party_name;
    each_first(s, "actmst", "am_code",
               [&](area& a) { party_name[code_of(a, "am_code")] = a.text("am_name"); });
    std::map<std::string, size_t> column;
    std::set<std::string> beyond;
    // The pairs are sorted by item code first, so items take their columns in code order.
    for (const auto& k : dated) {
      auto h = agent_of.find({std::get<1>(k), std::get<2>(k), std::get<3>(k)});
      // A pair without a live header is passed over here, which is how the lines of cancelled
      // bills drop out.
      if (h == agent_of.end() || h->second != route) continue;
      const std::string& icode = std::get<0>(k);
      auto c = column.find(icode);
      if (c == column.end()) {
        if (column.size() == pick_columns || !beyond.empty()) {  // the building stops here
          // A set, so an item found on several bills counts once in left_out.
          beyond.insert(icode);
          continue;
        }
        c = column.emplace(icode, column.size()).first;
        auto w = wares.find(icode);
        // The short name is the heading; without one the first 15 characters of the full name are
        // used.
        if (w != wares.end())
          res.ad[c->second] =
              w->second.shortname.empty() ? w->second.name.substr(0, 15) : w->second.shortname;
      }
      for (const line& l : pairs[k]) {
        auto p = party_name.find(l.ccode);
        // A party missing from actmst gets no row, and its bags are not counted.
        if (p == party_name.end() && !rows.has(l.ccode)) continue;
        row& r = rows.at(l.ccode, [&] { return row{l.ccode, p->second, {}}; });
        r.bag[c->second] += l.bags;
      }
    }
    res.left_out = static_cast<long>(beyond.size());
  }

  // Sorts by the name as the cursor holds it: cut to 50 characters, without trailing blanks.
  auto name50 = [](const std::string& n) {
    return base::rtrim(n.substr(0, std::min<size_t>(n.size(), 50)));
  };
  rows.order([&](const row& x, const row& y) { return name50(x.iname) < name50(y.iname); });
  long long srn = 0;
  for (const row& x : rows.rows()) {
    decimal tot;
    for (const decimal& v : x.bag) tot += v;
    // A row whose bags add up to 0 is skipped before srn is raised, so the numbering has no gaps.
    if (tot.is_zero()) continue;
    table::changes c = {
        {"srn", value(decimal(++srn))}, {"icode", value(x.icode)}, {"iname", value(x.iname)}};
    for (size_t k = 0; k < pick_columns; ++k)
      c.push_back({"bag" + std::to_string(k + 1), value(x.bag[k])});
    c.push_back({"netbag", value(tot)});
    out.append(c);
  }
  out.go_top();
  return res;
}

// Gives an empty text when nothing was left out; 3 bills give "3 Bill(s) after the 40th left out
// of this report".
std::string pick_left_out_message(const pickup_result& r, pick_arrangement how) {
  if (r.left_out <= 0) return {};
  return std::to_string(r.left_out) + (how == pick_arrangement::by_bill ? " Bill(s)" : " Item(s)") +
         " after the 40th left out of this report";
}

}  // namespace vemo::salesreports::analysis
