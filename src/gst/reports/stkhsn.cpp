#include "gst/reports/stkhsn.h"

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// A code's figures: quantities and values of the opening (the items' opening
// stock and what came in before the period), the period's purchases and sales.
struct hsn_sums {
  std::string hsn;
  decimal base_qty, base_val;       // opening stock and purchases before the period
  decimal gone_qty;                 // sold before the period, net of the notes
  decimal purqty, purval, saleqty, saleval;
};

// One pass's sums of a code: amounts and quantities, of C (or the plain sum) and D.
struct sides {
  decimal c, d, cq, dq;
};
using pass_sums = std::map<std::string, sides>;  // by trimmed code, ascending

std::string col_text(const area& a, int c) {
  if (c < 0) return {};
  const value v = a.get(static_cast<size_t>(c));
  return v.type() == value::kind::text ? v.text() : std::string();
}
decimal col_num(const area& a, int c) {
  if (c < 0) return {};
  const value v = a.get(static_cast<size_t>(c));
  return v.type() == value::kind::number ? v.number() : decimal();
}

// One scan of `table`: `take` decides which lines count and which of the two sums
// (0: C or the plain sum, 1: D, -1: none) they go to.
pass_sums sums_of(area& t, const char* hsn, const char* amount, const char* qty,
                  const std::function<int(const area&, const base::date&)>& take) {
  pass_sums out;
  const int h = t.column(hsn), d = t.column("id_date"), a = t.column(amount), q = t.column(qty);
  t.set_order("");
  t.scan([&](area& r) {
    const std::string code = base::alltrim(col_text(r, h));
    if (code.empty()) return;
    const value dv = d >= 0 ? r.get(static_cast<size_t>(d)) : value();
    const base::date day = dv.type() == value::kind::date ? dv.day() : base::date();
    const int which = take(r, day);
    if (which < 0) return;
    sides& s = out[code];
    (which == 0 ? s.c : s.d) += col_num(r, a);
    (which == 0 ? s.cq : s.dq) += col_num(r, q);
  });
  return out;
}

bool cancelled(const area& r) {
  const int c = r.column("id_cancel");
  return base::alltrim(col_text(r, c)) == "Y";
}

int note_kind(const area& r) {
  const std::string vr = base::alltrim(col_text(r, r.column("id_vr")));
  return vr == "C" ? 0 : vr == "D" ? 1 : -1;
}

}  // namespace

hsn_cost hsn_closing(const decimal& base_qty, const decimal& base_val, const decimal& gone_qty,
                     const decimal& purqty, const decimal& purval, const decimal& saleqty) {
  hsn_cost c;
  // The opening at the average cost of what came in before the period.
  c.opqty = base_qty - gone_qty;
  const decimal before_rate =
      base_qty > decimal() ? base_val.div(base_qty, 6) : decimal();
  c.opval = base_qty > decimal() ? base::round(c.opqty * before_rate, 2) : base_val;
  // The closing at the average cost of the opening and the period's purchases.
  const decimal in_qty = c.opqty + purqty;
  c.rate = in_qty > decimal() ? (c.opval + purval).div(in_qty, 3) : base::round(before_rate, 3);
  c.stkqty = in_qty - saleqty;
  if (in_qty > decimal())
    c.stkval = base::round(c.stkqty * (c.opval + purval).div(in_qty, 6), 2);
  else if (base_qty.is_zero() && purqty.is_zero() && saleqty.is_zero() && gone_qty.is_zero())
    c.stkval = base::round(c.opval + purval, 2);  // values without quantities
  else
    c.stkval = base::round(c.stkqty * before_rate, 2);
  return c;
}

area& create_stk(table::session& s) {
  if (area* a = s.find("stk")) {
    a->zap();
    return *a;
  }
  return s.create_cursor("stk", data::layout({{"sno", 'N', 4},
                                              {"iname", 'C', 60},
                                              {"rate", 'N', 12, 3},
                                              {"stkqty", 'N', 12, 3},
                                              {"stkval", 'N', 12, 2},
                                              {"icode", 'C', 4},
                                              {"tag", 'C', 1},
                                              {"nick", 'C', 15},
                                              {"opval", 'N', 12, 2},
                                              {"opqty", 'N', 12, 3},
                                              {"purqty", 'N', 12, 3},
                                              {"purval", 'N', 12, 2},
                                              {"saleqty", 'N', 12, 3},
                                              {"saleval", 'N', 12, 2},
                                              {"purconv", 'N', 10, 3},
                                              {"saleconv", 'N', 10, 3},
                                              {"hsnnm", 'C', 15},
                                              {"gstrt", 'N', 5, 2}}));
}

area& stkhsn(table::session& s, base::date from, base::date to) {
  area& items = data::open(s, "items");
  area& sales = data::open(s, "billdata");
  area& snotes = data::open(s, "srdata");
  area& purch = data::open(s, "purdata");
  area& pnotes = data::open(s, "prdata");
  const auto before = [&](const base::date& d) { return d < from; };
  const auto within = [&](const base::date& d) { return !(d < from) && !(to < d); };

  std::vector<hsn_sums> rows;
  std::unordered_map<std::string, size_t> row_of;
  auto row = [&](const std::string& code) -> hsn_sums& {
    auto [it, made] = row_of.emplace(code, rows.size());
    if (made) rows.push_back({code, {}, {}, {}, {}, {}, {}, {}});
    return rows[it->second];
  };
  using field = decimal hsn_sums::*;
  // A plain pass: the sums, when not both 0, added (or subtracted).
  auto plain = [&](const pass_sums& p, field val, field qty, bool minus) {
    for (const auto& [code, x] : p)
      if (!x.c.is_zero() || !x.cq.is_zero()) {
        hsn_sums& r = row(code);
        if (val) r.*val = base::round(minus ? r.*val - x.c : r.*val + x.c, 2);
        r.*qty = minus ? r.*qty - x.cq : r.*qty + x.cq;
      }
  };
  // A notes pass: C - D (or D - C) added, when the notes do not cancel out.
  auto notes = [&](const pass_sums& p, field val, field qty, bool d_minus_c) {
    for (const auto& [code, x] : p)
      if (!(x.c + x.d).is_zero() || !(x.cq + x.dq).is_zero()) {
        hsn_sums& r = row(code);
        const decimal sign(d_minus_c ? -1 : 1);
        if (val) r.*val = base::round(r.*val + (x.c - x.d) * sign, 2);
        r.*qty += (x.cq - x.dq) * sign;
      }
  };

  plain(sums_of(items, "hsn", "item_opval", "item_oqty",
                [](const area&, const base::date&) { return 0; }),
        &hsn_sums::base_val, &hsn_sums::base_qty, false);
  auto sale_lines = [&](auto when) {
    return sums_of(sales, "id_hsn", "id_taxable", "id_qty",
                   [&](const area& r, const base::date& d) {
                     return !cancelled(r) && when(d) ? 0 : -1;
                   });
  };
  auto sale_notes = [&](auto when) {
    return sums_of(snotes, "id_hsn", "id_amt", "id_qty", [&](const area& r, const base::date& d) {
      return !cancelled(r) && when(d) ? note_kind(r) : -1;
    });
  };
  auto purchases = [&](auto when) {
    return sums_of(purch, "id_hsn", "id_amt", "id_qty",
                   [&](const area&, const base::date& d) { return when(d) ? 0 : -1; });
  };
  auto purchase_notes = [&](auto when) {
    return sums_of(pnotes, "id_hsn", "id_amt", "id_qty",
                   [&](const area& r, const base::date& d) { return when(d) ? note_kind(r) : -1; });
  };
  // Before the period only quantities leave the stock: sales count at their
  // quantity, never at their selling value.
  plain(sale_lines(before), nullptr, &hsn_sums::gone_qty, false);
  notes(sale_notes(before), nullptr, &hsn_sums::gone_qty, true);
  plain(purchases(before), &hsn_sums::base_val, &hsn_sums::base_qty, false);
  notes(purchase_notes(before), &hsn_sums::base_val, &hsn_sums::base_qty, false);
  plain(sale_lines(within), &hsn_sums::saleval, &hsn_sums::saleqty, false);
  notes(sale_notes(within), &hsn_sums::saleval, &hsn_sums::saleqty, true);
  plain(purchases(within), &hsn_sums::purval, &hsn_sums::purqty, false);
  notes(purchase_notes(within), &hsn_sums::purval, &hsn_sums::purqty, false);

  area& stk = create_stk(s);
  long long sno = 0;
  for (const hsn_sums& r : rows) {
    const hsn_cost c = hsn_closing(r.base_qty, r.base_val, r.gone_qty, r.purqty, r.purval,
                                   r.saleqty);
    stk.append({{"sno", value(decimal(++sno))},
                {"hsnnm", value(r.hsn)},
                {"opqty", value(c.opqty)},
                {"opval", value(c.opval)},
                {"purqty", value(r.purqty)},
                {"purval", value(r.purval)},
                {"saleqty", value(r.saleqty)},
                {"saleval", value(r.saleval)},
                {"rate", value(c.rate)},
                {"stkqty", value(c.stkqty)},
                {"stkval", value(c.stkval)}});
  }
  stk.go_top();
  return stk;
}

}  // namespace vemo::gst
