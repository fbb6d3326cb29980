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

struct hsn_sums {
  std::string hsn;
  decimal opval, purval, saleval;
};

// The sums of one pass by trimmed code, ascending.
using pass_sums = std::map<std::string, std::pair<decimal, decimal>>;  // C (or the sum), D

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
pass_sums sums_of(area& t, const char* hsn, const char* amount,
                  const std::function<int(const area&, const base::date&)>& take) {
  pass_sums out;
  const int h = t.column(hsn), d = t.column("id_date"), a = t.column(amount);
  t.set_order("");
  t.scan([&](area& r) {
    const std::string code = base::alltrim(col_text(r, h));
    if (code.empty()) return;
    const value dv = d >= 0 ? r.get(static_cast<size_t>(d)) : value();
    const base::date day = dv.type() == value::kind::date ? dv.day() : base::date();
    const int which = take(r, day);
    if (which < 0) return;
    auto& s = out[code];
    (which == 0 ? s.first : s.second) += col_num(r, a);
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
    if (made) rows.push_back({code, {}, {}, {}});
    return rows[it->second];
  };
  // A plain pass: the sum, when not 0, added (or subtracted) to a column.
  auto plain = [&](const pass_sums& p, decimal hsn_sums::*col, bool minus) {
    for (const auto& [code, s] : p)
      if (!s.first.is_zero()) {
        decimal& v = row(code).*col;
        v = base::round(minus ? v - s.first : v + s.first, 2);
      }
  };
  // A notes pass: when C + D is not 0, C - D (or D - C) added.
  auto notes = [&](const pass_sums& p, decimal hsn_sums::*col, bool d_minus_c) {
    for (const auto& [code, s] : p)
      if (!(s.first + s.second).is_zero()) {
        decimal& v = row(code).*col;
        v = base::round(d_minus_c ? v + s.second - s.first : v + s.first - s.second, 2);
      }
  };

  plain(sums_of(items, "hsn", "item_opval", [](const area&, const base::date&) { return 0; }),
        &hsn_sums::opval, false);
  auto sale_lines = [&](auto when) {
    return sums_of(sales, "id_hsn", "id_taxable", [&](const area& r, const base::date& d) {
      return !cancelled(r) && when(d) ? 0 : -1;
    });
  };
  auto sale_notes = [&](auto when) {
    return sums_of(snotes, "id_hsn", "id_amt", [&](const area& r, const base::date& d) {
      return !cancelled(r) && when(d) ? note_kind(r) : -1;
    });
  };
  auto purchases = [&](auto when) {
    return sums_of(purch, "id_hsn", "id_amt",
                   [&](const area&, const base::date& d) { return when(d) ? 0 : -1; });
  };
  auto purchase_notes = [&](auto when) {
    return sums_of(pnotes, "id_hsn", "id_amt",
                   [&](const area& r, const base::date& d) { return when(d) ? note_kind(r) : -1; });
  };
  plain(sale_lines(before), &hsn_sums::opval, true);
  notes(sale_notes(before), &hsn_sums::opval, false);
  plain(purchases(before), &hsn_sums::opval, false);
  notes(purchase_notes(before), &hsn_sums::opval, false);
  plain(sale_lines(within), &hsn_sums::saleval, false);
  notes(sale_notes(within), &hsn_sums::saleval, true);
  plain(purchases(within), &hsn_sums::purval, false);
  notes(purchase_notes(within), &hsn_sums::purval, false);

  area& stk = create_stk(s);
  long long sno = 0;
  for (const hsn_sums& r : rows)
    stk.append({{"sno", value(decimal(++sno))},
                {"hsnnm", value(r.hsn)},
                {"opval", value(r.opval)},
                {"purval", value(r.purval)},
                {"saleval", value(r.saleval)},
                {"stkval", value(base::round(r.opval + r.purval - r.saleval, 2))}});
  stk.go_top();
  return stk;
}

}  // namespace vemo::gst
