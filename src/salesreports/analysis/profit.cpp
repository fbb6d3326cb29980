/*
 * Builds two profit cursors by setting sale amounts against a cost worked out per item. The first
 * report groups all bill lines by document in memory, then walks the bill headers, which decide
 * period, agent and cancellation, and adds each line to a row per item and agent name. The second
 * goes item by item, reading the sale lines, then the notes, then the purchases, and values the
 * net quantity sold. Both read the item master once into a map beforehand.
 */
#include "salesreports/analysis/profit.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/decimal.h"
#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "salesreports/frame/rows.h"
#include "salesreports/sale/itmlist.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::column_number;
using frame::column_text;
using frame::sale_line;
using table::area;
using table::value;

namespace {

// One row of the first report while it is being summed; `pamt` is the cost and `samt` the sale
// amount, and the profit is taken from them only when the row is written.
struct pf_row {
  std::string icode, iname, agent;
  decimal iqty, pamt, samt;
};

// The range of a five-character number field: a minus sign takes one place, so the lowest value is
// -9999 while the highest is 99999.
const decimal five_digits(99999), four_digits_below(-9999);

}  // namespace

table::area& pfrep_report(table::session& s, const pfrep_request& r) {
  // Where an item code occurs twice, the first row read wins, since emplace does not overwrite.
  std::unordered_map<std::string, std::pair<std::string, decimal>> wares;  // name, item_rate4
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.set_order("");
    it.scan([&](area& a) {
      wares.emplace(column_text(a, "item_code"),
                    std::pair(column_text(a, "item_desc"), column_number(a, "item_rate4")));
    });
  }
  std::unordered_map<std::string, std::string> agents;  // the first row of a code
  if (area* agt = data::open_if_exists(s, "agtmst")) {
    table::place_kept kept(*agt);
    agt->clear_filter();
    agt->set_order("");
    agt->scan(
        [&](area& a) { agents.emplace(column_text(a, "agt_code"), column_text(a, "agt_name")); });
  }
  using key = std::tuple<std::string, std::string, long>;
  // Keyed by kind, series and number, the same three values that the header scan below looks up.
  // The lines of the whole table are held in memory, whatever the period.
  std::map<key, std::vector<sale_line>> lines;
  {
    frame::line_source src(data::open(s, "billdata"), frame::line_order::by_document);
    src.in_period({}, {}, [&](const sale_line& l) { lines[{l.vr, l.sr, l.num}].push_back(l); });
  }
  frame::row_set<pf_row> rows;
  const std::string agtcd = base::alltrim(r.agtcd);
  area& mst = data::open(s, "billmst");
  {
    table::place_kept kept(mst);
    mst.clear_filter();
    data::set_order(mst, "imvrnum");
    mst.scan([&](area& a) {
      const frame::doc_header h = frame::read_header(a);
      // Undated bills are left out explicitly; both end dates are included.
      if (h.date.empty() || h.date < r.dt || r.dt1 < h.date) return;
      if ((!agtcd.empty() && h.agent != agtcd) || frame::cancelled(h)) return;
      const auto run = lines.find({h.vr, h.sr, h.num});
      if (run == lines.end()) return;
      const auto ag = agents.find(h.agent);
      const std::string agent = ag == agents.end() ? std::string() : ag->second;
      for (const sale_line& l : run->second) {
        const auto w = wares.find(l.icode);
        const decimal rate4 = w == wares.end() ? decimal() : w->second.second;
        // The key holds the agent's name and not the code, so agents of the same name share a row,
        // as do all bills whose agent is not found, under a blank name.
        pf_row& row = rows.at(l.icode + "|" + agent, [] { return pf_row{}; });
        row.icode = l.icode;
        row.iname = w == wares.end() ? std::string() : w->second.first;
        row.agent = agent;
        row.samt = base::round(row.samt + l.amt, 2);
        // Rounded after each line, not at the end: lines of 1.4 and 1.4 give 1 and then 2. The
        // cost below uses the line's own unrounded quantity.
        row.iqty = base::round(row.iqty + l.qty, 0);
        // A line's own `pack` value is its unit cost when it is not zero; otherwise the item's
        // rate serves. With pack 0 and rate 12.50, a quantity of 10 costs 125.00. An item not in
        // the master then costs nothing.
        row.pamt = base::round(row.pamt + l.qty * (l.pack.is_zero() ? rate4 : l.pack), 2);
        // Tested on the running total after each line, so a total that leaves the range midway
        // stops the run even if later lines would bring it back.
        if (row.iqty > five_digits || row.iqty < four_digits_below)
          throw base::failure("The quantity of " + (row.iname.empty() ? l.icode : row.iname) +
                              " goes beyond five digits");
      }
    });
  }
  std::vector<pf_row>& made = rows.rows();
  // Must come before the count and the numbering, so that dropped rows neither use up serials nor
  // count towards the limit.
  std::erase_if(made, [](const pf_row& x) { return x.samt.is_zero(); });
  std::stable_sort(made.begin(), made.end(),
                   [](const pf_row& a, const pf_row& b) { return a.iname < b.iname; });
  // The serial field has four digits. Both limits are checked before the old tmpexp is closed, so
  // a stopped run leaves the earlier cursor in place.
  if (made.size() > 9999) throw base::failure("The profit report holds more than 9999 rows");
  if (s.find("tmpexp")) s.close("tmpexp");
  const std::vector<data::column> cols = {
      {"sn", 'N', 4},        {"icode", 'C', 4},     {"iname", 'C', 45},
      {"iqty", 'N', 5},      {"pamt", 'N', 12, 2},  {"samt", 'N', 12, 2},
      {"pfamt", 'N', 12, 2}, {"prate", 'N', 12, 2}, {"agent", 'C', 35}};
  area& out = s.create_cursor("tmpexp", data::layout(cols));
  long long sn = 0;
  for (const pf_row& x : made)
    out.append({{"sn", value(++sn)},
                {"icode", value(x.icode)},
                {"iname", value(x.iname.substr(0, 45))},
                {"iqty", value(x.iqty)},
                {"pamt", value(x.pamt)},
                {"samt", value(x.samt)},
                {"pfamt", value(x.samt - x.pamt)},
                {"agent", value(x.agent.substr(0, 35))}});
  out.go_top();
  return out;
}

table::area& itmpf_report(table::session& s, const itmpf_request& r,
                          const std::function<void(const std::string&)>& progress) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  const std::vector<data::column> cols = {
      {"srn", 'N', 5},      {"icode", 'C', 4},    {"iname", 'C', 40},   {"pqty", 'N', 12, 3},
      {"pamt", 'N', 12, 2}, {"sqty", 'N', 12, 3}, {"samt", 'N', 12, 2}, {"pl", 'N', 12, 2}};
  area& out = s.create_cursor("tmpcomm", data::layout(cols));
  // Each item's purchase rate and opening stock.
  struct start {
    decimal rate4, oqty, oval;
  };
  std::unordered_map<std::string, start> starts;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.set_order("");
    it.scan([&](area& a) {
      starts.emplace(column_text(a, "item_code"),
                     start{column_number(a, "item_rate4"), column_number(a, "item_oqty"),
                           column_number(a, "item_opval")});
    });
  }
  frame::line_source sales(data::open(s, "billdata"));
  area* sr = data::open_if_exists(s, "srdata");
  area* pur = data::open_if_exists(s, "purdata");
  // The notes and purchase tables may be absent. Without notes nothing is taken off the sales;
  // without purchases the cost rests on the opening stock or the item's rate.
  std::optional<frame::line_source> notes, buys;
  if (sr) notes.emplace(*sr);
  if (pur) buys.emplace(*pur);
  const std::string grpcd = base::alltrim(r.grpcd);
  long long srn = 0;
  for (const sale::item& it : sale::items_by_name(s)) {
    if (!grpcd.empty() && it.grpcd != grpcd) continue;
    if (progress) progress(it.desc);
    // An item without an entry gets one of zeros here, which ends in a cost of 0 unless purchases
    // supply figures.
    const start& st = starts[it.code];
    decimal oqty = st.oqty, oval = st.oval, rate = st.rate4;
    // The opening rate needs both value and quantity, which also avoids a division by zero: 500
    // over 40 gives 12.50. Otherwise item_rate4 stands until a purchase replaces it.
    if (!oval.is_zero() && !oqty.is_zero()) rate = oval.div(oqty, 2);
    decimal qty, worth;
    sales.of_item(it.code, r.dt, r.dt1, [&](const sale_line& l) {
      qty += l.qty;
      worth += l.taxable.is_zero() ? l.amt : l.taxable;
    });
    if (notes)
      notes->of_item(it.code, r.dt, r.dt1, [&](const sale_line& l) {
        // A debit note adds to quantity and worth, while a note of another kind takes off: sales
        // of 10 with a credit of 3 leave 7.
        const bool debit = l.vr == "D";
        qty += debit ? l.qty : -l.qty;
        worth += debit ? l.amt : -l.amt;
      });
    // Skipped before the purchases are read, as no cost is needed. An item whose returns equal its
    // sales is left out even when the amounts differ.
    if (qty.is_zero()) continue;
    // Read with no start date, so purchases before the period count as well. Each line overwrites
    // `rate`, so the last line delivered sets it; this relies on the lines coming in date order.
    if (buys)
      buys->of_item(it.code, {}, r.dt1, [&](const sale_line& l) {
        oqty += l.qty;
        oval += l.amt;
        rate = l.rate;
      });
    // Multiplying before dividing keeps the cents: 10 sold against 90 in stock worth 1200 gives
    // 133.33, whereas the average rounded first to 13.33 would give 133.30. No stock quantity at
    // all gives a cost of 0.
    const decimal pamt = r.average ? (oqty.is_zero() ? decimal() : (qty * oval).div(oqty, 2))
                                   : base::round(qty * rate, 2);
    const decimal samt = base::round(worth, 2);
    out.append({{"srn", value(++srn)},
                {"icode", value(it.code)},
                {"iname", value(it.desc.substr(0, 40))},
                {"pamt", value(pamt)},
                {"sqty", value(qty)},
                {"samt", value(samt)},
                {"pl", value(samt - pamt)}});
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
