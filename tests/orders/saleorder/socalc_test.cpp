// The sale order totals: the opening step and the recalculation, which runs the
// VAT-era totals routine with the order's terms.
#include <gtest/gtest.h>

#include "base/decimal.h"
#include "orders/saleorder/socalc.h"

namespace vemo::orders::saleorder {
namespace {

using base::decimal;
using table::value;

decimal dd(const char* s) { return decimal::parse(s); }
// Drops trailing zeros, so a figure kept as 125.00 compares equal to "125" and the tests do not
// depend on the number of decimals held.
std::string n(const decimal& d) { return d.normalized().str(); }

// Tax is 12.5 % of the taxable amount and the surcharge 10 % of that tax, so 1000 gives 125 and
// 12.5.
sale_type vat(bool round_tax = false) {
  sale_type t;
  t.found = true;
  t.code = "VAT";
  t.tax_rt = dd("12.5");
  t.sur_per = dd("10");
  t.round_tax = round_tax;
  return t;
}

// Without tax rounding, 1000 + 125 + 12.5 + 5.25 = 1142.75 goes up by 0.25. With it the surcharge
// becomes 13 and the sum 1143.25 goes down by 0.25, so both reach 1143. The tax is a whole 125
// already, which is why the surcharge alone shows the difference.
TEST(socalc, tax_surcharge_postage_and_the_net_to_the_rupee) {
  const struct {
    bool round_tax;
    const char *tax, *schg, *net, *roff;
  } cases[] = {{false, "125", "12.5", "1143", "0.25"}, {true, "125", "13", "1143", "-0.25"}};
  for (const auto& c : cases) {
    const table::row stored = {{"IM_POSTAGE", value(dd("5.25"))}};
    const order_figures o = open_totals(vat(c.round_tax), {}, dd("1000"), stored);
    EXPECT_EQ(n(o.f.txbamt), "1000");
    EXPECT_EQ(n(o.f.taxamt), c.tax) << c.round_tax;
    EXPECT_EQ(n(o.f.schgamt), c.schg) << c.round_tax;
    EXPECT_EQ(n(o.f.netamt), c.net) << c.round_tax;
    EXPECT_EQ(n(o.f.roff), c.roff) << c.round_tax;
    // A recalculation on the same figures keeps them.
    order_figures again = o;
    socalc(vat(c.round_tax), {}, again);
    EXPECT_EQ(n(again.f.netamt), c.net);
    EXPECT_EQ(n(again.f.schgamt), c.schg);
  }
}

// 12.5 % tax and 10 % of that as surcharge add 13.75 % to the price, and 113.75 / 1.1375 = 100.
TEST(socalc, an_inclusive_type_backs_the_tax_out_of_the_gross) {
  sale_type t = vat();
  t.incl = true;
  const order_figures o = open_totals(t, {}, dd("113.75"), {});
  EXPECT_EQ(n(o.f.grsamt), "100");
}

// Each rate works on what the one before it left: 10 % of 1000 is 100, 5 % of 900 is 45, and 2.5 %
// of 855 is 21.375, cut to 21 by rounding. 1000 - 166 leaves 834.
TEST(socalc, three_cascading_discounts_to_whole_rupees) {
  const table::row stored = {
      {"IM_DISC1", value(dd("10"))}, {"IM_DISC2", value(dd("5"))}, {"IM_DISC3", value(dd("2.5"))}};
  sale_type t = vat();
  // Without tax and surcharge the net follows from the discounts alone.
  t.tax_rt = t.sur_per = decimal();
  order_figures o = open_totals(t, {}, dd("1000"), stored);
  EXPECT_EQ(n(o.f.disc1amt), "100");
  EXPECT_EQ(n(o.f.disc2amt), "45");
  EXPECT_EQ(n(o.f.disc3amt), "21");
  EXPECT_EQ(n(o.f.txbamt), "834");
  // A % set back to 0 keeps its amount in the totals.
  o.disc2 = decimal();
  discount_left(t, {}, o, 2);
  EXPECT_EQ(n(o.f.disc2amt), "45");
  EXPECT_EQ(n(o.f.txbamt), "834");
  // Another % works from the discounts before it.
  o.disc3 = dd("10");
  discount_left(t, {}, o, 3);
  EXPECT_EQ(n(o.f.disc3amt), "86");  // (1000 - 100 - 45) x 10 %
  EXPECT_EQ(n(o.f.netamt), "769");
}

// No IM_DISC1 is stored here, just its amount. Opening must take the 33 as it stands and not work
// out 0 % of 1000.
TEST(socalc, a_zero_percent_keeps_the_stored_amount) {
  const table::row stored = {{"IM_DIS1AMT", value(dd("33"))}};
  const order_figures o = open_totals(vat(), {}, dd("1000"), stored);
  EXPECT_EQ(n(o.f.disc1amt), "33");
  EXPECT_EQ(n(o.f.txbamt), "967");
}

// 10 % of 1000.55 is rounded to 100, leaving 900.55. Excise of 10 % on that is 90.055, kept as
// 90.06; 2 % and 1 % of the excise give 1.80 and 0.90. Together they make 993.31. Both switches
// end at this figure and differ only in when the excise comes in.
TEST(socalc, excise_at_opening_only_with_excise_and_sertax_from_the_first_recalculation) {
  sale_type t = vat();
  t.tax_rt = t.sur_per = decimal();
  t.ex_rt = dd("10");
  t.cs_rt = dd("2");
  t.sh_rt = dd("1");
  const table::row stored = {{"IM_DISC1", value(dd("10"))}};
  // excise: on the gross less the discount, to 2 decimals; cesses on the excise.
  calc_switches excise{true, false, false};
  order_figures o = open_totals(t, excise, dd("1000.55"), stored);
  EXPECT_EQ(n(o.f.disc1amt), "100");
  EXPECT_EQ(n(o.f.examt), "90.06");
  EXPECT_EQ(n(o.f.eduamt), "1.8");
  EXPECT_EQ(n(o.f.shamt), "0.9");
  EXPECT_EQ(n(o.f.txbamt), "993.31");
  // sertax alone: nothing at opening, the rates shown; the first recalculation adds it.
  calc_switches sertax{false, true, false};
  o = open_totals(t, sertax, dd("1000.55"), stored);
  EXPECT_EQ(n(o.f.exrt), "10");
  EXPECT_TRUE(o.f.examt.is_zero());
  EXPECT_EQ(n(o.f.txbamt), "900.55");
  socalc(t, sertax, o);
  EXPECT_EQ(n(o.f.examt), "90.06");
  EXPECT_EQ(n(o.f.txbamt), "993.31");
  EXPECT_EQ(n(o.f.netamt), "993");
  // Neither: rates 0.
  o = open_totals(t, {}, dd("1000"), stored);
  EXPECT_TRUE(o.f.exrt.is_zero());
  EXPECT_TRUE(o.f.edurt.is_zero());
}

// A stored tax rate wins over the type's 12.5, but the stored excise rate of 4 gives way to the
// type's 8. The excise is not in the net, because sertax alone adds nothing at opening.
TEST(socalc, a_changed_order_shows_its_figures_with_the_types_excise_rates) {
  sale_type t = vat();
  t.ex_rt = dd("8");
  const table::row stored = {{"IM_EXRT", value(dd("4"))},
                             {"IM_TAX", value(dd("5"))},
                             {"SCHG_PER", value(dd("0"))},
                             {"IM_PACKING", value(dd("20"))},
                             {"IM_FRTAMT", value(dd("-10"))}};
  const order_figures o = open_totals(t, {false, true, false}, dd("200"), stored);
  EXPECT_EQ(n(o.f.exrt), "8");
  EXPECT_EQ(n(o.f.tax), "5");
  EXPECT_EQ(n(o.f.schg), "10");  // 0 stored: the type's
  EXPECT_EQ(n(o.f.packamt), "20");
  EXPECT_TRUE(o.f.packtax.is_zero());
  // 200 + tax 10 + surcharge 1 + packing 20 - freight 10.
  EXPECT_EQ(n(o.f.netamt), "221");
}

// The rate of 1 % is there to be shown, yet the amount is still 0 after a recalculation. The net
// of 1137.5 is rounded up at the half.
TEST(socalc, tcs_is_shown_but_stays_out) {
  sale_type t = vat();
  t.tcs_per = dd("1");
  order_figures o = open_totals(t, {false, false, true}, dd("1000"), {});
  EXPECT_EQ(n(o.f.tcsrt), "1");
  socalc(t, {false, false, true}, o);
  EXPECT_TRUE(o.f.tcsamt.is_zero());
  EXPECT_EQ(n(o.f.netamt), "1138");  // 1000 + 125 + 12.5, to the rupee
}

}  // namespace
}  // namespace vemo::orders::saleorder
