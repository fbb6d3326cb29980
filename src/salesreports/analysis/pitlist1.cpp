/*
 * Joins bills to their item lines in memory and writes one row per bill that holds something of
 * the chosen group. The pass first collects the group's item codes, then the period's bills by
 * party, then sums the lines by kind, series and number. Only after that does it walk the account
 * master, which sets the party order and looks up both maps. The marks of a selective run are
 * cleared last, because the earlier scans read them.
 */
#include "salesreports/analysis/pitlist1.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::sale_line;
using table::area;
using table::value;

namespace {

// A missing column or a value that is not text reads as empty, so tables without an optional
// column still pass. Both sides of each look-up go through this trimming, which is what lets
// im_ccode match am_code.
std::string text(const area& a, const char* c) {
  const int at = a.column(c);
  if (at < 0) return {};
  const value v = a.get(static_cast<size_t>(at));
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number(const area& a, const char* c) {
  const int at = a.column(c);
  if (at < 0) return {};
  const value v = a.get(static_cast<size_t>(at));
  return v.type() == value::kind::number ? v.number() : decimal();
}

using bill_key = std::tuple<std::string, std::string, long>;

// One sale bill of the period. `net` comes from the bill header and is shown in the discount list
// only; all other figures are summed from the lines.
struct bill {
  std::string vr, sr;
  long num = 0;
  base::date date;
  decimal net;
};

// The figures of a bill's counted lines.
struct sums {
  decimal fqty, qty, amount, mrp, td, tdrt, cd;
};

area& create_ptyit(table::session& s) {
  if (s.find("ptyit")) s.close("ptyit");
  return s.create_cursor("ptyit", data::layout({{"sn", 'N', 5},
                                                {"pcode", 'C', 4},
                                                {"pname", 'C', 80},
                                                {"grpnm", 'C', 35},
                                                {"grpcd", 'C', 4},
                                                {"bdate", 'D'},
                                                {"bno", 'C', 30},
                                                {"fqty", 'N', 10, 3},
                                                {"qty", 'N', 10, 3},
                                                {"amount", 'N', 12, 2},
                                                {"mrp", 'N', 10, 2},
                                                {"tdamt", 'N', 10, 2},
                                                {"tdrt", 'N', 5, 2},
                                                {"cdamt", 'N', 10, 2},
                                                {"netamt", 'N', 12, 2}}));
}

// Blanks a selection column in the whole table. The filter is lifted first so that marks on hidden
// rows go too, and rows already blank are not written. A table without the column is left alone.
void clear_marks(area& a, const char* col) {
  if (a.column(col) < 0) return;
  table::place_kept kept(a);
  a.clear_filter();
  a.scan([&](area& x) {
    if (!text(x, col).empty()) x.replace(col, value(""));
  });
}

}  // namespace

table::area& pitlist1_pass(table::session& s, const pitlist1_request& r) {
  const bool discount = r.kind == group_list::discount;
  const std::string grpcd = base::alltrim(r.grpcd);
  // The items of the group that the look-up finds.
  std::unordered_map<std::string, bool> counted;
  area& items = data::open(s, "items");
  {
    table::place_kept kept(items);
    items.clear_filter();
    items.scan([&](area& x) {
      // With item marks on, an item must both be marked "Y" and belong to the group; the mark
      // alone does not bring it in.
      if (r.item_marks && text(x, "it_sel") != "Y") return;
      if (text(x, "item_grpcd") == grpcd) counted.emplace(text(x, "item_code"), true);
    });
  }
  // Every bill by party (imcdedt), then in kind, number and date order.
  std::unordered_map<std::string, std::vector<bill>> by_party;
  {
    area& bm = data::open(s, "billmst");
    table::place_kept kept(bm);
    bm.clear_filter();
    data::set_order(bm, "imcdedt");
    const int dc = bm.column("im_date");
    bm.scan([&](area& x) {
      const base::date d = dc >= 0 ? x.get(static_cast<size_t>(dc)).day() : base::date();
      // Both end dates belong to the period. Cancelled bills stop here, so their lines may be
      // summed below but are never looked up.
      if (d < r.dt || r.dt1 < d || stock::lists::cancel_marked(text(x, "im_cancel"))) return;
      by_party[text(x, "im_ccode")].push_back(bill{text(x, "im_vr"), text(x, "im_sr"),
                                                   static_cast<long>(number(x, "im_num").to_ll()),
                                                   d, number(x, "im_net_amt")});
    });
  }
  for (auto& [code, bills] : by_party)
    std::stable_sort(bills.begin(), bills.end(), [](const bill& a, const bill& b) {
      // The series is not compared: bills of the same kind, number and date but different series
      // stay in the order the scan gave them, as the sort is stable.
      return std::tie(a.vr, a.num, a.date) < std::tie(b.vr, b.num, b.date);
    });
  // The counted lines of every bill, in one pass.
  std::map<bill_key, sums> of_bill;
  {
    frame::line_source lines(data::open(s, "billdata"), frame::line_order::by_document);
    // Empty dates are passed because the bill's own date decides the period: a sum whose bill is
    // not in `by_party` is simply never used.
    lines.in_period({}, {}, [&](const sale_line& l) {
      if (!counted.count(l.icode)) return;
      // The discount list takes a line only for its trade discount; a line with nothing but a cash
      // discount adds neither quantity nor amount.
      if (discount && l.td.is_zero()) return;
      sums& t = of_bill[bill_key{l.vr, l.sr, l.num}];
      t.fqty += l.free;
      // Goods billed at no rate count as free. A line of 10 with 2 free adds 10 to qty and 2 to
      // fqty, but at rate 0 it adds all 12 to fqty and no MRP value.
      if (l.rate.is_zero()) {
        t.fqty += l.qty;
      } else {
        t.qty += l.qty;
        if (!discount) t.mrp += l.mrp * l.qty;
      }
      if (discount) {
        t.td += l.td;
        t.cd += l.cd;
        // The rate is not summed; a bill whose lines carry different rates shows that of the last
        // counted line.
        t.tdrt = l.tdrt;
        t.amount += l.amt;
      } else {
        // In the sale list the line discounts come off here: 10 at 50 with 20 trade and 10 cash
        // discount gives 470. The discount list above takes the line's stored amount instead.
        t.amount += l.qty * l.rate - l.td - l.cd - l.discrs;
      }
    });
  }

  area& out = create_ptyit(s);
  area& act = data::open(s, "actmst");
  {
    table::place_kept kept(act);
    act.scan([&](area& x) {
      if (r.party_marks && text(x, "select") != "Y") return;
      const std::string code = text(x, "am_code");
      auto bills = by_party.find(code);
      // Accounts without a bill in the period leave no row, and bills whose party is not in the
      // master are not listed.
      if (bills == by_party.end()) return;
      const std::string pname = text(x, "am_name") + " " + text(x, "am_town");
      // The serial starts again at 1 for each party and rises only for bills written, so bills
      // skipped below leave no gaps.
      long long sn = 0;
      for (const bill& b : bills->second) {
        auto t = of_bill.find(bill_key{b.vr, b.sr, b.num});
        if (t == of_bill.end()) continue;
        const sums& f = t->second;
        // A bill whose counted figures cancel out is dropped: the discount list tests trade plus
        // cash discount, the sale list the amount, before rounding.
        if (discount ? (f.td + f.cd).is_zero() : f.amount.is_zero()) continue;
        // In `bno` a blank holds the place of an empty series, so kind S and number 12 give "S
        // -12", and with series A "SA-12".
        std::vector<std::pair<std::string, value>> row = {
            {"sn", value(decimal(++sn))},
            {"pcode", value(code)},
            {"pname", value(pname)},
            {"grpnm", value(r.grpnm)},
            {"grpcd", value(r.grpcd)},
            {"bdate", value(b.date)},
            {"bno", value(b.vr + (b.sr.empty() ? " " : b.sr) + "-" + std::to_string(b.num))},
            {"fqty", value(f.fqty)},
            {"qty", value(f.qty)},
            {"amount", value(base::round(f.amount, 2))}};
        // The layout serves both lists; each run fills only its own columns and leaves those of
        // the other unset.
        if (discount) {
          row.push_back({"tdamt", value(f.td)});
          row.push_back({"tdrt", value(f.tdrt)});
          row.push_back({"cdamt", value(f.cd)});
          row.push_back({"netamt", value(b.net)});
        } else {
          row.push_back({"mrp", value(base::round(f.mrp, 2))});
        }
        out.append(row);
      }
    });
  }
  if (r.item_marks) clear_marks(items, "it_sel");
  if (r.party_marks) clear_marks(act, "select");
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
