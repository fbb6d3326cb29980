#include "stock/reports/valuation.h"

namespace vemo::stock::reports {

namespace {

constexpr int rate_scale = 15;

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
    else if (m.type != "SR" || v.sr_rate)
      rt = m.rate;
  } else if (method == 3 && !m.inward) {
    rt = m.rate.is_zero() ? it.rate : m.rate;
  }
}

void finish_rate(const item_basis& it, item_figures& f, int method) {
  if (method == 4) f.rt = it.mrp;
  if (method == 5) f.rt = f.purqty.is_zero() ? it.rate4 : f.amt.div(f.purqty, rate_scale);
}

item_figures summary(const item_basis& it, const std::vector<movement>& rows, const valuation& v) {
  item_figures f;
  f.rt = preset(it, v.method);
  f.oqty = f.ttbal = it.oqty;
  decimal free;
  for (const movement& m : rows) {
    if ((m.no && !v.count_no) || m.date.empty() || m.date >= v.from) continue;
    if (m.inward) {
      f.oqty += m.qty;
      f.ttbal += m.qty;
    } else {
      f.oqty -= m.qty;
      f.ttbal -= m.qty;
      free += m.free;
    }
  }
  if (v.gluto) {
    const decimal packs = in_packs(free, it.pack);
    f.oqty -= packs;
    f.ttbal -= packs;
  }
  if (v.method == 5) {
    f.amt = it.opval.is_zero() || v.opening_at_rate4 ? f.oqty * it.rate4 : it.opval;
    f.purqty = it.oqty;
  }
  free = decimal();
  for (const movement& m : rows) {
    if ((m.no && !v.count_no) || m.stkdt.empty() || m.stkdt < v.from || m.stkdt > v.to) continue;
    if (m.inward) {
      f.addq += m.qty;
      f.pamt += m.amt;
      f.ttbal += m.qty;
      f.purqty += m.qty;
      f.amt += m.amt;
      if (m.type == "CN") f.pconv += m.qty;
    } else {
      f.saleq += m.qty;
      f.samt += m.amt;
      f.ttbal -= m.qty;
      free += m.free;
      if (m.x) f.purqty -= m.qty;
      if (m.type == "CN") f.sconv += m.qty;
    }
    take_rate(it, m, v, f.rt);
  }
  if (v.gluto) {
    const decimal packs = in_packs(free, it.pack);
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

item_figures list(const item_basis& it, const std::vector<movement>& rows, const valuation& v) {
  item_figures f;
  f.rt = preset(it, v.method);
  f.ttbal = it.oqty;
  decimal free, pur_qty, pur_amt;
  for (const movement& m : rows) {
    if (m.no) continue;
    if (!m.stkdt.empty() && m.stkdt <= v.to) {
      if (m.inward) {
        f.ttbal += m.qty;
        f.addq += m.qty;
        pur_qty += m.qty;
        pur_amt += m.amt;
        free -= m.free;
      } else {
        f.ttbal -= m.qty;
        f.saleq += m.qty;
        free += m.free;
      }
    }
    take_rate(it, m, v, f.rt);
  }
  if (v.method == 5) {
    f.amt = (it.opval.is_zero() ? it.oqty * it.rate4 : it.opval) + pur_amt;
    f.purqty = it.oqty + pur_qty;
  }
  if (v.gluto) f.ttbal -= in_packs(free, it.pack);
  finish_rate(it, f, v.method);
  return f;
}

}  // namespace

item_figures chkop(const item_basis& it, const std::vector<movement>& rows, const valuation& v) {
  return v.k == kind::summary ? summary(it, rows, v) : list(it, rows, v);
}

decimal fifo_rate(const item_basis& it, const std::vector<movement>& rows, base::date from,
                  base::date to) {
  struct layer {
    decimal qty, val, rate, left;
  };
  std::vector<layer> layers;
  (void)from;  // the opening layer's date: it stands first whatever its date
  if (!it.oqty.is_zero())
    layers.push_back({it.oqty, it.opval, it.opval.div(it.oqty, rate_scale), {}});
  decimal out;
  for (const movement* m : by_date_and_number(rows)) {
    if (m->no || m->date.empty() || m->date > to) continue;
    if (m->inward)
      layers.push_back({m->qty, m->amt, m->rate, {}});
    else
      out += m->qty;
  }
  decimal qty_left, val_left;
  for (layer& l : layers) {
    if (l.qty.is_zero()) continue;
    if (out.is_zero()) {
      l.left = l.qty;
    } else if (l.qty <= out) {
      out -= l.qty;
      continue;  // used up
    } else {
      l.left = l.qty - out;
      out = decimal();
    }
    qty_left += l.left;
    val_left += (l.val * l.left).div(l.qty, rate_scale);
  }
  if (!qty_left.is_zero()) return val_left.div(qty_left, rate_scale);
  return layers.empty() ? it.rate4 : layers.back().rate;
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
