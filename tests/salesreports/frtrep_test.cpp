// The party-wise freight report over a small year: the bills that carry
// freight per party against a plain recompute over every bill, the freight to
// pay split by its sign, and the bills that never count.
#include <gtest/gtest.h>

#include <map>

#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/analysis/frtrep.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
// April to December fall in 2024 and January to March in 2025, so D(3, 31) lies after D(4, 1).
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

TEST(frtrep, freight_per_party_in_name_order) {
  sale_year y("frtrep");
  y.s->close_all();
  y.s->close_all();
  y.party("0001", "CASH", "");
  y.party("0101", "RAM", "AGRA");
  y.party("0102", "SHYAM", "DELHI");
  y.party("0103", "NOFREIGHT", "PUNE");
  y.party("0104", "AJAY", "PUNE");
  long long bills = 0;
  // Numbers the bills 1, 2, 3 in call order through the captured counter, so no two share im_num.
  // The cancel mark is blank unless given.
  auto bill = [&](const char* pty, date d, const char* net, const char* frt, const char* pay,
                  const char* cancel = "") {
    stock_year::rows(*y.s, "billmst",
                     {{{"im_vr", value("S")},
                       {"im_num", value(++bills)},
                       {"im_date", value(d)},
                       {"im_ccode", value(pty)},
                       {"im_net_amt", value(sd(net))},
                       {"im_frtamt", value(sd(frt))},
                       {"im_frtpay", value(sd(pay))},
                       {"im_cancel", value(cancel)}}});
  };
  // RAM's expected row adds this bill and the one of 7 May: net 1000 + 100 = 1100, freight 200 +
  // 10 = 210, and the negative pay shows as 150 in frtself. His bill of 3 May drops out whole, its
  // net 700 included.
  bill("0101", D(5, 1), "1000", "200", "-150");
  bill("0102", D(5, 2), "500", "0", "300");
  bill("0101", D(5, 3), "700", "100", "-100");  // adds up to 0
  bill("0001", D(5, 4), "90", "50", "0");       // cash
  bill("0102", D(5, 5), "90", "50", "0", "Y");  // cancelled
  bill("0103", D(5, 6), "90", "0", "0");
  bill("0101", D(5, 7), "100", "10", "0");
  bill("0104", D(5, 8), "80", "0", "20");
  bill("0101", D(6, 1), "100", "10", "0");  // after the period
  const date from = D(4, 1), to = D(5, 31);
  table::area& c = frtrep_report(*y.s, from, to);
  std::vector<std::string> got;
  for (c.go_top(); !c.eof(); c.skip()) {
    std::string row;
    for (const char* col :
         {"srn", "pcode", "pname", "town", "netamt", "frtinbn", "frtto", "frtself"}) {
      const value v = c.get(col);
      // Normalizing strips trailing zeros, so the expected text does not depend on a column's
      // decimals; text columns lose their padding.
      row += (row.empty() ? "" : "|") + (v.type() == value::kind::number
                                             ? v.number().normalized().str()
                                             : base::alltrim(v.text()));
    }
    got.push_back(row);
  }
  EXPECT_EQ(
      got, (std::vector<std::string>{"1|0104|AJAY|PUNE|80|0|20|0", "2|0101|RAM|AGRA|1100|210|0|150",
                                     "3|0102|SHYAM|DELHI|500|0|300|0"}));
  // The plain recompute over every bill in record order.
  std::map<std::string, std::vector<decimal>> sums;
  for (auto& h : y.plain("billmst")) {
    const date d = day(h, "im_date");
    const decimal frt = num(h, "im_frtamt"), pay = num(h, "im_frtpay");
    if (txt(h, "im_ccode") == "0001" || txt(h, "im_cancel") == "Y" || d < from || to < d ||
        (frt + pay).is_zero())
      continue;
    auto& t = sums[txt(h, "im_ccode")];
    // Gives a party four zero sums on its first bill and changes nothing on later ones.
    t.resize(4);
    t[0] += num(h, "im_net_amt");
    t[1] += frt;
    // Pay above 0 goes to slot 2 as it is, the rest to slot 3 with its sign turned: -150 adds 150
    // there, and a pay of 0 adds nothing.
    t[pay > decimal() ? 2 : 3] += pay > decimal() ? pay : decimal() - pay;
  }
  // Equal counts, together with at() throwing for a party that has no sums, tie the report's rows
  // to the recomputed parties.
  ASSERT_EQ(sums.size(), c.reccount());
  for (c.go_top(); !c.eof(); c.skip()) {
    const auto& t = sums.at(base::alltrim(c.text("pcode")));
    EXPECT_EQ(c.get("netamt").number(), t[0]);
    EXPECT_EQ(c.get("frtinbn").number(), t[1]);
    EXPECT_EQ(c.get("frtto").number(), t[2]);
    EXPECT_EQ(c.get("frtself").number(), t[3]);
  }
}

}  // namespace
}  // namespace vemo::salesreports::analysis
