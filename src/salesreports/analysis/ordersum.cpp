/*
 * Lists a party's order numbers and sums the items billed against one of them. Both functions find
 * the party's bills through the index imcdedt with the same helper, and each builds its own cursor
 * anew. The summary first collects the matching bills, then reads their lines in one go, and last
 * adds them up by item.
 */
#include "salesreports/analysis/ordersum.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "salesreports/agent/bill_lines.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/rows.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using table::area;
using table::value;

namespace {

std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }

// The party's bills in imcdedt order, each as fn(bm) on its row.
template <class Fn>
void bills_of_party(area& bm, const std::string& pcd, Fn&& fn) {
  // The index prefix only narrows the search; the code stored in the row decides below whether the
  // bill is the party's.
  const std::string prefix = ledger::key_prefix(bm, "imcdedt", {{"im_ccode", value(pcd)}});
  for (uint32_t rec : ledger::rows_with_prefix(bm, "imcdedt", prefix)) {
    bm.go(rec);
    if (bm.text("im_ccode") == base::alltrim(pcd)) fn(bm);
  }
}

}  // namespace

area& party_orders(table::session& s, const std::string& pcd) {
  if (s.find("tmpord")) s.close("tmpord");
  area& out = s.create_cursor("tmpord", data::layout({{"im_order", 'C', 20}}));
  // The set makes the numbers distinct and puts them in ascending order.
  std::set<std::string> orders;
  if (area* bm = data::open_if_exists(s, "billmst")) {
    table::place_kept kept(*bm, true);
    bm->clear_filter();
    bills_of_party(*bm, pcd, [&](area& a) {
      // Emptiness is judged on the trimmed text, but the listed number keeps its leading blanks.
      // order_summary trims the number it is given, so such an entry still finds its bills.
      const std::string o = frame::column_text(a, "im_order").empty()
                                ? std::string()
                                : a.text("im_order", table::trimmed::right);
      if (!o.empty()) orders.insert(o);
    });
  }
  for (const std::string& o : orders) out.append({{"im_order", value(o)}});
  out.go_top();
  return out;
}

area& order_summary(table::session& s, const ordersum_request& r) {
  if (s.find("ordrep")) s.close("ordrep");
  area& out = s.create_cursor("ordrep", data::layout({{"ord_no", 'C', 20},
                                                      {"ord_dt", 'D'},
                                                      {"pname", 'C', 60},
                                                      {"itcd", 'C', 4},
                                                      {"itnm", 'C', 60},
                                                      {"itdet", 'C', 150},
                                                      {"sqty", 'N', 10, 3},
                                                      {"samt", 'N', 12, 2}}));
  const std::string ordnm = base::alltrim(r.ordnm);
  struct bill {
    std::string key, vr, sr;
    long num = 0;
    base::date orddt;
  };
  std::vector<bill> bills;
  // With no billmst or a blank order number no bill is collected, and the cursor goes back empty.
  if (area* bm = data::open_if_exists(s, "billmst"); bm && !ordnm.empty()) {
    table::place_kept kept(*bm, true);
    bm->clear_filter();
    // Builds sort keys of the same form as the index imvrnum, so the bills can be put in that
    // order although they are read along imcdedt.
    const ledger::number_key shape = ledger::shape_of(*bm, "imvrnum", "im_vr", "im_sr", "im_num");
    bills_of_party(*bm, r.pcd, [&](area& a) {
      const base::date d = a.day("im_date");
      if (d.empty() || d < r.dt || r.dt1 < d) return;
      if (frame::column_text(a, "im_order") != ordnm) return;
      const long num = static_cast<long>(a.number("im_num").to_ll());
      bills.push_back({shape.of(a.text("im_vr"), a.text("im_sr"), num), a.text("im_vr"),
                       a.text("im_sr"), num, frame::column_day(a, "im_orddt")});
    });
    // The sort must come before the heading row, which takes its order date from the first bill.
    // Bills with equal keys keep the order in which they were read.
    std::stable_sort(bills.begin(), bills.end(),
                     [](const bill& x, const bill& y) { return x.key < y.key; });
  }
  // Without a matching bill not even the heading row is written.
  if (bills.empty()) return out;
  // The heading row fills only the party and order columns; the item rows below fill only the item
  // columns.
  out.append({{"pname", value(cut(r.pnm, 60))},
              {"ord_no", value(cut(ordnm, 20))},
              {"ord_dt", value(bills.front().orddt)}});

  agent::bill_lines lines(s);
  // All bills are named before the read, and their lines can be fetched by lines.of only after it.
  for (const bill& b : bills) lines.want(b.vr, b.sr, b.num);
  lines.read();
  std::unordered_map<std::string, std::string> names;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    // The first description of a duplicate item code is kept.
    it.scan([&](area& a) { names.try_emplace(a.text("item_code"), a.text("item_desc")); });
  }
  struct item {
    std::string code, name;
    decimal qty, amt;
  };
  frame::row_set<item> rows;
  for (const bill& b : bills)
    for (const agent::bill_line& l : lines.of(b.vr, b.sr, b.num)) {
      item& x = rows.at(l.icode, [&] {
        auto n = names.find(l.icode);
        return item{l.icode, n == names.end() ? std::string() : n->second, {}, {}};
      });
      x.qty += l.qty;
      // A line with taxable 450 and amount 500 adds 450; with taxable 0 it adds 500.
      x.amt += l.taxable.is_zero() ? l.amt : l.taxable;
    }
  for (const item& x : rows.rows())
    out.append({{"itcd", value(x.code)},
                {"itnm", value(cut(x.name, 60))},
                {"sqty", value(x.qty)},
                {"samt", value(x.amt)}});
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
