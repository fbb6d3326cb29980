// The party-wise net discount report over a small year: each party's figures
// equal a recompute over the fixture's bills, cash sales, the fourth discount
// alone, cancelled and out-of-period bills and discounts that cancel left out.
#include <gtest/gtest.h>

#include <map>

#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/analysis/ptyndisc.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;

date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

TEST(ptyndisc, figures_equal_a_recompute_over_the_bills) {
  sale_year y("ptyndisc");
  y.s->close_all();
  y.s->close_all();
  y.party("0001", "CASH", "");
  y.party("0101", "ZED", "AGRA");
  y.party("0102", "ALPHA", "DELHI");
  struct bill {
    const char* pty;
    date d;
    const char* cancel;
    const char *d1, *d2, *d3, *d4, *net, *txb;
  } bills[] = {
      {"0001", D(5, 1), "", "10", "0", "0", "0", "90", "100"},  // a cash sale
      {"0101", D(5, 2), "", "5", "2", "0", "0", "193", "200"},
      {"0101", D(5, 3), "", "0", "0", "1.50", "0", "98.5", "100"},
      {"0101", D(5, 4), "", "0", "0", "0", "7", "93", "100"},    // the fourth alone
      {"0101", D(5, 5), "Y", "9", "0", "0", "0", "91", "100"},   // cancelled
      {"0102", D(5, 6), "", "4", "0", "0", "0", "96", "100"},    // cancels out with
      {"0102", D(5, 7), "", "-4", "0", "0", "0", "104", "100"},  // this one
      {"0103", D(5, 8), "", "3", "0", "0", "0", "97", "100"},    // no account
      {"0103", D(8, 1), "", "3", "0", "0", "0", "97", "100"},    // out of the period
  };
  long long n = 0;
  for (const bill& b : bills)
    stock_year::rows(*y.s, "billmst",
                     {{{"im_vr", value("B")},
                       {"im_num", value(++n)},
                       {"im_date", value(b.d)},
                       {"im_ccode", value(b.pty)},
                       {"im_cancel", value(b.cancel)},
                       {"im_dis1amt", value(sd(b.d1))},
                       {"im_dis2amt", value(sd(b.d2))},
                       {"im_dis3amt", value(sd(b.d3))},
                       {"im_dis4amt", value(sd(b.d4))},
                       {"im_net_amt", value(sd(b.net))},
                       {"im_txb_amt", value(sd(b.txb))}}});

  // The recompute, by party code.
  std::map<std::string, std::array<decimal, 3>> want;
  for (const bill& b : bills) {
    const decimal disc = sd(b.d1) + sd(b.d2) + sd(b.d3);
    if (std::string(b.pty) == "0001" || std::string(b.cancel) == "Y" || b.d > D(7, 31) ||
        disc.is_zero())
      continue;
    auto& w = want[b.pty];
    w[0] += sd(b.net);
    w[1] += sd(b.txb);
    w[2] += disc;
  }
  std::erase_if(want, [](const auto& w) { return w.second[2].is_zero(); });

  table::area& t = ptyndisc_pass(*y.s, D(4, 1), D(7, 31));
  std::map<std::string, std::array<decimal, 3>> got;
  std::vector<std::string> order;
  for (t.go_top(); !t.eof(); t.skip()) {
    const std::string code = base::alltrim(t.text("pcode"));
    order.push_back(std::to_string(t.get("srn").number().to_ll()) + " " +
                    base::alltrim(t.text("pname")) + "|" + base::alltrim(t.text("town")));
    got[code] = {t.get("netamt").number(), t.get("saleamt").number(), t.get("discamt").number()};
  }
  EXPECT_EQ(got, want);
  // The party without an account first by its blank name; ALPHA's discounts cancel.
  EXPECT_EQ(order, (std::vector<std::string>{"1 |", "2 ZED|AGRA"}));
}

}  // namespace
}  // namespace vemo::salesreports::analysis
