/*
 * Copies the item and group masters into plain row vectors, so that callers need not hold a table
 * cursor. Each reader opens its table, drops the filter, sets the order tag, finds the column
 * positions and then scans, while a place_kept object spans the work. items_by_group indexes such
 * rows by pointer, so the vector it is built from must outlive it and must not be resized or
 * reordered meanwhile.
 */
#include "stock/lists/masters.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"

namespace vemo::stock::lists {

using table::area;
using table::value;

namespace {

// A negative col marks a column that the table lacks. That case and a value that is not text both
// give an empty string, so a scan goes on over either.
std::string text(const area& a, int col) {
  if (col < 0) return {};
  const value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number(const area& a, int col) {
  if (col < 0) return {};
  const value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::number ? v.number() : decimal();
}

}  // namespace

std::vector<item_row> items_by_name(table::session& s) {
  area& it = data::open(s, "items");
  table::place_kept kept(it);
  it.clear_filter();
  data::set_order(it, "item_desc");
  // Positions are looked up once before the scan, not again for each record.
  const int code = it.column("item_code"), desc = it.column("item_desc"),
            size = it.column("item_size"), shortnm = it.column("item_short"),
            grpcd = it.column("item_grpcd"), show = it.column("showstk"),
            hide = it.column("item_hide"), col = it.column("exl_col"),
            oqty = it.column("item_oqty"), rate = it.column("item_rate"),
            rate2 = it.column("item_rate2"), rate4 = it.column("item_rate4"),
            mrp = it.column("item_mrp"), min = it.column("item_min");
  std::vector<item_row> out;
  it.scan([&](area& a) {
    item_row r;
    r.recno = a.recno();
    r.code = text(a, code);
    r.desc = text(a, desc);
    r.size = text(a, size);
    r.shortnm = text(a, shortnm);
    r.grpcd = text(a, grpcd);
    r.showstk = text(a, show);
    r.hide = text(a, hide);
    r.exl_col = text(a, col);
    r.oqty = number(a, oqty);
    r.rate = number(a, rate);
    r.rate2 = number(a, rate2);
    r.rate4 = number(a, rate4);
    r.mrp = number(a, mrp);
    r.min = number(a, min);
    out.push_back(std::move(r));
  });
  return out;
}

std::vector<group_row> groups_by_name(table::session& s) {
  area& g = data::open(s, "grp_mst");
  table::place_kept kept(g);
  g.clear_filter();
  data::set_order(g, "group_name");
  const int code = g.column("group_code"), name = g.column("group_name"),
            disc = g.column("disc_per");
  std::vector<group_row> out;
  g.scan([&](area& a) { out.push_back({text(a, code), text(a, name), number(a, disc)}); });
  return out;
}

std::vector<group_row> groups_chosen(table::session& s, const std::string& grpcd) {
  std::vector<group_row> all = groups_by_name(s);
  // The row codes are already trimmed, so the argument is trimmed too before comparing. A blank
  // argument selects all groups, an unknown code none; where two groups share a code, the one
  // earlier in name order is returned.
  const std::string code = base::alltrim(grpcd);
  if (code.empty()) return all;
  for (group_row& g : all)
    if (g.code == code) return {g};
  return {};
}

items_by_group::items_by_group(const std::vector<item_row>& items) {
  // Stores addresses into `items`, not copies.
  for (const item_row& r : items) of_[r.grpcd].push_back(&r);
}

const std::vector<const item_row*>& items_by_group::of(const std::string& grpcd) const {
  // One shared empty list, so that the reference returned for an unknown code stays valid after
  // the call.
  static const std::vector<const item_row*> none;
  auto at = of_.find(grpcd);
  return at == of_.end() ? none : at->second;
}

std::vector<const item_row*> items_by_group::by_code(const std::string& grpcd) const {
  // Sorts a copy, which leaves the stored list in its own order. Codes compare as strings: "10"
  // comes before "9".
  std::vector<const item_row*> out = of(grpcd);
  std::stable_sort(out.begin(), out.end(),
                   [](const item_row* a, const item_row* b) { return a->code < b->code; });
  return out;
}

}  // namespace vemo::stock::lists
