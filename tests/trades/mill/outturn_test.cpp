// The out-turn arithmetic, with the figures worked by hand.
#include "trades/mill/outturn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::trades::mill {
namespace {

using base::decimal;

decimal d(const char* s) { return decimal::parse(s); }

// The five quantities in product order followed by their total, to three decimals as the form
// shows them.
std::vector<std::string> shown(const outturn& o) {
  std::vector<std::string> out;
  for (const decimal& q : o.qty) out.push_back(q.str(3));
  out.push_back(o.total().str(3));
  return out;
}

// Four products take their share of the milled quantity and dry takes the rest, so its own share
// has no say.
TEST(outturn, the_milled_quantity_splits_and_dry_balances) {
  struct split_case {
    const char* milled;
    std::array<const char*, 5> rates;
    std::vector<std::string> qty_and_total;
  };
  // In the second case 10 x 33.33 / 100 = 3.333 leaves 6.667. In the third the four shares make
  // 105, so dry is -5 and is not cut off at zero. With nothing milled, dry is zero too.
  for (const split_case& c : std::vector<split_case>{
           {"100",
            {"65", "8", "2", "22", "2"},
            {"65.000", "8.000", "2.000", "22.000", "3.000", "100.000"}},
           {"10",
            {"33.33", "0", "0", "0", "0"},
            {"3.333", "0.000", "0.000", "0.000", "6.667", "10.000"}},
           {"100",
            {"70", "10", "5", "20", "5"},
            {"70.000", "10.000", "5.000", "20.000", "-5.000", "100.000"}},
           // 1.5 x 0.05 / 100 = 0.00075, to three decimals 0.001.
           {"1.5",
            {"0.05", "0", "0", "0", "0"},
            {"0.001", "0.000", "0.000", "0.000", "1.499", "1.500"}},
           {"0",
            {"65", "8", "2", "22", "2"},
            {"0.000", "0.000", "0.000", "0.000", "0.000", "0.000"}},
       }) {
    SCOPED_TRACE(c.milled);
    outturn o;
    o.milled = d(c.milled);
    for (int p = 0; p < products; ++p) o.rate[p] = d(c.rates[p]);
    // Milled quantity and shares are set as plain fields; nothing is worked out until this call.
    o.milled_typed();
    EXPECT_EQ(shown(o), c.qty_and_total);
  }
}

// Typing a share recomputes that product's quantity and leaves the others, so the total may move
// away from the milled quantity until the dry share is typed.
TEST(outturn, a_later_rice_share_moves_only_rice_and_any_dry_share_rebalances) {
  outturn o;
  o.milled = d("100");
  o.rate = {d("65"), d("8"), d("2"), d("22"), d("2")};
  o.milled_typed();
  o.rate[rice] = d("60");
  // Rice falls from 65 to 60 and dry stays at 3, so the total is 60 + 8 + 2 + 22 + 3 = 95.
  o.rate_typed(rice);
  EXPECT_EQ(shown(o),
            (std::vector<std::string>{"60.000", "8.000", "2.000", "22.000", "3.000", "95.000"}));
  // Whatever share is typed, dry becomes 100 - 60 - 8 - 2 - 22 = 8.
  for (const char* dry_share : {"0", "3", "50"}) {
    SCOPED_TRACE(dry_share);
    o.rate[dry] = d(dry_share);
    o.rate_typed(dry);
    EXPECT_EQ(o.qty[dry].str(3), "8.000");  // 100 less the other four
    EXPECT_EQ(o.total().str(3), "100.000");
  }
}

}  // namespace
}  // namespace vemo::trades::mill
