/*
 * Lists the accounts whose bills reach the amount asked. A first pass over billmst sums the bills
 * by party code; a second over actmst, by name, looks each account up in those sums, so bills
 * whose code has no account do not appear.
 */
#include "vat/taxes/tcsbill.h"

#include <unordered_map>

#include "data/schema/schema.h"
#include "vat/taxes/reading.h"

namespace vemo::vat::taxes {

using base::decimal;
using table::area;
using table::value;

table::area& tcsbill(table::session& s, const tcsbill_request& r) {
  std::unordered_map<std::string, decimal> total;
  along_tag(data::open(s, "billmst"), "", [&](area& a) {
    if (a.text("im_cancel") == "Y") return;
    total[a.text("im_ccode")] += a.number(r.net ? "im_net_amt" : "im_txb_amt");
  });
  if (s.find("overamt")) s.close("overamt");
  area& out = s.create_cursor(
      "overamt", data::layout({{"sr", 'N', 5},      {"code", 'C', 4},    {"pname", 'C', 60},
                               {"ptown", 'C', 35},  {"pstate", 'C', 35}, {"ptin", 'C', 18},
                               {"ppan", 'C', 12},   {"pamt", 'N', 13, 2}}));
  long long sr = 0;
  using table::trimmed;
  along_tag(data::open(s, "actmst"), "act_name", [&](area& a) {
    const std::string code = a.text("am_code");
    if (code == "0001") return;  // cash in hand
    auto at = total.find(code);
    // An account without bills counts as zero, so it is listed when the amount asked is zero or
    // less. A sum equal to the amount is listed too.
    const decimal sum = at == total.end() ? decimal() : at->second;
    if (sum < r.amount) return;
    // Counted after the tests, so the numbers have no gaps.
    out.append({{"sr", value(decimal(++sr))},
                {"code", value(code)},
                {"pname", value(a.text("am_name", trimmed::right).substr(0, 60))},
                {"ptown", value(a.text("am_town", trimmed::right).substr(0, 35))},
                {"pstate", value(a.text("am_state", trimmed::right).substr(0, 35))},
                {"ptin", value(a.text("am_gstin", trimmed::right).substr(0, 18))},
                {"ppan", value(a.text("am_pan", trimmed::right).substr(0, 12))},
                {"pamt", value(sum)}});
  });
  out.go_top();
  return out;
}

}  // namespace vemo::vat::taxes
