/*
 * Fills two cursors from the bill table: a salesman's bills one by one, and each party's sales
 * spread over the days of a period. Both read the accounts into a map by code, gather rows in
 * memory during one pass over the bills, then sort, number and append them, so the serial numbers
 * follow the printed order. An existing cursor of the same name is closed first, which ends any
 * use of the earlier result.
 */
#include "salesreports/sale/beatday.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/rows.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using table::area;
using table::value;

namespace {

struct party {
  std::string name, place, grp;
  long tour = 0;
};

// Every account by code, from one pass: its name, "add1 town" and beat.
std::unordered_map<std::string, party> parties(table::session& s) {
  std::unordered_map<std::string, party> out;
  area& act = data::open(s, "actmst");
  table::place_kept kept(act);
  act.clear_filter();
  act.scan([&](area& a) {
    // Trimmed on the right just as im_ccode is in both reports; the two must agree or the lookups
    // miss.
    const std::string code = a.text("am_code", table::trimmed::right);
    if (out.count(code)) return;  // the first account of a code, as a seek finds it
    out[code] = {a.text("am_name"), a.text("am_add1") + " " + a.text("am_town"), a.text("am_grp"),
                 static_cast<long>(a.number("am_tour").to_ll())};
  });
  return out;
}

bool within(base::date d, base::date from, base::date to) {
  // Both ends are included, and an undated bill belongs to no period.
  return !d.empty() && !(d < from) && !(to < d);
}

}  // namespace

std::vector<std::string> salesmen(table::session& s) {
  std::vector<std::string> out;
  area& g = data::open(s, "gp_mast");
  table::place_kept kept(g, true);
  g.clear_filter();
  g.set_order("");
  g.scan([&](area& a) { out.push_back(a.text("gp_name")); });
  return out;
}

area& beat_sale(table::session& s, const beat_request& r) {
  if (s.find("tmpexp")) s.close("tmpexp");
  area& out = s.create_cursor(
      "tmpexp", data::layout({{"sn", 'N', 4},
                              {"vr", 'C', 1},
                              {"bno", 'N', 5},
                              {"bdt", 'D'},
                              {"pcode", 'C', 4},
                              {"pname", 'C', 45},
                              {"ptown", 'C', 50},
                              {"bamt", 'N', 12, 2},
                              {"tour", 'N', 3},
                              {"cr_cs", 'C', 10},
                              {"salesman", 'C', 40}}));
  // The rows keep pointers into this map, so it must outlive them and stay unchanged.
  const auto of_code = parties(s);
  const std::string salesman = base::alltrim(r.salesman);
  struct row {
    std::string vr, pcode;
    long num = 0;
    base::date date;
    const party* p;
    decimal amt;
    std::string bc;
  };
  frame::row_set<row> rows;
  area& bm = data::open(s, "billmst");
  {
    table::place_kept kept(bm, true);
    bm.clear_filter();
    data::set_order(bm, "imvrnum");
    long made = 0;
    bm.scan([&](area& a) {
      const base::date d = a.day("im_date");
      if (!within(d, r.dt, r.dt1) || stock::lists::cancel_marked(a.text("im_cancel"))) return;
      const std::string code = a.text("im_ccode", table::trimmed::right);
      auto p = of_code.find(code);
      // A bill whose account is missing is left out here, since its salesman cannot be known;
      // day_sale keeps such a bill under a blank name.
      if (p == of_code.end() || p->second.grp != salesman) return;
      // A tday of 0 takes every tour.
      if (r.tday != 0 && p->second.tour != r.tday) return;
      const std::string bc = a.text("im_bc");
      if (r.type == bill_type::credit && bc != "B") return;
      if (r.type == bill_type::cash && bc != "C") return;
      const decimal amt = a.number("im_net_amt");
      if (amt.is_zero()) return;
      // The running count serves as a key that never repeats, so each bill gets its own row and
      // nothing is merged.
      rows.at(std::to_string(++made), [&] {
        return row{a.text("im_vr"), code, static_cast<long>(a.number("im_num").to_ll()), d, &p->second, amt, bc};
      });
    });
  }
  rows.order([](const row& x, const row& y) {
    if (!(x.date == y.date)) return x.date < y.date;
    if (x.vr != y.vr) return x.vr < y.vr;
    return x.num < y.num;
  });
  long long sn = 0;
  for (const row& x : rows.rows())
    out.append({{"sn", value(decimal(++sn))},
                {"vr", value(x.vr)},
                {"bno", value(decimal(static_cast<long long>(x.num)))},
                {"bdt", value(x.date)},
                {"pcode", value(x.pcode)},
                {"pname", value(x.p->name)},
                {"ptown", value(x.p->place)},
                {"bamt", value(x.amt)},
                {"tour", value(decimal(static_cast<long long>(x.p->tour)))},
                {"cr_cs", value(x.bc == "B" ? "CREDIT" : "CASH")},
                {"salesman", value(salesman)}});
  out.go_top();
  return out;
}

bool day_gap_too_long(base::date from, base::date to) {
  // Counts both end days: the 1st to the 31st is 31 and passes, one day more does not. A reversed
  // or half-empty period also passes here and is left to the caller.
  return !from.empty() && !to.empty() && to - from + 1 > 31;
}

day_result day_sale(table::session& s, base::date dt, base::date dt1) {
  day_result res;
  res.ad.fill(std::string(12, ' '));
  // Leaves before tmpcomm is touched, so an earlier cursor stays open and res.cursor is not set.
  if (day_gap_too_long(dt, dt1)) return res;
  if (s.find("tmpcomm")) s.close("tmpcomm");
  std::vector<data::column> cols = {{"srn", 'N', 5}, {"pcode", 'C', 4}, {"pname", 'C', 40}, {"town", 'C', 50}};
  for (int k = 1; k <= 31; ++k) cols.push_back({"day" + std::to_string(k), 'N', 10, 2});
  cols.push_back({"daytot", 'N', 12, 2});
  area& out = s.create_cursor("tmpcomm", data::layout(cols));
  res.cursor = &out;
  // A reversed period gives zero or less, and an empty box gives zero; both end with an empty
  // cursor and blank day headings.
  const long days = dt.empty() || dt1.empty() ? 0 : dt1 - dt + 1;
  for (long k = 1; k <= days; ++k) res.ad[static_cast<size_t>(k - 1)] = (dt + (k - 1)).dmy();
  if (days <= 0) {  // a reversed period or an empty box: no day to report
    out.go_top();
    return res;
  }

  struct row {
    std::string name, place;
    std::array<decimal, 31> day;
  };
  frame::row_set<row> rows;
  std::unordered_map<std::string, party> of_code;
  bool looked_up = false;
  area& bm = data::open(s, "billmst");
  {
    table::place_kept kept(bm, true);
    bm.clear_filter();
    bm.set_order("");
    bm.scan([&](area& a) {
      const base::date d = a.day("im_date");
      if (!within(d, dt, dt1)) return;
      // The accounts are read at the first bill inside the period, so a period without bills never
      // scans them.
      if (!looked_up) {
        of_code = parties(s);
        looked_up = true;
      }
      const std::string code = a.text("im_ccode", table::trimmed::right);
      // The row is made before the cancel test, so even a cancelled bill fixes the party's place
      // among equal names. A party with nothing else totals zero and is dropped below.
      row& x = rows.at(code, [&] {
        auto p = of_code.find(code);
        return p == of_code.end() ? row{} : row{p->second.name, p->second.place, {}};
      });
      if (stock::lists::cancel_marked(a.text("im_cancel"))) return;
      // The index is the distance from the first day, 0 for dt itself. The period test above and
      // the 31-day limit keep it within 0 to 30.
      decimal& at = x.day[static_cast<size_t>(d - dt)];
      at = base::round(at + a.number("im_net_amt"), 2);
    });
  }
  // Sorting looks at the 40 characters that pname can hold, so names that differ only beyond them
  // count as equal and keep the order made.
  auto name40 = [](const std::string& n) { return n.substr(0, std::min<size_t>(n.size(), 40)); };
  rows.order([&](const row& x, const row& y) { return name40(x.name) < name40(y.name); });
  long long srn = 0;
  for (const row& x : rows.rows()) {
    decimal tot;
    for (const decimal& v : x.day) tot += v;
    // Skipped before srn is raised, so the numbers have no gaps. Amounts that cancel out, such as
    // 500 and -500, drop the party as well.
    if (tot.is_zero()) continue;
    table::changes c = {{"srn", value(decimal(++srn))},
                        {"pcode", value("")},
                        {"pname", value(x.name)},
                        {"town", value(x.place)}};
    for (int k = 0; k < 31; ++k) c.push_back({"day" + std::to_string(k + 1), value(x.day[static_cast<size_t>(k)])});
    c.push_back({"daytot", value(tot)});
    out.append(c);
  }
  out.go_top();
  return res;
}

}  // namespace vemo::salesreports::sale
