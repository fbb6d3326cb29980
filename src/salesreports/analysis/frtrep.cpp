/*
 * Gathers freight per party from one walk over billmst and writes the totals to the cursor
 * tmpcomm. The bills are summed in memory first, because a party's bills need not stand together
 * along imvrnum. The rows are then sorted by party name and numbered, so srn follows the name
 * order. Both functions share tmpcomm by its alias in the session.
 */
#include "salesreports/analysis/frtrep.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "salesreports/frame/rows.h"
#include "salesreports/sale/billitem.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using table::area;
using table::value;

table::area& create_freight_cursor(table::session& s) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  const std::vector<data::column> cols = {{"srn", 'N', 5},        {"pcode", 'C', 4},
                                          {"pname", 'C', 80},     {"town", 'C', 50},
                                          {"netamt", 'N', 12, 2}, {"frtinbn", 'N', 12, 2},
                                          {"frtto", 'N', 12, 2},  {"frtself", 'N', 12, 2}};
  area& a = s.create_cursor("tmpcomm", data::layout(cols));
  a.add_order({"pname", "pname", ""});
  a.set_order("pname");
  return a;
}

table::area& frtrep_report(table::session& s, base::date dt, base::date dt1) {
  area* found = s.find("tmpcomm");
  // An open tmpcomm is reused only when it has the column frtself; one of another layout is closed
  // and built again.
  area& out = found && found->column("frtself") >= 0 ? *found : create_freight_cursor(s);
  out.clear_filter();
  out.zap();
  const auto parties = sale::read_parties(s);

  struct party_row {
    std::string pcode, pname, town;
    decimal netamt, frtinbn, frtto, frtself;
  };
  frame::row_set<party_row> rows;
  area& mst = data::open(s, "billmst");
  const stock::lists::line_columns cols(
      mst, {"im_ccode", "im_cancel", "im_date", "im_frtamt", "im_frtpay", "im_net_amt"});
  ledger::prefix_run(mst, "imvrnum", std::string()).each([&](uint32_t, std::string_view b) {
    const std::string ccode = cols.text(b, 0);
    if (ccode == "0001" || cols.text(b, 1) == "Y") return;
    const base::date d = cols.day(b, 2);
    if (d.empty() || d < dt || dt1 < d) return;
    const decimal frtamt = cols.number(b, 3), frtpay = cols.number(b, 4);
    // The sum is tested, not each amount: 100 and -100 drop the whole bill, its net amount
    // included.
    if ((frtamt + frtpay).is_zero()) return;
    // The row is made at the party's first counted bill; a code not found in parties keeps blank
    // name and town.
    party_row& p = rows.at(ccode, [&] {
      const auto at = parties.find(ccode);
      return party_row{ccode, at == parties.end() ? std::string() : at->second.name,
                       at == parties.end() ? std::string() : at->second.town};
    });
    p.netamt += cols.number(b, 5);
    p.frtinbn += frtamt;
    // A frtpay of 50 adds 50 to frtto; -30 adds 30 to frtself, so both columns hold positive
    // amounts.
    if (frtpay > decimal())
      p.frtto += frtpay;
    else
      p.frtself += -frtpay;
  });
  rows.order([](const party_row& a, const party_row& b) { return a.pname < b.pname; });
  table::changes c;
  long long srn = 0;
  for (const party_row& p : rows.rows()) {
    c = {{"srn", value(decimal(++srn))},
         {"pcode", value(p.pcode)},
         {"pname", value(p.pname.substr(0, 80))},
         {"town", value(p.town.substr(0, 50))},
         {"netamt", value(p.netamt)},
         {"frtinbn", value(p.frtinbn)},
         {"frtto", value(p.frtto)},
         {"frtself", value(p.frtself)}};
    out.append(c);
  }
  out.set_order("pname");
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
