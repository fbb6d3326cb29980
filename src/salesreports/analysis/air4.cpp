/*
 * Builds three report cursors from the bill, sale line and account tables. Source rows are first
 * read into memory and then joined there by party, item or sale type code. airbill and flexrep
 * take their party order from a walk of actmst by name, while exporep collects its bills first and
 * sorts them by name afterwards. Each result is returned standing on its first row, and the next
 * run of the same report closes it.
 */
#include "salesreports/analysis/air4.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::column_number;
using frame::column_text;
using table::area;
using table::value;

namespace {

constexpr const char* cash = "0001";

// A result of an earlier run still open under this alias is closed first, so a reference to it
// must not be used after the report runs again.
area& fresh(table::session& s, const char* alias, const std::vector<data::column>& cols) {
  if (s.find(alias)) s.close(alias);
  return s.create_cursor(alias, data::layout(cols));
}

// The accounts in name order, each as fn(area) on its row.
template <class F>
void accounts_by_name(table::session& s, F&& fn) {
  area& act = data::open(s, "actmst");
  table::place_kept kept(act);
  act.clear_filter();
  data::set_order(act, "act_name");
  act.scan(fn);
}

}  // namespace

// The totals are complete before the name walk starts, so each account needs one lookup. A code
// that has bills but no row in actmst gets no line, and an account without a cash bill is not in
// the map, so it stays out even at a threshold of 0.
table::area& airbill_report(table::session& s, const decimal& threshold, bool without_tax) {
  std::unordered_map<std::string, decimal> totals;
  {
    area& mst = data::open(s, "billmst");
    table::place_kept kept(mst);
    mst.clear_filter();
    mst.set_order("");
    mst.scan([&](area& a) {
      if (column_text(a, "im_bc") != "C" ||
          stock::lists::cancel_marked(column_text(a, "im_cancel")))
        return;
      totals[column_text(a, "im_ccode")] +=
          column_number(a, without_tax ? "im_txb_amt" : "im_net_amt");
    });
  }
  area& out = fresh(s, "overamt",
                    {{"sr", 'N', 5},
                     {"code", 'C', 4},
                     {"pname", 'C', 50},
                     {"ptown", 'C', 35},
                     {"pstate", 'C', 25},
                     {"ptin", 'C', 12},
                     {"ppan", 'C', 12},
                     {"pamt", 'N', 13, 2}});
  long long sr = 0;
  accounts_by_name(s, [&](area& a) {
    const std::string code = column_text(a, "am_code");
    if (code == cash) return;
    const auto t = totals.find(code);
    // A total equal to the threshold is listed: with 200000.00, bills of 120000.00 and 80000.00
    // make a row, while a total of 199999.99 does not. sr is raised only after this test, so the
    // numbering has no gaps.
    if (t == totals.end() || t->second < threshold) return;
    out.append({{"sr", value(++sr)},
                {"code", value(code)},
                {"pname", value(column_text(a, "am_name").substr(0, 50))},
                {"ptown", value(column_text(a, "am_town").substr(0, 35))},
                {"pstate", value(column_text(a, "am_state").substr(0, 25))},
                {"ptin", value(column_text(a, "am_tin").substr(0, 12))},
                {"ppan", value(column_text(a, "am_pan").substr(0, 12))},
                {"pamt", value(t->second)}});
  });
  out.go_top();
  return out;
}

table::area& exporep_report(table::session& s, base::date from, base::date to) {
  std::unordered_map<std::string, std::string> scope;  // the first row of a sale type
  // Without invsetup the map stays empty, no bill passes the scope test below, and the report
  // comes out with no rows.
  if (area* inv = data::open_if_exists(s, "invsetup")) {
    table::place_kept kept(*inv);
    inv->clear_filter();
    inv->set_order("");
    inv->scan([&](area& a) { scope.emplace(column_text(a, "sl_code"), column_text(a, "sc")); });
  }
  struct party {
    std::string name, add1, add2, country;
  };
  std::unordered_map<std::string, party> parties;
  {
    area& act = data::open(s, "actmst");
    table::place_kept kept(act);
    act.clear_filter();
    act.set_order("");
    act.scan([&](area& a) {
      const std::string add2 = column_text(a, "am_add2"), add3 = column_text(a, "am_add3");
      parties.emplace(column_text(a, "am_code"),
                      party{column_text(a, "am_name"), column_text(a, "am_add1"),
                            base::alltrim(add2 + " " + add3), column_text(a, "country")});
    });
  }
  struct row {
    std::string pcode, bno;
    party p;
    base::date bdt;
    decimal netamt, netamt2, duty, rodt, rosc;
  };
  std::vector<row> rows;
  {
    area& mst = data::open(s, "billmst");
    table::place_kept kept(mst);
    mst.clear_filter();
    data::set_order(mst, "imvrnum");
    mst.scan([&](area& a) {
      const frame::doc_header h = frame::read_header(a);
      if (h.ccode == cash || frame::cancelled(h)) return;
      if (h.date.empty() || h.date < from || to < h.date) return;
      const auto sc = scope.find(column_text(a, "im_sltype"));
      if (sc == scope.end() || sc->second != "O") return;
      row r;
      r.duty = column_number(a, "duty_draw");
      r.rodt = column_number(a, "rodtep");
      r.rosc = column_number(a, "rosctl");
      // The three amounts are tested by their sum, so 0 + 0 + 12.50 keeps the bill and three zeros
      // drop it.
      if ((r.duty + r.rodt + r.rosc).is_zero()) return;
      r.pcode = h.ccode;
      // A bill whose party has no account row is kept with blank name and address, and sorts
      // before the named parties.
      if (const auto p = parties.find(h.ccode); p != parties.end()) r.p = p->second;
      const std::string prefix = column_text(a, "im_prefix");
      // A stored im_prefix stands in for the composed number; without one, kind S, series A and
      // number 125 give SA125. The cut to 16 is the width of bno.
      r.bno = (prefix.empty() ? h.vr + h.sr + std::to_string(h.num) : prefix).substr(0, 16);
      r.bdt = h.date;
      r.netamt = h.net_amt;
      r.netamt2 = column_number(a, "im_net_exp");
      rows.push_back(std::move(r));
    });
  }
  // The sort has to be stable: bills of one name then keep the imvrnum order in which they were
  // collected. Names are compared in full, before the cut to 80.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const row& x, const row& y) { return x.p.name < y.p.name; });
  area& out = fresh(s, "tmpcomm",
                    {{"srn", 'N', 5},
                     {"pcode", 'C', 4},
                     {"pname", 'C', 80},
                     {"padd1", 'C', 80},
                     {"padd2", 'C', 80},
                     {"town", 'C', 50},
                     {"netamt", 'N', 12, 2},
                     {"bno", 'C', 16},
                     {"bdt", 'D'},
                     {"netamt2", 'N', 10, 2},
                     {"duty", 'N', 10, 2},
                     {"rodt", 'N', 10, 2},
                     {"rosc", 'N', 10, 2}});
  long long srn = 0;
  // Numbered after the sort, so srn follows the order of the report. The town column is filled
  // from the account's country.
  for (const row& r : rows)
    out.append({{"srn", value(++srn)},
                {"pcode", value(r.pcode)},
                {"pname", value(r.p.name.substr(0, 80))},
                {"padd1", value(r.p.add1.substr(0, 80))},
                {"padd2", value(r.p.add2.substr(0, 80))},
                {"town", value(r.p.country.substr(0, 50))},
                {"netamt", value(r.netamt)},
                {"bno", value(r.bno)},
                {"bdt", value(r.bdt)},
                {"netamt2", value(r.netamt2)},
                {"duty", value(r.duty)},
                {"rodt", value(r.rodt)},
                {"rosc", value(r.rosc)}});
  out.go_top();
  return out;
}

// Lines are grouped by party before the accounts are walked, so a party without a line in the
// period adds nothing, and lines whose party has no account row are not shown.
table::area& flexrep_report(table::session& s, base::date from, base::date to,
                            const std::string& ptycd) {
  std::unordered_map<std::string, std::string> names;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.set_order("");
    it.scan(
        [&](area& a) { names.emplace(column_text(a, "item_code"), column_text(a, "item_desc")); });
  }
  // The period's live lines by party, in kind and number order.
  std::unordered_map<std::string, std::vector<frame::sale_line>> by_party;
  {
    frame::line_source src(data::open(s, "billdata"), frame::line_order::by_document);
    src.in_period(from, to, [&](const frame::sale_line& l) { by_party[l.ccode].push_back(l); });
  }
  area& out = fresh(s, "flexrep",
                    {{"code", 'C', 4},
                     {"pname", 'C', 50},
                     {"ptown", 'C', 50},
                     {"bdt", 'D'},
                     {"bno", 'N', 5},
                     {"iname", 'C', 40},
                     {"size1", 'N', 5, 2},
                     {"size2", 'N', 5, 2},
                     {"size3", 'N', 8, 2},
                     {"pcs", 'N', 5},
                     {"totsize", 'N', 10, 2},
                     {"rate", 'N', 10, 2},
                     {"amt", 'N', 12, 2},
                     {"detail", 'C', 30}});
  // STR pads the number to five characters, so 9 sorts before 125 within a party and date; without
  // the padding the text 125 would come first. The tag is set as the order once the rows are in.
  out.add_order({"flexrep", "pname+DTOS(bdt)+STR(bno,5)", ""});
  out.set_order("");
  const std::string only = base::alltrim(ptycd);
  const decimal hundred(100);
  accounts_by_name(s, [&](area& a) {
    const std::string code = column_text(a, "am_code");
    if (!only.empty() && code != only) return;
    const auto run = by_party.find(code);
    if (run == by_party.end()) return;
    const std::string name = column_text(a, "am_name"), town = column_text(a, "am_town");
    for (const frame::sale_line& l : run->second) {
      // N(5,2) ends at 99.99, as 100.00 needs six characters. The test runs only for the parties
      // taken, so a large size of another party does not stop a run for one party.
      if (l.inch1 >= hundred || l.inch2 >= hundred)
        throw base::failure("A size of 100 or more on bill " + l.vr + l.sr + std::to_string(l.num) +
                            " of " + l.date.dmy() + " of " + name +
                            " is more than the report holds");
      // An item code missing from items leaves iname blank; the line itself stays in the report.
      const auto it = names.find(l.icode);
      // size3 is the product of the two sizes, rounded: 12.25 by 8.31 is 101.7975 and is written
      // as 101.80.
      out.append({{"code", value(code)},
                  {"pname", value(name.substr(0, 50))},
                  {"ptown", value(town.substr(0, 50))},
                  {"bdt", value(l.date)},
                  {"bno", value(static_cast<long long>(l.num))},
                  {"iname", value(it == names.end() ? std::string() : it->second.substr(0, 40))},
                  {"size1", value(l.inch1)},
                  {"size2", value(l.inch2)},
                  {"size3", value(base::round(l.inch1 * l.inch2, 2))},
                  {"pcs", value(static_cast<long long>(l.pcs))},
                  {"totsize", value(l.qty)},
                  {"rate", value(l.rate)},
                  {"amt", value(l.amt)},
                  {"detail", value(l.idesc.substr(0, 30))}});
    }
  });
  out.set_order("flexrep");
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
