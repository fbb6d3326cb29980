/*
 * Totals a period's sales, less returns on request, by item, item group or party, and lays the
 * result out in a cursor. itmlist_pass reads the item and group lists, then sends the chosen items
 * through `reading`, which applies the party, agent and cancellation tests in one place and hands
 * the line figures to a callback; the callback decides what they are summed under. Passes add into
 * the caller's rows, and write_itemlst then sorts and numbers them and works out averages from the
 * finished totals, so it belongs after the last pass.
 */
#include "salesreports/sale/itmlist.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"

namespace vemo::salesreports::sale {

using frame::column_number;
using frame::column_text;
using frame::doc_header;
using frame::sale_line;
using table::area;
using table::value;

std::vector<item> items_by_name(table::session& s) {
  area& it = data::open(s, "items");
  table::place_kept kept(it);
  it.clear_filter();
  data::set_order(it, "item_desc");
  std::vector<item> out;
  it.scan([&](area& a) {
    out.push_back(
        {column_text(a, "item_code"), column_text(a, "item_desc"), column_text(a, "item_grpcd"),
         column_text(a, "item_grpnm"), column_text(a, "item_unit"), column_text(a, "item_disyn"),
         column_text(a, "it_sel"), column_number(a, "item_pack"), column_number(a, "item_mrp")});
  });
  return out;
}

std::vector<group> groups_by_name(table::session& s) {
  area& g = data::open(s, "grp_mst");
  table::place_kept kept(g);
  g.clear_filter();
  data::set_order(g, "group_name");
  std::vector<group> out;
  g.scan([&](area& a) {
    out.push_back(
        {column_text(a, "group_code"), column_text(a, "group_name"), column_text(a, "grp_yn")});
  });
  return out;
}

namespace {

// The figures of one item's lines (of one party, or of all).
struct sums {
  decimal sold, free, value, sale_sold, sale_free;
  // Net quantity decides whether a row is made, not value: 10 sold and 10 returned give no row,
  // even if their amounts differ.
  bool any() const { return !(sold + free).is_zero(); }
  void add(const sums& o) {
    sold += o.sold;
    free += o.free;
    value += o.value;
    sale_sold += o.sale_sold;
    sale_free += o.sale_free;
  }
};

// Holds the open sources for one pass; the request is kept by reference and must outlive it.
// Returns and their headers are optional separately, so return lines can be read with no headers
// to look up.
struct reading {
  table::session& s;
  const itmlist_request& r;
  bool mul_tax = false;
  frame::line_source sales;
  frame::headers bills;
  // A year without sale notes has no returns to take.
  std::optional<frame::line_source> returns;
  std::optional<frame::headers> notes;
  reading(table::session& s, const itmlist_request& r)
      : s(s), r(r), sales(data::open(s, "billdata")), bills(data::open(s, "billmst"), true) {
    if (table::area* sr = data::open_if_exists(s, "srdata")) returns.emplace(*sr);
    if (table::area* sm = data::open_if_exists(s, "srmst")) notes.emplace(*sm, false);
    if (area* p = data::open_if_exists(s, "printset")) {
      // Just the first record of printset is looked at; with no table or no record mul_tax stays
      // false.
      table::place_kept kept(*p);
      p->go_top();
      mul_tax = !p->eof() && column_text(*p, "mul_tax") == "Y";
    }
  }

  // fn(party, sums of the line) for each taken line of the item.
  template <class F>
  void each(const item& it, bool stored_amount_test, F&& fn) {
    // An item_disyn other than "N" makes this true, a blank one included.
    const bool takes = it.disyn != "N";
    const bool party_wise = r.by == grouping::party;
    sales.of_item(it.code, r.dt, r.dt1, [&](const sale_line& l) {
      if (!r.ptycd.empty() && l.ccode != r.ptycd) return;
      // A sale line whose header is not found is kept: neither the header's cancellation nor the
      // agent test can reject it.
      const doc_header* h = bills.of(l);
      if (h && frame::cancelled(*h)) return;
      if (!r.agtcd.empty() && h && h->agent != r.agtcd) return;
      const decimal v = frame::sale_value(l, h, takes, r.add_tax, mul_tax);
      // The group-wise pass judges a line by its stored amount, the other two by the value just
      // worked out, so a line where one of these is zero and the other is not can be treated
      // differently.
      const auto q = frame::v5_quantities(l, stored_amount_test ? l.amt.is_zero() : v.is_zero());
      fn(l.ccode, sums{q.sold, q.free, v, q.sold, q.free});
    });
    if (!r.less_returns || !returns) return;
    returns->of_item(it.code, r.dt, r.dt1, [&](const sale_line& l) {
      if (!r.ptycd.empty() && l.ccode != r.ptycd) return;
      const doc_header* h = notes ? notes->of(l) : nullptr;
      if (h && frame::cancelled(*h)) return;
      if (party_wise && !h) return;
      // With an agent chosen, a return without a header still counts item-wise and group-wise;
      // party-wise it was already dropped above.
      if (!r.agtcd.empty() && (h ? h->agent != r.agtcd : party_wise)) return;
      const decimal v = frame::return_value(l, h, takes, r.add_tax, mul_tax);
      const int sign = frame::return_sign(h);
      auto q = frame::v5_quantities(l, v.is_zero());
      // The sign goes on the quantities alone; the value is added as return_value gives it. The
      // sale_ fields stay zero, so packs counted from them ignore returns: 10 sold and 3 returned
      // at sign -1 make sold 7 but sale_sold 10.
      fn(l.ccode, sums{q.sold * sign, q.free * sign, v, {}, {}});
    });
  }
};

}  // namespace

void itmlist_pass(table::session& s, const itmlist_request& r, itmlist_rows& rows) {
  const std::vector<item> items = items_by_name(s);
  const std::vector<group> groups = groups_by_name(s);
  std::unordered_map<std::string, const group*> group_of;
  // Pointers into `groups`, which must not change while they are in use; the first of two groups
  // with one code wins.
  for (const group& g : groups) group_of.emplace(g.code, &g);
  auto taken = [&](const item& it) {
    if (r.item_marks && it.sel != "Y") return false;
    if (r.group_marks) {
      auto g = group_of.find(it.grpcd);
      if (g == group_of.end() || g->second->yn != "Y") return false;
    }
    return true;
  };
  reading read(s, r);

  if (r.by == grouping::item) {
    // Group-name, then item-name order.
    std::vector<const item*> order;
    for (const item& it : items) order.push_back(&it);
    std::stable_sort(order.begin(), order.end(),
                     [](const item* a, const item* b) { return a->grpnm < b->grpnm; });
    for (const item* it : order) {
      if (!taken(*it)) continue;
      sums t;
      read.each(*it, false, [&](const std::string&, const sums& x) { t.add(x); });
      if (!t.any()) continue;
      itmlist_row& w = rows.at(it->code, [&] { return itmlist_row{it->code}; });
      w.itemnm = it->desc;
      w.unit = it->unit;
      w.pack = it->pack;
      w.mrp = it->mrp;
      w.itemqty += t.sold;
      w.free += t.free;
      w.itemamt += t.value;
    }
    return;
  }

  if (r.by == grouping::group) {
    std::unordered_map<std::string, std::vector<const item*>> of_group;
    for (const item& it : items) of_group[it.grpcd].push_back(&it);
    for (const group& g : groups) {
      if (r.group_marks && g.yn != "Y") continue;
      sums t;
      for (const item* it : of_group[g.code]) {
        if (r.item_marks && it->sel != "Y") continue;
        read.each(*it, true, [&](const std::string&, const sums& x) { t.add(x); });
      }
      if (!t.any()) continue;
      // Keyed by name, not code, so groups that share a name fall into one row carrying the last
      // one's code.
      itmlist_row& w = rows.at(g.name, [&] { return itmlist_row{}; });
      w.icode = g.code;
      w.itemnm = g.name;
      w.itemqty += t.sold;
      w.free += t.free;
      w.itemamt += t.value;
    }
    // The group marks are blanked at the end of the run.
    area& gm = data::open(s, "grp_mst");
    if (gm.column("grp_yn") >= 0) {
      table::place_kept kept(gm);
      gm.clear_filter();
      // Runs whether or not group_marks was set, and goes by record number over the whole table;
      // deleted and already blank records are not written.
      for (uint32_t rec = 1; rec <= gm.reccount(); ++rec) {
        gm.go(rec);
        if (!gm.deleted() && !column_text(gm, "grp_yn").empty()) gm.replace("grp_yn", value(""));
      }
    }
    return;
  }

  // Party-wise: each item's lines read once, parted by party.
  std::unordered_map<std::string, sums> of_party;
  std::unordered_map<std::string, decimal> packs;
  for (const item& it : items) {
    if (!taken(it)) continue;
    // Summed per party first so that rounding to packs happens once per item and party: two lines
    // of 4 at pack 10 make 0.8, hence 1 pack, where rounding each line would give 0.
    std::unordered_map<std::string, sums> here;
    read.each(it, false, [&](const std::string& party, const sums& x) { here[party].add(x); });
    for (auto& [party, x] : here) {
      of_party[party].add(x);
      if (!it.pack.is_zero())
        packs[party] += base::round((x.sale_sold + x.sale_free).div(it.pack, 8), 0);
    }
  }
  area& act = data::open(s, "actmst");
  table::place_kept kept(act);
  act.clear_filter();
  data::set_order(act, "act_name");
  act.scan([&](area& a) {
    const std::string code = column_text(a, "am_code");
    if (!r.ptycd.empty() && code != r.ptycd) return;
    // An account the bill headers do not know is left out, even when returns gave it figures.
    if (!read.bills.has_party(code)) return;
    auto at = of_party.find(code);
    if (at == of_party.end() || !at->second.any()) return;
    const std::string name = column_text(a, "am_name") + " " + column_text(a, "am_town");
    // Accounts alike in both name and town share a row.
    itmlist_row& w = rows.at(name, [&] { return itmlist_row{}; });
    w.itemnm = name;
    w.itemqty += at->second.sold;
    w.free += at->second.free;
    w.itemamt += at->second.value;
    w.cases += packs[code];
  });
}

table::area& create_itemlst(table::session& s) {
  // An itemlst already open is closed first, whichever report made it; the purchase list uses the
  // same cursor name with other columns.
  if (s.find("itemlst")) s.close("itemlst");
  area& a = s.create_cursor("itemlst", data::layout({{"srn", 'N', 5},
                                                      {"icode", 'C', 4},
                                                      {"itemnm", 'C', 100},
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
  a.set_order("");
  return a;
}

table::area& write_itemlst(table::session& s, const itmlist_request& r, itmlist_rows& rows) {
  area& out = create_itemlst(s);
  if (r.top_first)
    rows.order([](const itmlist_row& a, const itmlist_row& b) { return b.itemqty < a.itemqty; });
  else
    rows.order([](const itmlist_row& a, const itmlist_row& b) { return a.itemnm < b.itemnm; });
  long long srn = 0;
  for (itmlist_row& w : rows.rows()) {
    // Party rows bring their packs from the pass and have no pack size. Item rows get them here
    // from net sold plus free: 24 and 3 at pack 10 make 2.7, hence 3. Group rows have neither and
    // show 0.
    decimal cases = w.cases;
    if (!w.pack.is_zero() && cases.is_zero())
      cases = base::round((w.itemqty + w.free).div(w.pack, 8), 0);
    // Two decimals, 250 over 12 giving 20.83; a quantity of zero leaves 0 instead of a division by
    // zero.
    const decimal avg =
        r.mrp_avg && !w.itemqty.is_zero() ? w.itemamt.div(w.itemqty, 2) : decimal();
    out.append({{"srn", value(decimal(++srn))},
                {"icode", value(w.icode)},
                {"itemnm", value(w.itemnm)},
                {"itemqty", value(w.itemqty)},
                {"itemamt", value(w.itemamt)},
                {"unit", value(w.unit)},
                {"free", value(w.free)},
                {"pack", value(w.pack)},
                {"case", value(cases)},
                {"mrp", value(w.mrp)},
                {"avgrt", value(avg)}});
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::sale
