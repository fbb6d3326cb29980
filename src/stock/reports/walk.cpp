#include "stock/reports/walk.h"

#include <unordered_map>

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "table/codec.h"
#include "table/key_scan.h"
#include "table/store.h"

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
  items_.reserve(it.reccount());
  auto take = [&](uint32_t r, auto&& text, auto&& number) {
    item_entry e;
    e.recno = r;
    e.basis = {text(code),   number(oqty), number(opval), number(rate4),
               number(rate), number(mrp),  number(pack)};
    e.desc = text(desc);
    e.size = text(size);
    e.shortnm = text(shortnm);
    e.grpcd = text(grpcd);
    e.grpnm = text(grpnm);
    e.rack = text(rack);
    e.unit = text(unit);
    e.rem = text(rem);
    e.hsn = text(hsn);
    e.showstk = text(show);
    e.igst = number(igst);
    e.min = number(min);
    e.cval = number(cval);
    items_.push_back(std::move(e));
  };
  table::order* by_name = it.current_order();
  if (by_name && !by_name->def().descending && by_name->key_kind() == value::kind::text &&
      !it.layout().has_memo()) {
    // The rows in the order's key, read in place: text and number columns from
    // their bytes where plainly written, anything else the general way.
    const table::structure& l = it.layout();
    std::string_view rec;
    uint32_t at = 0;
    auto general = [&](const table::field& f) {
      try {
        return table::column_value(f, std::string(rec), l);
      } catch (const table::damaged_column& e) {
        throw e.at(it.data().name(), at);
      }
    };
    auto bytes = [&](const table::field& f, std::string_view& b) {
      if ((f.null_bit >= 0 && l.null_flags() >= 0) ||
          rec.size() < static_cast<size_t>(f.offset + f.len))
        return false;
      b = rec.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len));
      return true;
    };
    auto text_of = [&](int col) {
      if (col < 0) return std::string();
      const table::field& f = l[static_cast<size_t>(col)];
      std::string_view b;
      if (f.type == 'C' && bytes(f, b)) return base::alltrim(b);
      const value v = general(f);
      return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
    };
    auto number_of = [&](int col) {
      if (col < 0) return decimal();
      const table::field& f = l[static_cast<size_t>(col)];
      std::string_view b;
      if ((f.type == 'N' || f.type == 'F') && bytes(f, b)) {
        try {
          const decimal d = base::from_field(b);
          return d.scale() < f.dec ? d.rescale(f.dec) : d;
        } catch (const std::exception&) {
        }
      }
      const value v = general(f);
      return v.type() == value::kind::number ? v.number() : decimal();
    };
    table::prefix_run(it, *by_name, std::string()).each([&](uint32_t r, std::string_view b) {
      rec = b;
      at = r;
      take(r, text_of, number_of);
    });
  } else {
    it.scan([&](area& a) {
      take(a.recno(), [&](int col) { return text(a, col); },
           [&](int col) { return number(a, col); });
    });
  }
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
  std::vector<std::pair<uint32_t, decimal>> changed;
  for (const item_entry& e : items_) {
    auto at = cval_.find(e.recno);
    if (at == cval_.end()) continue;
    const decimal v = base::round(at->second, 2);
    if (v != e.cval) changed.emplace_back(e.recno, v);
  }
  if (changed.empty()) return;
  table::place_kept kept(it);
  // Every changed item's record locked first, then all written under one hold of
  // the tags; the locks go when the hold has ended.
  struct unlock {
    area& a;
    std::vector<uint32_t> held;
    ~unlock() {
      if (a.data().exclusive()) return;
      for (uint32_t r : held) a.data().unlock_record(r);
    }
  } locks{it, {}};
  locks.held.reserve(changed.size());
  for (const auto& [r, v] : changed) {
    it.lock_record(r);
    locks.held.push_back(r);
  }
  const table::update_batch together(it);
  for (const auto& [r, v] : changed) {
    it.go(r);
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

stk_rows::stk_rows(area& stk, std::initializer_list<std::string_view> names) : stk_(stk) {
  const table::structure& l = stk.layout();
  for (std::string_view n : names) {
    names_.emplace_back(n);
    const int at = stk.column(n);
    const table::field* f = at < 0 ? nullptr : &l[static_cast<size_t>(at)];
    if (f && table::is_memo_type(f->type)) memo_ = true;
    cols_.push_back(f);
  }
  blank_ = table::blank_record(l);
}

void stk_rows::append(std::initializer_list<value> values) {
  if (values.size() != cols_.size())
    throw table::table_error("A row for " + stk_.alias() + " of the wrong number of columns");
  if (memo_) {
    table::changes row;
    size_t i = 0;
    for (const value& v : values) row.emplace_back(names_[i++], v);
    append_stk(stk_, row);
    return;
  }
  // The record's bytes written here, each column as the table writes it.
  std::string rec = blank_;
  const table::structure& l = stk_.layout();
  size_t i = 0;
  for (const value& v : values) {
    const table::field* f = cols_[i++];
    if (f && !v.is_null()) table::encode(*f, rec, v, l);
  }
  stk_.append_record(std::move(rec));
}

}  // namespace vemo::stock::reports
