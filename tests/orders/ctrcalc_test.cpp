// The rate groups, round-off and legs of a counter memo, as a table.
#include "orders/counter/ctrcalc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vemo::orders::counter {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

// Leaves the item code, name and unit unset, since the figures under test come from amount, rate
// and tax alone.
memo_line line(const char* qty, const char* rate, const char* tax) {
  memo_line l;
  l.qty = d(qty);
  l.rate = d(rate);
  l.amt = base::round(l.qty * l.rate, 2);
  l.tax = d(tax);
  return l;
}

// One memo with its discount and surcharge percentages, and the totals and legs it must give.
struct calc_case {
  const char* name;
  std::vector<memo_line> lines;
  const char* disc;
  const char* sur_per;
  const char* discamt;
  const char* net;
  // Expected legs as account:side:amount.
  std::vector<std::string> legs;
};

// Two fixed decimals keep the paise visible, so 228 is written "228.00".
std::string leg_text(const leg& l) { return l.acode + ":" + l.dc + ":" + l.amt.str(2); }

TEST(ctrcalc, legs_by_rate_group) {
  // Prices include tax, so the taxable part is divided out. In the first case 999.00 less 5 % is
  // 949.05; 12.5 % tax with a 10 % surcharge on it makes the divisor 1.1375, giving 834.33, 104.29
  // and 10.43. Both groups add up to 1148.54, and the round-off leg brings that to 1149.00. The
  // last two cases show that a half goes away from zero: 37.50 becomes 38.00 and -227.50 becomes
  // -228.00.
  const std::vector<calc_case> cases = {
      {"worked example",
       {line("1", "999.00", "12.50"), line("2", "105.00", "4.00")},
       "5",
       "10",
       "60",
       "1149.00",
       {"S125:C:834.33", "T125:C:104.29", "U125:C:10.43", "S4:C:191.09", "T4:C:7.64", "U4:C:0.76",
        "0001:D:1149.00", "RO:C:0.46"}},
      {"5 % carries no surcharge",
       {line("4", "250.00", "5.00")},
       "2.5",
       "10",
       "25",
       "975.00",
       {"S5:C:928.57", "T5:C:46.43", "0001:D:975.00"}},
      {"0 % with paise",
       {line("3", "12.50", "0")},
       "0",
       "10",
       "0",
       "37.50",
       {"S0:C:37.50", "0001:D:38.00", "RO:C:0.50"}},
      {"a negative group is posted as debits",
       {line("-2", "113.75", "12.50")},
       "0",
       "10",
       "0",
       "-227.50",
       {"S125:D:200.00", "T125:D:25.00", "U125:D:2.50", "0001:C:228.00", "RO:D:0.50"}},
  };
  // Keys carry two decimals because the lookup formats the rate with str(2); a rate not listed
  // here makes at() throw.
  const std::map<std::string, std::string> tag = {
      {"12.50", "125"}, {"4.00", "4"}, {"5.00", "5"}, {"0.00", "0"}};
  auto sct = [&](const decimal& r) -> std::optional<sct_accounts> {
    const std::string t = tag.at(r.str(2));
    return sct_accounts{"S" + t, "T" + t, "U" + t};
  };
  for (const calc_case& c : cases) {
    SCOPED_TRACE(c.name);
    const memo_totals t = totals_of(c.lines, d(c.disc));
    EXPECT_EQ(t.discamt, d(c.discamt));
    EXPECT_EQ(t.net, d(c.net));
    const auto groups = rate_groups(c.lines, d(c.disc), d(c.sur_per));
    std::vector<std::string> got;
    for (const leg& l : voucher_legs(groups, t.net, "0001", "RO", sct)) got.push_back(leg_text(l));
    EXPECT_EQ(got, c.legs);
  }
}

TEST(ctrcalc, memo_sums_of_the_worked_example) {
  const std::vector<memo_line> lines = {line("1", "999.00", "12.50"), line("2", "105.00", "4.00")};
  const auto groups = rate_groups(lines, d("5"), d("10"));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].taxrt, d("12.50"));  // in the order rates first occur
  // The sums are taken over both groups: 834.33 + 191.09, 104.29 + 7.64 and 10.43 + 0.76. Together
  // they come to 1148.54, which leaves 0.46 to reach 1149.
  const memo_tax t = memo_tax_of(groups, d("1149"));
  EXPECT_EQ(t.txbamt, d("1025.42"));
  EXPECT_EQ(t.taxamt, d("111.93"));
  EXPECT_EQ(t.schg, d("11.19"));
  EXPECT_EQ(t.ro, d("0.46"));
}

TEST(ctrcalc, lines_of_one_rate_share_a_group_and_a_missing_row_names_the_rate) {
  const auto groups =
      rate_groups({line("1", "10", "4"), line("1", "20", "0"), line("1", "30", "4.00")}, 0, 0);
  // Rates are matched by value, not by spelling: "4" and "4.00" share the first group, 10 + 30 =
  // 40, although the 0 % line stands between them.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].gross, d("40"));
  // The rate is padded to five characters, hence the two spaces before 4.00 below.
  EXPECT_EQ(no_sale_account(d("12.5")), "Sale A/c Not Found Tax rate 12.50");
  EXPECT_EQ(no_sale_account(d("4")), "Sale A/c Not Found Tax rate  4.00");
}

}  // namespace
}  // namespace vemo::orders::counter
