// Provisions: depreciation by the half-year rule and interest by day products.
#include <gtest/gtest.h>

#include "final_book.h"
#include "ledger/finals/trad.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date mar31(2025, 3, 31);

// One row of the depreciation table. The legs come on top of an opening debit of 1,00,000 on an
// asset at 10 %, and dep goes through decimal::parse, so it is written in plain digits.
struct depr_case {
  const char* name;
  std::vector<changes> legs;  // on the asset 0800
  base::date dt;
  const char* dep;  // "": no provision
};

TEST(depr, a_table_of_assets) {
  // Additions: 10000 on the opening balance, 2000 on the May purchase at the full rate and 1000 on
  // the December one at half, together 13000. The November sale comes off at the full rate: 70,000
  // x 10 % = 7000. At 31 March the rate is taken whole, without a factor of days.
  const std::vector<depr_case> cs = {
      {"no_movement", {}, mar31, "10000"},
      {"additions_may_and_december",
       {vleg("0800", "D", "20000.00", base::date(2024, 5, 10)),
        vleg("0800", "D", "20000.00", base::date(2024, 12, 10))},
       mar31,
       "13000"},
      {"sale", {vleg("0800", "C", "30000.00", base::date(2024, 11, 1))}, mar31, "7000"},
      {"posted",
       {vleg("0800", "C", "10000.00", base::date(2025, 3, 30), "DEPR. FOR THE YEAR")},
       mar31,
       ""},
      // 1,00,000 x 10 % x 182 / 365.
      {"half_year", {}, base::date(2024, 9, 30), "4986"},
      // A book-closing leg is left out.
      {"closing_leg", {vleg("0800", "C", "10000.00", mar31, "DEPR.", "AT")}, mar31, "10000"},
  };
  for (const depr_case& c : cs) {
    SCOPED_TRACE(c.name);
    final_book b(std::string("finals_depr_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst",
           {acct("0800", "MACHINERY", "0800", "100000.00", {{"am_depr", decimal(10)}})});
    // In closing_leg the credit of 10,000 would otherwise bring the base down to 90,000, so the
    // expected 10000 proves that it was passed over.
    b.rows(*s, "vou_trn", c.legs);
    final_books books(*s, c.dt);
    run r;
    r.year = b.year();
    depr(books, r);
    if (*c.dep == 0) {
      EXPECT_TRUE(r.asstmp.empty());
      EXPECT_EQ(r.intamt["0800"], decimal());
      EXPECT_EQ(r.depamt, decimal());
    } else {
      // Must stop the test on failure, because the next line reads element 0.
      ASSERT_EQ(r.asstmp.size(), 1u);
      EXPECT_EQ(r.asstmp[0].second, decimal::parse(c.dep));
      EXPECT_EQ(r.depamt, decimal::parse(c.dep));
      // The provision is positive in asstmp and depamt but negative in intamt, where a credit
      // lowers the debit balance of the asset.
      EXPECT_EQ(r.intamt["0800"], -decimal::parse(c.dep));
    }
  }
}

struct interest_case {
  const char* name;
  std::vector<changes> legs;
  std::map<std::string, std::string> interest;  // by code; "0" gives no inttmp row
  // The total over both partners, for example 14991 + 12000 = 26991.
  const char* intt;
};

TEST(calc_int, a_table_of_capital_accounts) {
  const base::date oct1(2024, 10, 1), may1(2024, 5, 1), jun30(2024, 6, 30);
  // In the first case 1,00,000 x 12 % x 183 / 365 = 6016.44 and 1,50,000 x 12 % x 182 / 365 =
  // 8975.34. They add up to 14991.78, so the expected 14991 rules out rounding the sum to the
  // nearest rupee. April alone gives 1,00,000 x 12 % x 30 / 365 = 986.30, hence 986.
  const std::vector<interest_case> cs = {
      // 183 days on 1,00,000 and 182 days on 1,50,000 at 12 %.
      {"addition",
       {vleg("0201", "C", "50000.00", oct1)},
       {{"0201", "14991"}, {"0202", "12000"}},
       "26991"},
      {"interest_posted_in_june",
       {vleg("0201", "C", "3000.00", jun30, "INTEREST ON CAPITAL")},
       {{"0201", "0"}, {"0202", "12000"}},
       "12000"},
      // A capital credit on 1 May, then the posted interest: April only.
      {"april_only",
       {vleg("0201", "C", "5000.00", may1), vleg("0201", "C", "3000.00", jun30, "INTT.")},
       {{"0201", "986"}, {"0202", "12000"}},
       "12986"},
      // Credited on the run date: none provided for that partner.
      {"posted_on_the_date",
       {vleg("0201", "C", "12000.00", mar31, "INTT. ON CAPITAL")},
       {{"0201", "0"}, {"0202", "12000"}},
       "12000"},
  };
  for (const interest_case& c : cs) {
    SCOPED_TRACE(c.name);
    final_book b(std::string("finals_int_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst",
           {acct("0201", "A PARTNER", "0200", "-100000.00", {{"am_intt", decimal(12)}}),
            acct("0202", "B PARTNER", "0200", "-100000.00", {{"am_intt", decimal(12)}}),
            acct("0501", "DEPOSITOR", "0501", "-1000.00", {{"am_intt", decimal(10)}})});
    b.rows(*s, "vou_trn", c.legs);
    final_books books(*s, mar31);
    run r;
    r.year = b.year();
    std::vector<std::string> shown;
    // With 'C' the callback gets the capital accounts; it changes no rate here, so the am_intt of
    // the account heads applies.
    calc_int(books, r, 'C', [&](final_books&, const std::vector<const account*>& as) {
      for (const account* a : as) shown.push_back(a->code);
    });
    // DEPOSITOR has a rate too, but its nature 0501 keeps it out of a capital run.
    EXPECT_EQ(shown, (std::vector<std::string>{"0201", "0202"}));
    EXPECT_EQ(r.intt, decimal::parse(c.intt));
    for (const auto& [code, want] : c.interest) {
      EXPECT_EQ(r.intamt[code], decimal::parse(want)) << code;
      bool row = false;
      for (const auto& [k, x] : r.inttmp) row = row || k == code;
      EXPECT_EQ(row, want != "0") << code;
    }
  }
}

TEST(calc_int, both_kinds_show_the_dialog_twice_and_keep_the_typed_rates) {
  final_book b("finals_int_both");
  auto s = b.session();
  b.rows(*s, "actmst",
         {acct("0201", "A PARTNER", "0200", "-100000.00"),
          acct("0501", "DEPOSITOR", "0501", "-10000.00")});
  final_books books(*s, mar31);
  run r;
  r.year = b.year();
  // Both flags make trad ask for capital first and deposits second, which the order of natures
  // below checks.
  r.opt.pinttc = r.opt.pinttd = "Y";
  std::vector<std::string> natures;
  trad(books, r, [&](final_books& fb, const std::vector<const account*>& as) {
    natures.push_back(as.at(0)->type);
    // The heads carry no am_intt, so the interest can come only from the rate typed here: 10 % of
    // 1,00,000 and of 10,000 for the full year.
    fb.set_rates(as.at(0)->code, decimal(), decimal(10), decimal());
  });
  EXPECT_EQ(natures, (std::vector<std::string>{"0200", "0501"}));
  EXPECT_EQ(r.intamt["0201"], decimal(10000));
  EXPECT_EQ(r.intamt["0501"], decimal(1000));
  EXPECT_EQ(r.inttmp.size(), 2u);
  // The typed rate is in the account head.
  EXPECT_EQ(final_books(*s, mar31).find("0501")->intt, decimal(10));
}

}  // namespace
}  // namespace vemo::ledger::finals
