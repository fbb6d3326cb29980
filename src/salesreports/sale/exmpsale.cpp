/*
 * Builds the per-item figures in passes: bill lines are gathered by document, matched to the
 * accepted bill headers, summed by item, then corrected and priced from the stock rows. The
 * headers drive the summing, so the line map must be filled before billmst is scanned. Names and
 * fallback rates are read into a map up front, so the pricing pass needs no lookup in the items
 * table. The finished rows go to a session cursor that the next run closes and builds again.
 */
#include "salesreports/sale/exmpsale.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "salesreports/frame/rows.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_number;
using frame::column_text;
using table::area;
using table::value;

namespace {

struct row {
  std::string icode, iname;
  decimal iqty, samt, prate;
};

}  // namespace

table::area& exmpsale_report(table::session& s, base::date from, base::date to,
                             const std::string& slcode) {
  using key = std::tuple<std::string, std::string, long>;
  std::map<key, std::vector<frame::sale_line>> lines;
  {
    // The lines are read with empty bounds, since the period is tested on the header's date
    // further down.
    frame::line_source src(data::open(s, "billdata"), frame::line_order::by_document);
    src.in_period({}, {}, [&](const frame::sale_line& l) {
      lines[{l.vr, l.sr, l.num}].push_back(l);
    });
  }
  frame::row_set<row> rows;
  const std::string type = base::alltrim(slcode);
  {
    area& mst = data::open(s, "billmst");
    table::place_kept kept(mst);
    mst.clear_filter();
    data::set_order(mst, "imvrnum");
    mst.scan([&](area& a) {
      const frame::doc_header h = frame::read_header(a);
      // Both ends of the period count, and a bill without a date is left out.
      if (h.date.empty() || h.date < from || to < h.date) return;
      if (column_text(a, "im_sltype") != type || frame::cancelled(h)) return;
      const auto run = lines.find({h.vr, h.sr, h.num});
      if (run == lines.end()) return;
      for (const frame::sale_line& l : run->second) {
        row& r = rows.at(l.icode, [&] { return row{l.icode, {}, {}, {}, {}}; });
        r.samt += frame::v1_bill_discounts(l, &h, true);
        r.iqty += l.qty;
      }
    });
  }
  std::unordered_map<std::string, std::pair<std::string, decimal>> wares;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.set_order("");
    it.scan([&](area& a) {
      // emplace does not overwrite, so the first record scanned wins if a code occurs twice.
      wares.emplace(column_text(a, "item_code"),
                    std::pair(column_text(a, "item_desc"), column_number(a, "item_rate4")));
    });
  }
  stock::lists::period_lines stock(data::open(s, "mr_trn"),
                                   {"mrt_io", "mrt_type", "mrt_rate", "mrt_amt", "mrt_qty"},
                                   "mrticdt", "mrt_date");
  for (row& r : rows.rows()) {
    decimal rate;
    // The numbers passed to text() and number() are positions in the column list above: 2 is
    // mrt_rate, 4 is mrt_qty. The lower bound is empty so that a purchase before the period can
    // still set the rate; each qualifying row overwrites it, so rates 10, 12, 0 leave 12.
    stock.of_item(r.icode, {}, to, [&](const stock::lists::line& m) {
      if (m.text(0) != "I") return;
      const bool sr = m.text(1) == "SR";
      if (!sr && !m.number(2).is_zero()) rate = m.number(2);
      // The scan starts before the period, so its first day has to be tested here for the returns.
      if (sr && !m.date.empty() && !(m.date < from)) {
        r.samt -= m.number(3);
        r.iqty -= m.number(4);
      }
    });
    const auto w = wares.find(r.icode);
    if (rate.is_zero() && w != wares.end()) rate = w->second.second;
    r.prate = rate;
    r.iname = w == wares.end() ? std::string() : w->second.first;
  }
  std::vector<row>& made = rows.rows();
  // Tested after the returns are taken off: sales of 500 against returns of 500 drop the item,
  // while a negative value stays.
  std::erase_if(made, [](const row& x) { return x.samt.is_zero(); });
  std::stable_sort(made.begin(), made.end(),
                   [](const row& a, const row& b) { return a.iname < b.iname; });
  if (s.find("tmpexp")) s.close("tmpexp");
  area& out = s.create_cursor("tmpexp", data::layout({{"sn", 'N', 4},
                                                      {"icode", 'C', 4},
                                                      {"iname", 'C', 45},
                                                      {"iqty", 'N', 13, 3},
                                                      {"pamt", 'N', 12, 2},
                                                      {"samt", 'N', 12, 2},
                                                      {"pfamt", 'N', 12, 2},
                                                      {"prate", 'N', 12, 2}}));
  long long sn = 0;
  for (const row& x : made) {
    // With a rate of 12.50 and a quantity of 3, pamt is 37.50, and a samt of 45.00 gives a pfamt
    // of 7.50.
    const decimal pamt = base::round(x.prate * x.iqty, 2);
    out.append({{"sn", value(++sn)},
                {"icode", value(x.icode)},
                {"iname", value(x.iname.substr(0, 45))},
                {"iqty", value(x.iqty)},
                {"pamt", value(pamt)},
                {"samt", value(x.samt)},
                {"pfamt", value(x.samt - pamt)},
                {"prate", value(x.prate)}});
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::sale
