/*
 * Turns the period's bills or purchases into rows of item, party and document, and loads them into
 * a cursor for listing. The pass reads the headers first, then files the document lines under
 * their headers, regroups them by item, and finally walks the items in name order to build rows.
 * The by-item lists point into the header vector, so that vector must be complete before they are
 * filled. Rows are appended to the caller's vector, so several passes can be gathered before the
 * cursor is written.
 */
#include "salesreports/sale/itmslpr.h"

#include <map>
#include <tuple>
#include <unordered_map>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "salesreports/frame/rows.h"
#include "salesreports/sale/itmlist.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_number;
using frame::column_text;
using frame::doc_header;
using frame::sale_line;
using table::area;
using table::value;

namespace {

// currs is the header's im_currs, the factor that turns the rate of a foreign-currency sale into
// the listed one; zero means no conversion.
struct bill {
  doc_header h;
  decimal currs;
};

// A line of a bill of the period, filed under its item.
struct filed {
  // Points into the bills vector of the pass, which must neither grow nor go away while filed
  // lines are in use.
  const bill* b;
  sale_line l;
};

// The document's number as the list shows it.
std::string number_text(const doc_header& h, bool purchase) {
  // Purchase 42 becomes "42" padded on the left to 10 places, while a sale of kind S, series A and
  // number 42 becomes "SA-42". The text is part of the row key, so it also decides which lines
  // share a row.
  if (purchase) return base::padl(std::to_string(h.num), 10);
  return h.vr + h.sr + "-" + std::to_string(h.num);
}

struct party {
  std::string name, town;
};

}  // namespace

void itmslpr_pass(table::session& s, const itmslpr_request& r, std::vector<itmslpr_row>& out) {
  // Purchases are matched without the series, whatever the setting says.
  const bool series = !r.purchase && data::setting(s, "printset", "mul_sr") == "Y";
  // The headers of the period in imvrnum order.
  std::vector<bill> bills;
  {
    area& mst = data::open(s, r.purchase ? "purmst" : "billmst");
    table::place_kept kept(mst);
    mst.clear_filter();
    data::set_order(mst, "imvrnum");
    mst.scan([&](area& a) {
      bill b{frame::read_header(a), column_number(a, "im_currs")};
      // Both ends of the period count as inside it, and a header without a date is dropped.
      if (b.h.date.empty() || b.h.date < r.dt || r.dt1 < b.h.date) return;
      if (frame::cancelled(b.h)) return;
      bills.push_back(std::move(b));
    });
  }
  // The lines by document key (kind, series when mul_sr is "Y", number).
  using key = std::tuple<std::string, std::string, long>;
  std::map<key, std::vector<sale_line>> lines;
  {
    frame::line_source src(data::open(s, r.purchase ? "purdata" : "billdata"),
                           frame::line_order::by_document);
    // The dates passed are empty because the headers above have already decided the period; a line
    // counts when its document was taken.
    src.in_period({}, {}, [&](const sale_line& l) {
      lines[{l.vr, series ? l.sr : std::string(), l.num}].push_back(l);
    });
  }
  std::unordered_map<std::string, std::vector<filed>> by_item;
  for (const bill& b : bills) {
    // This key must be built exactly like the one used when filing the lines, with the series
    // blanked under the same condition, or no line would be found.
    auto at = lines.find({b.h.vr, series ? b.h.sr : std::string(), b.h.num});
    if (at == lines.end()) continue;
    // Where documents share a key, the party code decides whose line it is. Walking bills in order
    // also leaves each item's list in header order, which settles what "last line" means below.
    for (const sale_line& l : at->second)
      if (l.ccode == b.h.ccode) by_item[l.icode].push_back({&b, l});
  }
  std::unordered_map<std::string, party> parties;
  {
    area& act = data::open(s, "actmst");
    table::place_kept kept(act);
    act.clear_filter();
    act.set_order("");
    // emplace keeps the first account of a code that occurs twice.
    act.scan([&](area& a) {
      parties.emplace(column_text(a, "am_code"),
                      party{column_text(a, "am_name"), column_text(a, "am_town")});
    });
  }
  const std::string grpcd = base::alltrim(r.grpcd);
  for (const item& it : items_by_name(s)) {
    if (!grpcd.empty() && it.grpcd != grpcd) continue;
    const auto run = by_item.find(it.code);
    if (run == by_item.end()) continue;
    // A fresh set per item and per call, so rows merge within one item of one pass and not beyond
    // it.
    frame::row_set<itmslpr_row> rows;
    decimal qty, amt;
    std::string last;
    for (const filed& f : run->second) {
      const doc_header& h = f.b->h;
      const sale_line& l = f.l;
      decimal worth = l.amt;
      if (!r.purchase) worth = frame::v1_bill_discounts(l, &h, it.disyn != "N");
      const auto p = parties.find(h.ccode);
      const bool known = p != parties.end();
      const std::string num = number_text(h, r.purchase);
      // Two lines of one item on the same document share this key: quantities 4 and 6 give one row
      // of 10, with the rate of the later line.
      const std::string k = it.code + "|" + h.ccode + "|" + num;
      itmslpr_row& row = rows.at(k, [] { return itmslpr_row{}; });
      row.icode = it.code;
      row.iname = it.desc.substr(0, 40);
      row.pcode = r.purchase || !known ? std::string() : h.ccode;
      row.pname = known ? p->second.name : std::string();
      row.ptown = known ? p->second.town : std::string();
      row.date = h.date;
      row.num = num;
      row.qty += l.qty;
      row.rate = l.rate;
      row.amount += l.amt;
      if (!r.purchase && !f.b->currs.is_zero()) {
        // A quantity of 10 at 2.50 with a factor of 80 gives a rate of 200.00 and an amount of
        // 2000.00. The amount is worked out again from the row's whole quantity, replacing the
        // stored sum.
        row.rate = base::round(row.rate * f.b->currs, 2);
        row.amount = base::round(row.qty * row.rate, 2);
        worth = row.amount;
      }
      qty += l.qty;
      amt += worth;
      last = k;
    }
    std::vector<itmslpr_row>& made = rows.rows();
    if (!(qty + amt).is_zero() && !last.empty()) {
      // For a sale without conversion the average rests on amounts after bill discounts, so it can
      // differ from the listed amount over quantity. Quantity 10 worth 255.00 gives 25.50; a zero
      // quantity gives zero instead of a division. The key in last was made in the loop, so this
      // adds no row.
      const decimal avg = qty.is_zero() ? decimal() : amt.div(qty, 2);
      rows.at(last, [] { return itmslpr_row{}; }).avgrate = avg;
    }
    out.insert(out.end(), made.begin(), made.end());
  }
}

table::area& write_itmslpr(table::session& s, const std::vector<itmslpr_row>& rows) {
  // A cursor left by an earlier call is closed first, so the name is free and references to the
  // old one must not be used afterwards.
  if (s.find("tmpexp")) s.close("tmpexp");
  const std::vector<data::column> cols = {
      {"icode", 'C', 4},    {"iname", 'C', 40},     {"pcode", 'C', 4},      {"pname", 'C', 60},
      {"ptown", 'C', 25},   {"date", 'D'},          {"num", 'C', 12},       {"qty", 'N', 12, 3},
      {"rate", 'N', 10, 2}, {"amount", 'N', 12, 2}, {"avgrate", 'N', 10, 2}};
  area& a = s.create_cursor("tmpexp", data::layout(cols));
  a.add_order({"iddtnum", "iname+DTOS(date)+pname", ""});
  // Rows go in with no order selected; the tag is chosen once all are stored, before moving to its
  // first row.
  a.set_order("");
  for (const itmslpr_row& w : rows)
    a.append({{"icode", value(w.icode)},
              {"iname", value(w.iname)},
              {"pcode", value(w.pcode)},
              {"pname", value(w.pname.substr(0, 60))},
              {"ptown", value(w.ptown.substr(0, 25))},
              {"date", value(w.date)},
              {"num", value(w.num.substr(0, 12))},
              {"qty", value(w.qty)},
              {"rate", value(w.rate)},
              {"amount", value(w.amount)},
              {"avgrate", value(w.avgrate)}});
  a.set_order("iddtnum");
  a.go_top();
  return a;
}

std::string itmslpr_heading(const itmslpr_request& r) {
  return std::string(r.purchase ? "PURCHASE REPORT FROM " : "SALE REPORT FROM ") + r.dt.dmy() +
         " TO " + r.dt1.dmy();
}

}  // namespace vemo::salesreports::sale
