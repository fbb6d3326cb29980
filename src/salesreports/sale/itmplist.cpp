/*
 * Fills the cursor itemlst with a period's purchases summed by item, item group or supplier.
 * Purchase headers are read up front for the agent of each serial and for the accounts that have
 * purchases; the lines then come item by item through one shared filter and are totalled under the
 * chosen grouping. The rows are gathered in memory, sorted, and only then numbered and written,
 * since the serial numbers follow the final order.
 */
#include "salesreports/sale/itmplist.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "salesreports/sale/itmlist.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_number;
using frame::column_text;
using frame::sale_line;
using table::area;
using table::value;

namespace {

struct sums {
  decimal qty, free, amt;
  // A line's quantity goes wholly to one side, while its amount is added either way.
  void add(const decimal& q, bool is_free, const decimal& a) {
    (is_free ? free : qty) += q;
    amt += a;
  }
};

struct list_row {
  std::string itemnm, unit;
  decimal free, itemqty, itemamt;
};

}  // namespace

table::area& create_itmplist(table::session& s) {
  if (s.find("itemlst")) s.close("itemlst");
  // itemnm holds 50 characters, the length names are cut to before they are written.
  const std::vector<data::column> cols = {
      {"srn", 'N', 5},         {"itemnm", 'C', 50}, {"free", 'N', 8, 3}, {"itemqty", 'N', 12, 3},
      {"itemamt", 'N', 12, 2}, {"unit", 'C', 4},    {"mrp", 'N', 10, 2}};
  area& a = s.create_cursor("itemlst", data::layout(cols));
  a.add_order({"itemnm", "itemnm", ""});
  a.add_order({"itemqty", "itemqty", ""});
  a.set_order("");
  return a;
}

table::area& itmplist_report(table::session& s, const itmplist_request& r,
                             const std::function<void(const std::string&)>& progress) {
  // An open itemlst may be the sale list's, which has a `pack` column this one lacks; it is reused
  // only with `unit` present and `pack` absent, otherwise made afresh.
  area* found = s.find("itemlst");
  area& out = found && found->column("unit") >= 0 && found->column("pack") < 0 ? *found
                                                                               : create_itmplist(s);
  out.clear_filter();
  out.zap();

  // The agent of each purchase by its own serial; the first header kept.
  std::unordered_map<long, std::string> agents;
  std::unordered_map<std::string, int> buyers;  // accounts with a purchase
  {
    area& mst = data::open(s, "purmst");
    table::place_kept kept(mst);
    mst.clear_filter();
    // Record order decides which of two headers with one serial is met first.
    mst.set_order("");
    mst.scan([&](area& x) {
      agents.emplace(static_cast<long>(column_number(x, "im_pno").to_ll()),
                     column_text(x, "im_agcode"));
      // Counts headers of any date, so an account can be in here with no line in the period.
      ++buyers[column_text(x, "im_ccode")];
    });
  }
  const std::string grpcd = base::alltrim(r.grpcd), itemcd = base::alltrim(r.itemcd),
                    ptycd = base::alltrim(r.ptycd), agtcd = base::alltrim(r.agtcd);
  frame::line_source lines(data::open(s, "purdata"));
  // fn(line) for each line of the item taken by the party and agent choices.
  auto each_line = [&](const std::string& code, auto&& fn) {
    lines.of_item(code, r.dt, r.dt1, [&](const sale_line& l) {
      if (!ptycd.empty() && l.ccode != ptycd) return;
      if (!agtcd.empty()) {
        // A line whose serial has no header passes the agent test; only a known, different agent
        // rejects it.
        const auto h = agents.find(l.pno);
        if (h != agents.end() && h->second != agtcd) return;
      }
      fn(l);
    });
  };
  const std::vector<item> wares = items_by_name(s);
  auto item_taken = [&](const item& it) {
    return (grpcd.empty() || it.grpcd == grpcd) && (itemcd.empty() || it.code == itemcd);
  };

  std::vector<list_row> rows;
  switch (r.by) {
    case purchase_grouping::item:
      for (const item& it : wares) {
        if (!item_taken(it)) continue;
        sums t;
        each_line(it.code, [&](const sale_line& l) { t.add(l.qty, l.rate.is_zero(), l.amt); });
        // Bought quantity alone is tested, so an item received only free gets no row here; the
        // group and party lists also count the free quantity.
        if (t.qty.is_zero()) continue;
        rows.push_back({it.desc, it.unit, t.free, t.qty, t.amt});
      }
      break;
    case purchase_grouping::group:
      for (const group& g : groups_by_name(s)) {
        if (!grpcd.empty() && g.code != grpcd) continue;
        sums t;
        for (const item& it : wares) {
          if (it.grpcd != g.code || (!itemcd.empty() && it.code != itemcd)) continue;
          each_line(it.code, [&](const sale_line& l) { t.add(l.qty, l.rate.is_zero(), l.amt); });
        }
        if ((t.qty + t.free).is_zero()) continue;
        rows.push_back({g.name, std::string(), t.free, t.qty, t.amt});
      }
      break;
    case purchase_grouping::party: {
      // Filed by account from each item's run, then listed in account-name order.
      std::unordered_map<std::string, sums> by_party;
      for (const item& it : wares) {
        if (!item_taken(it)) continue;
        each_line(it.code, [&](const sale_line& l) {
          // Free goes by the amount here, by the rate in the other groupings: 5 pieces at rate 2
          // with amount 0 are free here but bought there.
          by_party[l.ccode].add(l.qty, l.amt.is_zero(), l.amt);
        });
      }
      area& act = data::open(s, "actmst");
      table::place_kept kept(act);
      act.clear_filter();
      data::set_order(act, "act_name");
      act.scan([&](area& x) {
        const std::string code = column_text(x, "am_code");
        if (!ptycd.empty() && code != ptycd) return;
        if (!buyers.count(code)) return;
        const std::string name = column_text(x, "am_name");
        // Told before the figures are looked up, so accounts that end up without a row are named
        // too.
        if (progress) progress(name);
        const auto at = by_party.find(code);
        if (at == by_party.end() || (at->second.qty + at->second.free).is_zero()) return;
        rows.push_back({(name + " " + column_text(x, "am_town")).substr(0, 50), std::string(),
                        at->second.free, at->second.qty, at->second.amt});
      });
      if (progress) progress("Completed.....");
      break;
    }
  }
  // Both sorts are stable, so rows of equal quantity stay in the name order they were gathered in.
  if (r.top_first)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const list_row& a, const list_row& b) { return a.itemqty > b.itemqty; });
  else
    std::stable_sort(rows.begin(), rows.end(),
                     [](const list_row& a, const list_row& b) { return a.itemnm < b.itemnm; });
  table::changes c;
  long long srn = 0;
  for (const list_row& w : rows) {
    c = {{"srn", value(decimal(++srn))}, {"itemnm", value(w.itemnm.substr(0, 50))},
         {"free", value(w.free)},        {"itemqty", value(w.itemqty)},
         {"itemamt", value(w.itemamt)},  {"unit", value(w.unit)}};
    out.append(c);
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::sale
