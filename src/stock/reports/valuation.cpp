#include "stock/reports/valuation.h"

#include <algorithm>
#include <cstring>

namespace vemo::stock::reports {

namespace {

constexpr int rate_scale = 15;

// A sum of decimals taken one by one, as + and - give it: kept in units while the
// scales agree (one column's values), by + and - otherwise and on overflow, which
// they report.
class running_sum {
 public:
  running_sum() = default;
  explicit running_sum(const decimal& start) : units_(start.units()), scale_(start.scale()) {}
  void add(const decimal& x) {
    base::int128 r;
    if (x.scale() == scale_ && !__builtin_add_overflow(units_, x.units(), &r) && r != least) {
      units_ = r;
      return;
    }
    *this = running_sum(value() + x);
  }
  void sub(const decimal& x) {
    base::int128 r;
    if (x.scale() == scale_ && !__builtin_sub_overflow(units_, x.units(), &r) && r != least) {
      units_ = r;
      return;
    }
    *this = running_sum(value() - x);
  }
  decimal value() const { return decimal::from_units(units_, scale_); }

 private:
  // No decimal holds it (its magnitude is beyond every other's).
  static constexpr base::int128 least = -(((base::int128{1} << 126) - 1) * 2 + 1) - 1;
  base::int128 units_ = 0;
  int scale_ = 0;
};

// A row's type against a short literal, without a call per row.
template <size_t N>
bool type_is(const movement& m, const char (&t)[N]) {
  return m.type.size() == N - 1 && std::memcmp(m.type.data(), t, N - 1) == 0;
}

decimal in_packs(const decimal& free, const decimal& pack) {
  return pack.is_zero() ? free : free.div(pack, 3);
}

decimal preset(const item_basis& it, int method) {
  switch (method) {
    case 2:
      return it.rate4;
    case 3:
      return it.rate;
    case 4:
      return it.mrp;
    default:
      return {};
  }
}

// Methods 2 and 3: what one row does to the rate.
void take_rate(const item_basis& it, const movement& m, const valuation& v, decimal& rt) {
  const int method = v.method;
  if (method == 2 && m.inward) {
    if (m.rate.is_zero())
      rt = it.rate4;
    else if (!type_is(m, "SR") || v.sr_rate)
      rt = m.rate;
  } else if (method == 3 && !m.inward) {
    rt = m.rate.is_zero() ? it.rate : m.rate;
  }
}

void finish_rate(const item_basis& it, item_figures& f, int method) {
  if (method == 4) f.rt = it.mrp;
  if (method == 5) f.rt = f.purqty.is_zero() ? it.rate4 : f.amt.div(f.purqty, rate_scale);
}

// The opening (by movement date before the period) and the period (by stock
// date) in one walk of the rows: the period's sums are taken apart and added to
// the opening after it (exact sums, in any order alike).
item_figures summary(const item_basis& it, std::span<const movement> rows, const valuation& v) {
  item_figures f;
  f.rt = preset(it, v.method);
  running_sum open(it.oqty), free;
  // The period's sums: what moved and the average basis follow from them
  // (received less issued; received less the issues tagged "X").
  running_sum addq, pamt, pconv, saleq, samt, sconv, sold_free, x_qty;
  for (const movement& m : rows) {
    if (m.no && !v.count_no) continue;
    if (!m.date.empty() && m.date < v.from) {
      if (m.inward) {
        open.add(m.qty);
      } else {
        open.sub(m.qty);
        free.add(m.free);
      }
    }
    if (m.stkdt.empty() || m.stkdt < v.from || m.stkdt > v.to) continue;
    if (m.inward) {
      addq.add(m.qty);
      pamt.add(m.amt);
      if (type_is(m, "CN")) pconv.add(m.qty);
    } else {
      saleq.add(m.qty);
      samt.add(m.amt);
      sold_free.add(m.free);
      if (m.x) x_qty.add(m.qty);
      if (type_is(m, "CN")) sconv.add(m.qty);
    }
    take_rate(it, m, v, f.rt);
  }
  f.oqty = open.value();
  if (v.gluto) f.oqty -= in_packs(free.value(), it.pack);
  if (v.method == 5) {
    f.amt = it.opval.is_zero() || v.opening_at_rate4 ? f.oqty * it.rate4 : it.opval;
    f.purqty = it.oqty;
  }
  f.addq = addq.value();
  f.pamt = pamt.value();
  f.saleq = saleq.value();
  f.ttbal = f.oqty + (f.addq - f.saleq);
  f.purqty = f.purqty + (f.addq - x_qty.value());
  f.amt = f.amt + f.pamt;
  f.pconv = pconv.value();
  f.samt = samt.value();
  f.sconv = sconv.value();
  if (v.gluto) {
    const decimal packs = in_packs(sold_free.value(), it.pack);
    f.saleq += packs;
    f.ttbal -= packs;
  }
  if (v.method != 5) {
    f.purqty = decimal();
    f.amt = decimal();
  }
  finish_rate(it, f, v.method);
  return f;
}

item_figures list(const item_basis& it, std::span<const movement> rows, const valuation& v) {
  item_figures f;
  f.rt = preset(it, v.method);
  // The quantity received up to the date is also the average basis's.
  // The closing: the opening, received less issued.
  running_sum addq, saleq, pur_amt, free;
  for (const movement& m : rows) {
    if (m.no) continue;
    if (!m.stkdt.empty() && m.stkdt <= v.to) {
      if (m.inward) {
        addq.add(m.qty);
        pur_amt.add(m.amt);
        free.sub(m.free);
      } else {
        saleq.add(m.qty);
        free.add(m.free);
      }
    }
    take_rate(it, m, v, f.rt);
  }
  f.addq = addq.value();
  f.saleq = saleq.value();
  f.ttbal = it.oqty + (f.addq - f.saleq);
  if (v.method == 5) {
    f.amt = (it.opval.is_zero() ? it.oqty * it.rate4 : it.opval) + pur_amt.value();
    f.purqty = it.oqty + f.addq;
  }
  if (v.gluto) f.ttbal -= in_packs(free.value(), it.pack);
  finish_rate(it, f, v.method);
  return f;
}

}  // namespace

item_figures chkop(const item_basis& it, std::span<const movement> rows, const valuation& v) {
  return v.k == kind::summary ? summary(it, rows, v) : list(it, rows, v);
}

decimal fifo_rate(const item_basis& it, std::span<const movement> rows, base::date from,
                  base::date to) {
  (void)from;  // the opening layer's date: it stands first whatever its date
  // The receipts in date and number order, and what was issued. Rows read by
  // movement date need only each day's rows put in order; others are sorted.
  std::vector<const movement*> receipts;
  receipts.reserve(rows.size());
  running_sum issued;
  auto take = [&](const movement& m) {
    if (m.no || m.date.empty() || m.date > to) return;
    if (m.inward)
      receipts.push_back(&m);
    else
      issued.add(m.qty);
  };
  auto before = [](const movement& a, const movement& b) {
    return a.num != b.num ? a.num < b.num : a.recno < b.recno;
  };
  bool dated = true;
  std::vector<const movement*> day;
  for (size_t i = 0, j; dated && i < rows.size(); i = j) {
    bool ordered = true;
    for (j = i + 1; j < rows.size() && rows[j].date == rows[i].date; ++j)
      if (ordered && before(rows[j], rows[j - 1])) ordered = false;
    if (j < rows.size() && rows[j].date < rows[i].date) dated = false;
    if (ordered) {
      for (size_t k = i; k < j; ++k) take(rows[k]);
      continue;
    }
    day.clear();
    for (size_t k = i; k < j; ++k) day.push_back(&rows[k]);
    std::sort(day.begin(), day.end(), [&](auto* a, auto* b) { return before(*a, *b); });
    for (const movement* m : day) take(*m);
  }
  if (!dated) {
    receipts.clear();
    issued = running_sum();
    for (const movement* m : by_date_and_number(rows)) take(*m);
  }
  // The layers, oldest first: the opening, then each receipt; the issues
  // consume them from the oldest on. What is issued and the quantities compared
  // and taken in units while their scales agree (one column's values).
  decimal out = issued.value();
  running_sum qty_left, val_left;
  auto layer = [&](const decimal& qty, const decimal& val) {
    if (qty.is_zero()) return;
    decimal left;
    if (out.is_zero()) {
      if (val.scale() <= rate_scale && val.scale() + qty.scale() <= decimal::max_scale) {
        // Whole, and its amount per unit times its quantity exactly its amount.
        qty_left.add(qty);
        val_left.add(val);
        return;
      }
      left = qty;
    } else if (out.scale() == qty.scale() ? qty.units() <= out.units() : qty <= out) {
      out = out.scale() == qty.scale() ? decimal::from_units(out.units() - qty.units(), out.scale())
                                       : out - qty;
      return;  // used up
    } else {
      left = qty - out;
      out = decimal();
    }
    qty_left.add(left);
    val_left.add((val * left).div(qty, rate_scale));
  };
  if (!it.oqty.is_zero()) layer(it.oqty, it.opval);
  for (const movement* m : receipts) layer(m->qty, m->amt);
  if (const decimal q = qty_left.value(); !q.is_zero()) return val_left.value().div(q, rate_scale);
  if (!receipts.empty()) return receipts.back()->rate;
  return it.oqty.is_zero() ? it.rate4 : it.opval.div(it.oqty, rate_scale);
}

std::string method_heading(int method) {
  switch (method) {
    case 2:
      return "STOCK VALUE METHOD: LAST PURCHASE RATE";
    case 3:
      return "STOCK VALUE METHOD: SALE RATE";
    case 4:
      return "STOCK VALUE METHOD: MRP RATE";
    case 5:
      return "STOCK VALUE METHOD: AVERAGE PURCHASE RATE";
    case 6:
      return "STOCK VALUE METHOD: FIFO";
    default:
      return {};
  }
}

}  // namespace vemo::stock::reports
