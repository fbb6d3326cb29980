#include "stock/reports/grid.h"

#include <set>

#include "base/text.h"

namespace vemo::stock::reports {

using base::decimal;
using table::value;

namespace {

decimal num(const table::area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal();
}

}  // namespace

grid_rows number_rows(table::area& stk, std::string_view tag,
                      const std::function<bool(const table::area&)>& keep) {
  grid_rows out;
  stk.clear_filter();
  if (stk.find_order(tag)) stk.set_order(tag);
  for (stk.go_top(); !stk.eof(); stk.skip())
    if (!keep || keep(stk)) out.rows.push_back(stk.recno());
  long n = 0;
  for (uint32_t r : out.rows) {
    stk.go(r);
    stk.replace("sno", value(static_cast<long long>(++n)));
    out.totals.opqty += num(stk, "opqty");
    out.totals.purqty += num(stk, "purqty");
    out.totals.saleqty += num(stk, "saleqty");
    out.totals.stkqty += num(stk, "stkqty");
    out.totals.stkval += num(stk, "stkval");
  }
  if (!out.rows.empty())
    stk.go(out.rows.front());
  else
    stk.go_top();
  return out;
}

bool name_holds(const table::area& stk, std::string_view text) {
  const std::string t = base::upper(base::alltrim(text));
  return base::upper(stk.get("iname").text()).find(t) != std::string::npos;
}

std::vector<uint32_t> name_filter(table::area& stk, const std::vector<uint32_t>& rows,
                                  std::string_view text) {
  std::vector<uint32_t> out;
  table::place_kept kept(stk);
  for (uint32_t r : rows) {
    stk.go(r);
    if (name_holds(stk, text)) out.push_back(r);
  }
  return out;
}

const std::vector<std::string>& gst_rates() {
  static const std::vector<std::string> rates = {"0.00", "1.00", "0.01",  "0.25",  "3.00",
                                                 "5.00", "6.00", "12.00", "18.00", "28.00"};
  return rates;
}

std::vector<std::string> hsn_codes(table::area& stk) {
  std::set<std::string> codes;
  table::place_kept kept(stk);
  for (uint32_t r = 1, n = stk.reccount(); r <= n; ++r) {
    stk.go(r);
    if (!stk.deleted()) codes.insert(base::alltrim(stk.get("hsnnm").text()));
  }
  return {codes.begin(), codes.end()};
}

}  // namespace vemo::stock::reports
