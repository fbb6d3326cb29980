/*
 * Sums the discounted bills of a period into one row per party and writes them to a cursor in name
 * order. Names and towns are loaded from the account master first, so that the single pass over
 * the bills can fill in a party when its first bill turns up. The rows are filtered, sorted and
 * numbered in memory, and only then is the cursor made and filled.
 */
#include "salesreports/analysis/ptyndisc.h"

#include <unordered_map>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/rows.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using table::area;
using table::value;

namespace {

// An absent column or a value of another type gives an empty text instead of a failure.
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

struct row {
  std::string pcode, pname, town;
  decimal netamt, saleamt, discamt;
};

}  // namespace

// Closes an earlier tmpcomm before making the new one. The name tag is defined at once but left
// inactive, so rows are appended in plain order and the caller switches the tag on when the
// filling is done.
table::area& create_tmpcomm(table::session& s) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  area& a = s.create_cursor("tmpcomm", data::layout({{"srn", 'N', 5},
                                                     {"pcode", 'C', 4},
                                                     {"pname", 'C', 40},
                                                     {"town", 'C', 50},
                                                     {"netamt", 'N', 12, 2},
                                                     {"saleamt", 'N', 12, 2},
                                                     {"discamt", 'N', 12, 2}}));
  a.add_order({"pname", "pname", ""});
  a.set_order("");
  return a;
}

table::area& ptyndisc_pass(table::session& s, base::date dt, base::date dt1) {
  struct party {
    std::string name, town;
  };
  std::unordered_map<std::string, party> parties;
  {
    area& a = data::open(s, "actmst");
    table::place_kept kept(a);
    a.clear_filter();
    a.scan([&](area& x) {
      parties.emplace(text(x, "am_code"), party{text(x, "am_name"), text(x, "am_town")});
    });
  }
  frame::row_set<row> rows;
  {
    area& bm = data::open(s, "billmst");
    table::place_kept kept(bm);
    bm.clear_filter();
    data::set_order(bm, "imvrnum");
    const int date_col = bm.column("im_date");
    bm.scan([&](area& x) {
      const std::string code = text(x, "im_ccode");
      // The cash account is recognised by its code alone, before any amount is read.
      if (code == "0001" || stock::lists::cancel_marked(text(x, "im_cancel"))) return;
      const base::date d =
          date_col >= 0 ? x.get(static_cast<size_t>(date_col)).day() : base::date();
      if (d < dt || dt1 < d) return;
      const decimal disc =
          number(x, "im_dis1amt") + number(x, "im_dis2amt") + number(x, "im_dis3amt");
      // Tests the sum of the three discounts, so amounts that cancel each other count as none.
      // Since the bill leaves here, the net and taxable totals cover discounted bills only, not
      // the party's whole sales.
      if (disc.is_zero()) return;
      // A party missing from the master still gets its row, with the code but a blank name and
      // town, and so sorts to the top.
      row& w = rows.at(code, [&] {
        auto p = parties.find(code);
        return p == parties.end() ? row{code} : row{code, p->second.name, p->second.town};
      });
      w.netamt += number(x, "im_net_amt");
      w.saleamt += number(x, "im_txb_amt");
      w.discamt += disc;
    });
  }
  // A party can still end at zero over several bills: 50 on one and -50 on another remove the row,
  // its net and taxable sums included.
  std::erase_if(rows.rows(), [](const row& w) { return w.discamt.is_zero(); });
  // Names are compared at the width of the pname column, the same form in which they are stored,
  // so the serials agree with the tag set at the end.
  rows.order(
      [](const row& a, const row& b) { return base::padr(a.pname, 40) < base::padr(b.pname, 40); });
  area& out = create_tmpcomm(s);
  long long srn = 0;
  for (const row& w : rows.rows())
    out.append({{"srn", value(decimal(++srn))},
                {"pcode", value(w.pcode)},
                {"pname", value(base::padr(w.pname, 40))},
                {"town", value(w.town)},
                {"netamt", value(w.netamt)},
                {"saleamt", value(w.saleamt)},
                {"discamt", value(w.discamt)}});
  // The tag is chosen before going to the top, so the first row is the first by name.
  out.set_order("pname");
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
