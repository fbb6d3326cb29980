/*
 * Fills two cursors about parties: one lists each chosen party's bills, the other spreads
 * quantities by party and item over twelve month columns. The bill list walks the accounts and
 * fetches the bills of each along the party order of the bill table, clearing selection marks as
 * it goes. The month table works the other way round: it loads parties, groups and items into
 * maps, then reads the bill lines once and looks each one up. Both collect and sort their rows in
 * memory before appending them.
 */
#include "salesreports/analysis/ptysale.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/rows.h"
#include "salesreports/sale/party_bills.h"
#include "stock/lists/level_lists.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using table::area;
using table::value;

namespace {

// Both ends are included and an empty date is never within. The month table relies on that, as it
// uses the month of an accepted date as an array index.
bool within(base::date d, base::date from, base::date to) {
  return !d.empty() && !(d < from) && !(to < d);
}
std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }

}  // namespace

area& party_bills(table::session& s, const ptysale_request& r) {
  if (s.find("tmpty")) s.close("tmpty");
  area& out = s.create_cursor("tmpty", data::layout({{"srn", 'N', 5},
                                                     {"vr", 'C', 2},
                                                     {"num", 'N', 5},
                                                     {"bdate", 'D'},
                                                     {"pcode", 'C', 4},
                                                     {"pname", 'C', 60},
                                                     {"ptown", 'C', 35},
                                                     {"pgstin", 'C', 15},
                                                     {"saleamt", 'N', 13, 2}}));
  struct row {
    long srn = 0;
    std::string vr, pcode, pname, ptown, pgstin;
    long num = 0;
    base::date date;
    decimal amt;
  };
  std::vector<row> rows;
  area& bm = data::open(s, "billmst");
  table::place_kept kept_bills(bm, true);
  bm.clear_filter();
  // This order keeps a party's bills together, and it has to be set before the account scan starts
  // asking for them one party at a time.
  data::set_order(bm, "imcdedt");
  area& act = data::open(s, "actmst");
  table::place_kept kept(act, true);
  act.clear_filter();
  data::set_order(act, "act_name");
  const bool has_select = act.column("select") >= 0;
  act.scan([&](area& a) {
    // opt1 2 restricts the run to marked accounts; with any other value the marks are not looked
    // at.
    if (r.opt1 == 2 && a.text("select") != "Y") return;
    const std::string type = a.text("am_type");
    // Accounts of any other type are passed over, even when marked, and keep their mark.
    if (type != "1004" && type != "0602") return;
    const std::string code = a.text("am_code", table::trimmed::right);
    std::vector<row> mine;
    sale::each_bill_of(bm, code, [&](area& b) {
      if (!within(b.day("im_date"), r.dt1, r.dt2) ||
          stock::lists::cancel_marked(b.text("im_cancel")))
        return;
      // Kind and series are joined into one text, so S and A give "SA". opt2 2 lists the net
      // amount, any other value the gross amount.
      mine.push_back({0, base::alltrim(b.text("im_vr") + b.text("im_sr")), code, a.text("am_name"),
                      a.text("am_town"), a.text("am_gstin"), static_cast<long>(b.number("im_num").to_ll()),
                      b.day("im_date"), b.number(r.opt2 == 2 ? "im_net_amt" : "im_grs_amt")});
    });
    // The serial follows the headers' kind-and-number order.
    std::stable_sort(mine.begin(), mine.end(), [](const row& x, const row& y) {
      // Only the first character of `vr` is compared, so the series has no say: "SB" 3 comes
      // before "SA" 5.
      return x.vr.substr(0, 1) != y.vr.substr(0, 1) ? x.vr.substr(0, 1) < y.vr.substr(0, 1) : x.num < y.num;
    });
    // Starts again at 1 for each party.
    long srn = 0;
    for (row& x : mine) {
      x.srn = ++srn;
      rows.push_back(std::move(x));
    }
    // Done once the account's bills are collected, also for an account that had none in the
    // period.
    if (has_select) a.replace("select", value(""));
  });
  // The listing goes by name and number while the serials stay as given: bills S 5 and T 3 have
  // serials 1 and 2, yet T 3 is listed first. Names are cut to the column's 60 characters, so
  // parties alike up to there are mixed by number.
  std::stable_sort(rows.begin(), rows.end(), [](const row& x, const row& y) {
    const std::string px = cut(x.pname, 60), py = cut(y.pname, 60);
    return px != py ? px < py : x.num < y.num;
  });
  for (const row& x : rows)
    out.append({{"srn", value(decimal(static_cast<long long>(x.srn)))},
                {"vr", value(x.vr)},
                {"num", value(decimal(static_cast<long long>(x.num)))},
                {"bdate", value(x.date)},
                {"pcode", value(x.pcode)},
                {"pname", value(x.pname)},
                {"ptown", value(x.ptown)},
                {"pgstin", value(x.pgstin)},
                {"saleamt", value(x.amt)}});
  out.go_top();
  return out;
}

area& party_item_months(table::session& s, const ptyqty_request& r) {
  if (s.find("tmp")) s.close("tmp");
  std::vector<data::column> cols = {{"sr", 'N', 5},   {"icode", 'C', 4}, {"item", 'C', 60},
                                    {"pcode", 'C', 4}, {"pname", 'C', 60}};
  // The month columns take their names and order from the shared list, the same one the rows are
  // written by below.
  for (const char* m : stock::lists::month_columns) cols.push_back({m, 'N', 12, 2});
  cols.push_back({"ttmon", 'N', 12, 2});
  area& out = s.create_cursor("tmp", data::layout(cols));

  struct party {
    std::string text, mark;
  };
  std::unordered_map<std::string, party> parties;
  {
    area& act = data::open(s, "actmst");
    table::place_kept kept(act);
    act.clear_filter();
    act.scan([&](area& a) {
      parties.try_emplace(a.text("am_code", table::trimmed::right),
                          party{a.text("am_name") + "  " + a.text("am_town"), a.text("select")});
    });
  }
  std::unordered_map<std::string, std::string> group_mark;
  // The group table is opened only when groups are selected, so an unrestricted run does not need
  // it.
  if (r.marked_groups) {
    area& g = data::open(s, "grp_mst");
    table::place_kept kept(g);
    g.clear_filter();
    g.scan([&](area& a) { group_mark.try_emplace(a.text("group_code"), a.text("grp_yn")); });
  }
  struct item {
    std::string desc, group;
  };
  std::unordered_map<std::string, item> items;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.scan([&](area& a) {
      items.try_emplace(a.text("item_code", table::trimmed::right), item{a.text("item_desc"), a.text("item_grpcd")});
    });
  }
  struct row {
    std::string icode, item, pcode, pname;
    // Indexed by calendar month, 1 for January to 12 for December; element 0 stays unused.
    decimal m[13];
  };
  frame::row_set<row> rows;
  area& bd = data::open(s, "billdata");
  {
    table::place_kept kept(bd, true);
    bd.clear_filter();
    data::set_order(bd, "idccic");
    bd.scan([&](area& a) {
      const base::date d = a.day("id_date");
      if (!within(d, r.dt, r.dt1) || stock::lists::cancel_marked(a.text("id_cancel"))) return;
      const std::string pcode = a.text("id_ccode", table::trimmed::right);
      const std::string icode = a.text("id_icode", table::trimmed::right);
      auto p = parties.find(pcode);
      // A line whose party is not in the master is dropped in a selective run, but otherwise kept
      // with a blank name.
      if (r.marked_parties && (p == parties.end() || p->second.mark != "Y")) return;
      auto it = items.find(icode);
      if (r.marked_groups) {
        // Without its item row the line's group is unknown, so it cannot count as marked.
        if (it == items.end()) return;
        auto g = group_mark.find(it->second.group);
        if (g == group_mark.end() || g->second != "Y") return;
      }
      row& x = rows.at(icode + "|" + pcode, [&] {
        return row{icode, it == items.end() ? std::string() : it->second.desc, pcode,
                   p == parties.end() ? std::string() : p->second.text, {}};
      });
      // The year plays no part: in a period longer than twelve months, the same month of two years
      // adds up in one column.
      x.m[d.month()] = base::round(x.m[d.month()] + a.number("id_qty"), 2);
    });
  }
  // The party name is padded to 60 so that the item text starts at a fixed place. Unpadded, party
  // "AB" with item "Z" would read "ABZ" and fall after "ABC" with item "A".
  rows.order([](const row& x, const row& y) {
    const std::string kx = base::padr(cut(x.pname, 60), 60) + cut(x.item, 60);
    const std::string ky = base::padr(cut(y.pname, 60), 60) + cut(y.item, 60);
    return kx < ky;
  });
  long long sr = 0;
  for (const row& x : rows.rows()) {
    decimal tot;
    for (int m = 1; m <= 12; ++m) tot += x.m[m];
    // Rows are dropped on the year's total, so 5 in April and -5 in May leave no row. The serial
    // is raised only after this test and has no gaps.
    if (tot.is_zero()) continue;
    table::changes c = {{"sr", value(decimal(++sr))}, {"icode", value(x.icode)}, {"item", value(x.item)},
                        {"pcode", value(x.pcode)},   {"pname", value(x.pname)}};
    // Turns calendar months into a year that starts in April: i 0 gives month 4, i 8 gives 12, i 9
    // wraps to 1 and i 11 gives 3.
    for (int i = 0; i < 12; ++i) c.push_back({stock::lists::month_columns[i], value(x.m[(i + 3) % 12 + 1])});
    c.push_back({"ttmon", value(tot)});
    out.append(c);
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
