#include "stock/reports/walk.h"

#include <unordered_map>

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"

namespace vemo::stock::reports {

using table::area;
using table::value;

std::string item_entry::name() const { return base::alltrim(desc) + " " + base::alltrim(size); }

namespace {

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

item_walk::item_walk(table::session& s) : items_area_(data::open(s, "items")) {
  area& grp = data::open(s, "grp_mst");
  area& it = items_area_;
  it.clear_filter();
  data::set_order(it, "item_desc");
  const int code = it.column("item_code"), desc = it.column("item_desc"),
            size = it.column("item_size"), shortnm = it.column("item_short"),
            grpcd = it.column("item_grpcd"), grpnm = it.column("item_grpnm"),
            rack = it.column("item_rack"), unit = it.column("item_unit"),
            rem = it.column("item_rem"), hsn = it.column("hsn"), show = it.column("showstk"),
            igst = it.column("igst"), min = it.column("item_min"), cval = it.column("item_cval"),
            oqty = it.column("item_oqty"), opval = it.column("item_opval"),
            rate4 = it.column("item_rate4"), rate = it.column("item_rate"),
            mrp = it.column("item_mrp"), pack = it.column("item_pack");
  it.scan([&](area& a) {
    item_entry e;
    e.recno = a.recno();
    e.basis = {text(a, code),   number(a, oqty), number(a, opval), number(a, rate4),
               number(a, rate), number(a, mrp),  number(a, pack)};
    e.desc = text(a, desc);
    e.size = text(a, size);
    e.shortnm = text(a, shortnm);
    e.grpcd = text(a, grpcd);
    e.grpnm = text(a, grpnm);
    e.rack = text(a, rack);
    e.unit = text(a, unit);
    e.rem = text(a, rem);
    e.hsn = text(a, hsn);
    e.showstk = text(a, show);
    e.igst = number(a, igst);
    e.min = number(a, min);
    e.cval = number(a, cval);
    items_.push_back(std::move(e));
  });
  grp.clear_filter();
  data::set_order(grp, "group_name");
  std::unordered_map<std::string, std::vector<size_t>> of_group;
  const int gcode = grp.column("group_code"), gname = grp.column("group_name");
  grp.scan([&](area& a) { groups_.push_back({text(a, gcode), text(a, gname), {}}); });
  for (group_entry& g : groups_) of_group[g.code];
  for (const item_entry& e : items_) {
    auto at = of_group.find(e.grpcd);
    if (at != of_group.end()) at->second.push_back(static_cast<size_t>(&e - items_.data()));
  }
  // A group code held twice lists its items under each.
  for (group_entry& g : groups_)
    for (size_t i : of_group[g.code]) g.items.push_back(&items_[i]);
  // Items whose group code names no group: a group of their own, last.
  group_entry none{"", no_group_name, {}};
  for (const item_entry& e : items_)
    if (!of_group.count(e.grpcd)) none.items.push_back(&e);
  if (!none.items.empty()) groups_.push_back(std::move(none));
}

std::vector<item_figures> item_walk::figures_of(
    movement_reader& reader, const std::vector<item_entry>& items,
    const std::vector<const item_entry*>& wanted, const movement_needs& needs,
    const std::function<item_figures(const item_entry&, std::span<const movement>)>& compute) {
  std::vector<item_figures> out(items.size());
  std::vector<bool> seen(items.size());
  std::vector<const item_entry*> each;
  std::vector<std::string> codes;
  for (const item_entry* it : wanted) {
    const size_t i = static_cast<size_t>(it - items.data());
    if (seen[i]) continue;
    seen[i] = true;
    each.push_back(it);
    codes.push_back(it->basis.code);
  }
  reader.read_each(codes, needs, [&](size_t k, std::span<const movement> rows) {
    out[static_cast<size_t>(each[k] - items.data())] = compute(*each[k], rows);
  });
  return out;
}

void item_walk::store_values() {
  area& it = items_area_;
  const int col = it.column("item_cval");
  if (col < 0) return;
  table::place_kept kept(it);
  for (const item_entry& e : items_) {
    auto at = cval_.find(e.recno);
    if (at == cval_.end()) continue;
    const decimal v = base::round(at->second, 2);
    if (v == e.cval) continue;
    it.lock_record(e.recno);
    struct unlock {
      area& a;
      uint32_t r;
      ~unlock() {
        if (!a.data().exclusive()) a.data().unlock_record(r);
      }
    } held{it, e.recno};
    it.go(e.recno);
    it.replace(static_cast<size_t>(col), value(v));
  }
}

stk_fill::stk_fill(table::session& s) : s_(s) {
  table::area* stk = s.find("stk");
  if (!stk) throw table::table_error("The cursor stk is not open");
  for (const auto& o : stk->orders()) tags_.push_back(o->def());
  order_ = stk->current_order() ? stk->current_order()->name() : std::string();
  table::structure layout = stk->layout();
  // Tags kept up row by row cost a sorted insert each: built once at the end.
  stk_ = &s.create_cursor("stk", std::move(layout));
}

stk_fill::~stk_fill() {
  if (done_) return;
  try {
    finish();
  } catch (const std::exception&) {
  }
}

table::area& stk_fill::finish() {
  if (!done_) {
    done_ = true;
    for (const table::tag_def& t : tags_) stk_->add_order(t);
    if (!order_.empty()) stk_->set_order(order_);
  }
  stk_->go_top();
  return *stk_;
}

void append_stk(area& stk, const table::changes& row) { stk.append(ledger::known(stk, row)); }

}  // namespace vemo::stock::reports
