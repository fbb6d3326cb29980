// The purchase order's figures, as a table of cases.
#include <gtest/gtest.h>

#include "orders/purchase/pocalc.h"

namespace vemo::orders::purchase {
namespace {

// Runs pocalc over a table of gross, rates and charges and compares its rounded discount, tax,
// surcharge and net with texts worked out by hand. Both helpers go through decimal, and n
// normalizes first, so trailing zeros make no difference to a comparison.
decimal dd(const char* s) { return decimal::parse(s); }
std::string n(const decimal& d) { return d.normalized().str(); }

TEST(pocalc, whole_rupees_half_away_from_zero) {
  // Each amount is rounded before the next step uses it: 1000 less 2.5 % (25) is 975, 12.5 % of
  // that is 121.875, so 122, 10 % of 122 is 12, and the net is 1109.
  const struct {
    const char *what, *gross, *disc, *tax, *schg, *frt, *pack;
    const char *dis1amt, *taxamt, *schg_amt, *net;
  } cases[] = {
      {"no rates", "1000.40", "0", "0", "0", "0", "0", "0", "0", "0", "1000"},
      {"discount, tax, surcharge", "1000", "2.5", "12.5", "10", "0", "0", "25", "122", "12",
       "1109"},
      {"halves away from zero", "10", "5", "5", "50", "0", "0", "1", "0", "0", "9"},
      {"freight and packing", "200", "0", "5", "0", "20.5", "-10", "0", "10", "0", "221"},
      {"surcharge % 0 gives 0", "1000", "0", "5", "0", "0", "0", "0", "50", "0", "1050"},
  };
  for (const auto& c : cases) {
    po_figures f{dd(c.gross), dd(c.disc), {},        dd(c.tax),  {},
                 dd(c.schg),  {},         dd(c.frt), dd(c.pack), {}};
    f.schg_amt = dd("99");  // an old amount goes with its rate
    pocalc(f);
    EXPECT_EQ(n(f.dis1amt), c.dis1amt) << c.what;
    EXPECT_EQ(n(f.taxamt), c.taxamt) << c.what;
    EXPECT_EQ(n(f.schg_amt), c.schg_amt) << c.what;
    EXPECT_EQ(n(f.net_amt), c.net) << c.what;
    EXPECT_EQ(taxable(f), f.grs_amt - f.dis1amt);
  }
}

}  // namespace
}  // namespace vemo::orders::purchase
