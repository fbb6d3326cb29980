/*
 * Turns a period's sale order lines into a ranked list by item, item group or party. One shared
 * routine picks an item's lines, values them and splits sold from free quantity; the three
 * groupings differ only in how they add up its results. Rows are collected in memory, sorted, and
 * only then numbered and written to itemlst. Pack counts need care, because each item has its own
 * packing and they cannot be taken from a mixed total.
 */
#include "salesreports/analysis/ordrep.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "salesreports/sale/itmlist.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::column_text;
using frame::sale_line;
using table::area;
using table::value;

namespace {

// The result is rounded to a whole number: 5 percent of 1234 is 61.7 and gives 62.
decimal percent_in_rupees(const decimal& x, const decimal& rate) {
  return base::round((x * rate).div(decimal(100), 10), 0);
}

// Totals of one line, item or row. add leaves cases out on purpose of the callers' own count:
// packs depend on the item's packing and are added separately.
struct sums {
  decimal qty, free, amt;
  long long cases = 0;
  void add(const sums& o) {
    qty += o.qty;
    free += o.free;
    amt += o.amt;
  }
  // The amount plays no part: a row without any sold or free quantity is dropped even if it has a
  // value.
  bool empty() const { return (qty + free).is_zero(); }
};

// Free pieces count too, and the result is rounded to the nearest pack, not down: 20 sold and 11
// free in packs of 12 make 2.58, so 3. An item without packing gives 0, which also avoids a
// division by zero.
long long packs_of(const sums& t, const decimal& pack) {
  if (pack.is_zero()) return 0;
  return base::round((t.qty + t.free).div(pack, 10), 0).to_ll();
}

struct list_row {
  std::string itemnm, unit;
  sums t;
  decimal pack, mrp;
};

area& create_list(table::session& s) {
  if (s.find("itemlst")) s.close("itemlst");
  area& a = s.create_cursor("itemlst", data::layout({{"srn", 'N', 5},
                                                     {"itemnm", 'C', 50},
                                                     {"itemqty", 'N', 12, 3},
                                                     {"itemamt", 'N', 12, 2},
                                                     {"unit", 'C', 4},
                                                     {"free", 'N', 10, 3},
                                                     {"pack", 'N', 10, 2},
                                                     {"case", 'N', 12},
                                                     {"mrp", 'N', 10, 2},
                                                     {"avgrt", 'N', 10, 2}}));
  a.add_order({"itemnm", "itemnm", ""});
  a.add_order({"itemqty", "itemqty", ""});
  // No tag is active at the end, so the rows show in the order they are added, which is the order
  // of srn.
  a.set_order("");
  return a;
}

}  // namespace

area& order_report(table::session& s, const ordrep_request& r,
                   const std::function<void(const std::string&)>& progress) {
  area& out = create_list(s);
  const bool mul_tax = data::setting(s, "printset", "mul_tax") == "Y";
  const std::string grpcd = base::alltrim(r.grpcd), ptycd = base::alltrim(r.ptycd),
                    agtcd = base::alltrim(r.agtcd);
  area& mst = data::open(s, "somst");
  mst.clear_filter();
  const frame::headers heads(mst, true);
  area& lines_table = data::open(s, "sodata");
  lines_table.clear_filter();
  // Item order is needed because each_line asks for one item's run at a time.
  frame::line_source lines(lines_table, frame::line_order::by_item);

  // The counted lines of an item, each as fn(line's sums).
  auto each_line = [&](const sale::item& it, auto&& fn) {
    lines.of_item(it.code, r.dt, r.dt1, [&](const sale_line& l) {
      if (!ptycd.empty() && l.ccode != ptycd) return;
      const frame::doc_header* h = heads.of(l);
      if (!agtcd.empty() && h && h->agent != agtcd) return;
      decimal v = frame::v1_bill_discounts(l, h, it.disyn != "N");
      // A line whose value comes to 0 with a net discount of 40 is worth -40, and so no longer
      // counts as worthless when the value is judged.
      if (v.is_zero()) v = -l.netdisc;
      if (r.add_tax) {
        // Without a header the rate is 0 unless mul_tax is set, when the rates come from the line
        // itself.
        const decimal rate = !mul_tax                       ? (h ? h->tax : decimal())
                             : r.by == order_grouping::item ? l.sgstrt + l.cgstrt + l.igstrt
                                                            : l.tax;
        // The surcharge is taken on the tax, not on the value, and each is rounded by itself. A
        // value of 1000 at 5 percent with a surcharge of 10 percent gives 50 and 5, so 1055.
        decimal tax = percent_in_rupees(v, rate);
        if (h) tax += percent_in_rupees(tax, h->schg_per);
        v += tax;
      }
      const bool worthless = r.by == order_grouping::group ? l.amt.is_zero() : v.is_zero();
      const frame::quantities q = frame::v5_quantities(l, worthless);
      sums t;
      t.qty = q.sold;
      t.free = q.free;
      t.amt = v;
      fn(l, t);
    });
  };
  std::vector<sale::item> wares = sale::items_by_name(s);
  // Done before the grouping starts, so the group and item choices hold for all three kinds of
  // report.
  std::erase_if(wares, [&](const sale::item& it) {
    return (!grpcd.empty() && it.grpcd != grpcd) || (r.item_marks && it.sel != "Y");
  });

  std::vector<list_row> rows;
  switch (r.by) {
    case order_grouping::item:
      for (const sale::item& it : wares) {
        sums t;
        each_line(it, [&](const sale_line&, const sums& x) { t.add(x); });
        if (t.empty()) continue;
        // The pack count is still 0 here and is worked out from the row's packing just before
        // writing.
        rows.push_back({it.desc, it.unit, t, it.pack, it.mrp});
      }
      break;
    case order_grouping::group:
      for (const sale::group& g : sale::groups_by_name(s)) {
        if (!grpcd.empty() && g.code != grpcd) continue;
        sums t;
        for (const sale::item& it : wares) {
          if (it.grpcd != g.code) continue;
          // Each item is summed apart to count its packs alone. Two items of 7 pieces in packs of
          // 12 give 1 pack each, so 2; their total of 14 would give only 1.
          sums of_item;
          each_line(it, [&](const sale_line&, const sums& x) { of_item.add(x); });
          t.add(of_item);
          t.cases += packs_of(of_item, it.pack);
        }
        if (t.empty()) continue;
        // The zero packing keeps the last loop from working out the packs again.
        rows.push_back({g.name, std::string(), t, decimal(), decimal()});
      }
      break;
    case order_grouping::party: {
      // Each item's run filed by party, then the parties in name order.
      std::unordered_map<std::string, std::map<size_t, sums>> by_party;  // item by name order
      // The lines are read once per item here; reading them again for every account would repeat
      // the whole pass.
      for (size_t k = 0; k < wares.size(); ++k)
        each_line(wares[k],
                  [&](const sale_line& l, const sums& x) { by_party[l.ccode][k].add(x); });
      area& act = data::open(s, "actmst");
      table::place_kept kept(act);
      act.clear_filter();
      data::set_order(act, "act_name");
      act.scan([&](area& a) {
        const std::string code = column_text(a, "am_code");
        if (!ptycd.empty() && code != ptycd) return;
        if (!heads.has_party(code)) return;
        const std::string name = column_text(a, "am_name");
        // Called before the account's sums are looked up, so an account with an order header but
        // no counted lines is still reported.
        if (progress) progress(name);
        const auto at = by_party.find(code);
        if (at == by_party.end()) return;
        sums t;
        for (const auto& [k, x] : at->second) {
          t.add(x);
          t.cases += packs_of(x, wares[k].pack);
        }
        if (t.empty()) return;
        rows.push_back(
            {name + " " + column_text(a, "am_town"), std::string(), t, decimal(), decimal()});
      });
      if (progress) progress("Completed.....");
      break;
    }
  }
  // Names are cut before the sort so that the order matches the text stored in the cursor.
  for (list_row& w : rows) w.itemnm = w.itemnm.substr(0, std::min<size_t>(w.itemnm.size(), 50));
  // Ranks by sold quantity without the free one. The rows arrive in name order and the sort is
  // stable, so equal quantities stay in name order.
  if (r.top_first)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const list_row& a, const list_row& b) { return a.t.qty > b.t.qty; });
  else
    std::stable_sort(rows.begin(), rows.end(), [](const list_row& a, const list_row& b) {
      // Padding compares the names as fixed-width fields, a shorter one as if followed by blanks.
      return base::padr(a.itemnm, 50) < base::padr(b.itemnm, 50);
    });
  long long srn = 0;
  for (list_row& w : rows) {
    if (!w.pack.is_zero() && w.t.cases == 0) w.t.cases = packs_of(w.t, w.pack);
    out.append({{"srn", value(decimal(++srn))},
                {"itemnm", value(w.itemnm)},
                {"itemqty", value(w.t.qty)},
                {"itemamt", value(w.t.amt)},
                {"unit", value(w.unit)},
                {"free", value(w.t.free)},
                {"pack", value(w.pack)},
                {"case", value(decimal(w.t.cases))},
                {"mrp", value(w.mrp)}});
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
