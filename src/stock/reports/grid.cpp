/*
 * Helpers behind the stock grids: they number and total the rows of stk, narrow them by name, list
 * codes for choices and step back from a group. A view is a list of record numbers, so
 * `name_filter` can take the rows of `number_rows` and shorten them without touching the table.
 */
#include "stock/reports/grid.h"

#include <set>

#include "base/text.h"
#include "data/open.h"

namespace vemo::stock::reports {

using base::decimal;
using table::value;

namespace {

// A missing column or a value that is not a number counts as zero.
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
  // Numbering waits until the rows are collected, so writing cannot disturb the walk. Kept records
  // 7, 3 and 9 get sno 1, 2 and 3 in that order.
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
  // The match ignores case and may lie anywhere in the name; an empty text matches every row.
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
  // The set sorts the codes and drops duplicates; a row without a code adds one empty entry.
  std::set<std::string> codes;
  table::place_kept kept(stk);
  for (uint32_t r = 1, n = stk.reccount(); r <= n; ++r) {
    stk.go(r);
    if (!stk.deleted()) codes.insert(base::alltrim(stk.get("hsnnm").text()));
  }
  return {codes.begin(), codes.end()};
}

std::optional<std::string> group_name_of(table::session& s, std::string_view code) {
  table::area& grp = data::open(s, "grp_mst");
  // Goes by record number and leaves grp_mst on the matching row; `code` must come in trimmed.
  for (uint32_t r = 1; r <= grp.reccount(); ++r) {
    grp.go(r);
    if (!grp.deleted() && base::alltrim(grp.text("group_code")) == code)
      return base::alltrim(grp.text("group_name"));
  }
  return std::nullopt;
}

bool back_to_groups(runtime::context& ctx) {
  runtime::report_vars& o = ctx.report;
  // Only grpwise without grpwise1 means a group is open. False tells the caller there is no level
  // to step back to.
  if (!o.grpwise || o.grpwise1) return false;
  ctx.output.psf = "S";
  o.grp = 1;
  o.grpwise1 = true;
  o.choice4 = 2;
  o.grpcd.clear();
  o.grpnm.clear();
  return true;
}

}  // namespace vemo::stock::reports
