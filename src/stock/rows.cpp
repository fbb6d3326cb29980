/*
 * Walks the rows of one item in mr_trn along an index prefix and folds them into totals.
 * each_item_row does the reading and hands one reused stock_row to a callback; item_sums and
 * stock_on are such callbacks, so key, order and cut-off date are settled in one place. The
 * columns are read straight from the record bytes where that is possible, and through the general
 * column reader otherwise. free_in_packs is plain arithmetic and reads no table.
 */
#include "stock/rows.h"

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "table/store.h"

namespace vemo::stock {

using base::decimal;

namespace {

const table::field* field_of(const table::structure& l, std::string_view name) {
  const int at = l.find(name);
  return at < 0 ? nullptr : &l[static_cast<size_t>(at)];
}

}  // namespace

namespace {

// A column read from the record bytes in place; a column that may hold a null,
// or bytes that do not read plainly, go the general way, which names the damage.
struct reader {
  const table::field* f = nullptr;
  const table::structure* l = nullptr;
  // True when the column exists and cannot be flagged null: either it has no null bit or the
  // layout has no null flags.
  bool direct = false;
  reader(const table::structure& layout, std::string_view name) : l(&layout) {
    f = field_of(layout, name);
    direct = f && (f->null_bit < 0 || layout.null_flags() < 0);
  }
  explicit operator bool() const { return f != nullptr; }
  std::string_view bytes(std::string_view rec) const {
    // A record too short to hold the column gives an empty view, which sends the callers on to
    // general() instead of reading past the end.
    if (rec.size() < static_cast<size_t>(f->offset + f->len)) return {};
    return rec.substr(static_cast<size_t>(f->offset), static_cast<size_t>(f->len));
  }
  table::value general(std::string_view rec) const {
    return table::column_value(*f, std::string(rec), *l);
  }
  decimal number(std::string_view rec) const {
    if (direct && (f->type == 'N' || f->type == 'F')) {
      const std::string_view b = bytes(rec);
      if (!b.empty()) {
        try {
          const decimal d = base::from_field(b);
          // Brings the scale up to the column's decimals, so 5 in a column of two decimals becomes
          // 5.00; a longer scale is kept.
          return d.scale() < f->dec ? d.rescale(f->dec) : d;
        } catch (const std::exception&) {
        }
      }
    }
    const table::value v = general(rec);
    return v.type() == table::value::kind::number ? v.number() : decimal();
  }
  std::string text(std::string_view rec) const {
    if (direct && f->type == 'C') {
      const std::string_view b = bytes(rec);
      if (!b.empty() || f->len == 0) return base::alltrim(std::string(b));
    }
    const table::value v = general(rec);
    return v.type() == table::value::kind::text ? base::alltrim(v.text()) : std::string();
  }
  // yyyymmdd, blank for the empty date.
  std::string ymd(std::string_view rec) const {
    if (direct && f->type == 'D') {
      const std::string_view b = bytes(rec);
      if (b.size() == 8) return base::alltrim(std::string(b));
    }
    const table::value v = general(rec);
    return v.type() == table::value::kind::date && !v.day().empty() ? v.day().ymd() : std::string();
  }
};

}  // namespace

void each_item_row(table::area& mr, std::string_view code, by order,
                   const std::function<void(const stock_row&)>& fn, base::date up_to) {
  // The padding makes the prefix a whole code: "A1" is sought as "A1  " and does not also match
  // the rows of "A12".
  const std::string key = base::padr(base::alltrim(code), 4);
  if (base::alltrim(key).empty()) return;
  const table::structure& l = mr.layout();
  const reader day_r(l, order == by::date ? "mrt_date" : "mrt_stkdt"), io_r(l, "mrt_io"),
      qty_r(l, "mrt_qty"), free_r(l, "mrt_free"), tag_r(l, "mrt_sptag"), type_r(l, "mrt_type"),
      vr_r(l, "mrt_vr");
  if (!io_r || !qty_r)
    throw table::table_error("Table " + mr.alias() + " lacks the column mrt_io or mrt_qty");
  const std::string tag = order == by::date ? "mrticdt" : "mrticst";
  const std::string ymd_to = up_to.empty() ? std::string() : up_to.ymd();
  bool done = false;
  stock_row row;
  ledger::prefix_run(mr, tag, key).each([&](uint32_t r, std::string_view rec) {
    // The callback has no way to end the run, so after the cut-off the remaining rows are passed
    // by here.
    if (done) return;
    row.recno = r;
    if (!ymd_to.empty() && day_r) {
      // Text of the form yyyymmdd sorts as the dates do: with the limit 20240331, a row of
      // 20240401 ends the run. A row with a blank date is still counted.
      const std::string ymd = day_r.ymd(rec);
      if (!ymd.empty() && ymd > ymd_to) {
        done = true;  // the key runs by date: the rest lie later
        return;
      }
      row.day = ymd.empty() ? base::date() : base::date::parse_ymd(ymd).value_or(base::date());
    }
    row.io = io_r.text(rec);
    row.sptag = tag_r ? tag_r.text(rec) : std::string();
    row.type = type_r ? type_r.text(rec) : std::string();
    row.vr = vr_r ? vr_r.text(rec) : std::string();
    row.qty = qty_r.number(rec);
    row.free = free_r ? free_r.number(rec) : decimal();
    // The same row object is filled again for the next record, so fn must copy whatever it wants
    // to keep.
    fn(row);
  });
}

row_sums item_sums(table::area& mr, std::string_view code, const std::set<uint32_t>& leaving) {
  row_sums s;
  each_item_row(mr, code, by::date, [&](const stock_row& r) {
    if (leaving.count(r.recno)) return;
    const ledger::item_move m = ledger::stock_move(r.type, r.vr, r.inward(), r.qty);
    s.add += m.add;
    s.sale += m.sale;
    if (r.inward()) {
      s.in += r.qty;
      s.free_in += r.free;
    } else {
      s.out += r.qty;
      s.free_out += r.free;
    }
  });
  return s;
}

decimal stock_on(table::area& mr, std::string_view code, const decimal& opening, base::date day,
                 by order) {
  decimal q = opening;
  // An empty day means the opening quantity alone; passed on to each_item_row it would mean every
  // row.
  if (day.empty()) return q;
  each_item_row(
      mr, code, order, [&](const stock_row& r) { q = r.inward() ? q + r.qty : q - r.qty; }, day);
  return q;
}

decimal free_in_packs(const decimal& free, const decimal& pack) {
  // With 10 free and a pack of 3 this gives 3.333; the zero test keeps the division from failing.
  return pack.is_zero() ? free : free.div(pack, 3);
}

}  // namespace vemo::stock
