// The figures of the line dialogs.
#include "gst/dialogs/calc.h"

#include <gtest/gtest.h>

namespace vemo::gst::dialogs {
namespace {

decimal d(const char* s) { return decimal::parse(s); }
// Trailing zeros are dropped, so the expected texts do not depend on the scale of the result. "-"
// stands for no figure at all, which differs from a figure of 0.
std::string opt(const std::optional<decimal>& x) { return x ? x->normalized().str() : "-"; }

// Each side goes up to the next even inch, and the area is divided by 144: 23 x 35 becomes 24 x
// 36, 6 square feet, times 2 pieces is 12. 24.02 x 36.02 becomes 26 x 38, 988 / 144 = 6.86. Both
// sides at zero give no figure, while one side above zero gives 0.
TEST(dialog_calc, glass_sizes) {
  struct {
    const char *in1, *in2, *pcs, *qty;
  } cases[] = {{"23", "35", "2", "12"},         {"24", "36", "1", "6"}, {"24.5", "36", "1", "6.5"},
               {"24.02", "36.02", "1", "6.86"}, {"0", "0", "3", "-"},   {"0.01", "0", "1", "0"},
               {"1.5", "2", "1", "0.03"}};
  for (const auto& c : cases)
    EXPECT_EQ(opt(glass_sqft(d(c.in1), d(c.in2), d(c.pcs))), c.qty) << c.in1 << "x" << c.in2;
  struct {
    const char *s, *even;
  } evens[] = {{"0", "0"}, {"0.01", "2"}, {"2", "2"}, {"2.01", "4"}, {"24", "24"}, {"24.5", "26"}};
  for (const auto& e : evens) EXPECT_EQ(even_size(d(e.s)), d(e.even)) << e.s;
  // 610 / 25.4 is 24.0157, kept as 24.02. That small excess over 24 is enough to push the even
  // size to 26, and 915 mm likewise goes to 38.
  EXPECT_EQ(inch_of_mm(d("610")), d("24.02"));
  EXPECT_EQ(inch_of_mm(d("915")), d("36.02"));
  EXPECT_EQ(even_size(inch_of_mm(d("610"))), d("26"));
  EXPECT_EQ(even_size(inch_of_mm(d("915"))), d("38"));
}

// In saw mode the size is l x b x h and the total is size x pieces / 144: 240 x 12 / 144 = 20. In
// sum mode the three are added, 2 + 3 + 4 = 9, times 5 is 45. Plywood ignores the height: 8 x 4 =
// 32, times 10 is 320.
TEST(dialog_calc, saw_modes) {
  struct {
    saw_mode m;
    const char *l, *b, *h, *pcs, *size, *total;
  } cases[] = {{saw_mode::saw, "10", "6", "4", "12", "240", "20"},
               {saw_mode::saw, "7.5", "4.25", "2.5", "3", "79.6875", "1.66"},
               {saw_mode::saw, "10", "0", "4", "12", "0", "0"},
               {saw_mode::saw, "10", "6", "4", "0", "240", "0"},
               {saw_mode::sum, "2", "3", "4", "5", "9", "45"},
               {saw_mode::plywood, "8", "4", "9", "10", "32", "320"}};
  for (const auto& c : cases) {
    const saw_total t = saw_figures(c.m, d(c.l), d(c.b), d(c.h), d(c.pcs));
    EXPECT_EQ(t.size, d(c.size)) << c.l << c.b << c.h;
    EXPECT_EQ(t.total, d(c.total)) << c.l << c.b << c.h;
  }
}

// Quantities are kept to three decimals and rates to six. With the flag set the tax is taken out
// of the rate as well: 1180 / 10 = 118, and 118 / 1.18 = 100. A zero amount or divisor gives no
// figure, so the caller can leave the field alone.
TEST(dialog_calc, quantity_and_rate_calculators) {
  EXPECT_EQ(opt(qty_of_amount(d("1000"), d("3"))), "333.333");
  EXPECT_EQ(opt(qty_of_amount(d("0"), d("3"))), "-");
  EXPECT_EQ(opt(qty_of_amount(d("1000"), d("0"))), "-");
  EXPECT_EQ(opt(rate_of_amount(d("1180"), d("10"), true, d("18"))), "100");
  EXPECT_EQ(opt(rate_of_amount(d("1180"), d("10"), false, d("18"))), "118");
  EXPECT_EQ(opt(rate_of_amount(d("100"), d("3"), false, d("0"))), "33.333333");
  EXPECT_EQ(opt(rate_of_amount(d("1180"), d("0"), true, d("18"))), "-");
  EXPECT_EQ(opt(rate_of_pack(d("12"), d("150"))), "12.5");
  EXPECT_EQ(opt(rate_of_pack(d("0"), d("150"))), "-");
  EXPECT_EQ(opt(rate_of_pack(d("12"), d("0"))), "-");
}

TEST(dialog_calc, trade_calculator) {
  EXPECT_EQ(zvo_mode_of({}), zvo_mode::none);
  EXPECT_EQ(zvo_mode_of({.zvo = true, .tobrane = true}), zvo_mode::tobrane);
  EXPECT_EQ(zvo_mode_of({.paint = true, .salvond = true, .oil = true}), zvo_mode::oil);
  struct {
    zvo_mode m;
    const char *first, *second, *rate;
  } cases[] = {{zvo_mode::salvond, "25", "0", "0"},
               {zvo_mode::salvond, "25", "3", "8.33"},
               {zvo_mode::tobrane, "3", "12", "36"},
               {zvo_mode::zvo, "2.5", "3.333", "8.33"},
               {zvo_mode::paint, "3", "12", "0"}};
  for (const auto& c : cases)
    EXPECT_EQ(zvo_rate(c.m, d(c.first), d(c.second)), d(c.rate)) << c.first << " " << c.second;
}

// disc_shown and disc_stored are opposites under the flag: 30 / 12 = 2.5 for display, 3 x 12 = 36
// for storage. Without the flag, or with a zero divisor on display, the value passes through. The
// proposed cess is a product in whole units: 30 x 0.72 = 21.6 gives 22.
TEST(dialog_calc, discounts_cess_and_nccd) {
  EXPECT_EQ(disc_shown(d("30"), d("12"), true), d("2.5"));
  EXPECT_EQ(disc_shown(d("30"), d("0"), true), d("30"));
  EXPECT_EQ(disc_shown(d("30"), d("12"), false), d("30"));
  EXPECT_EQ(disc_stored(d("3"), d("12"), true), d("36"));
  EXPECT_EQ(disc_stored(d("3"), d("12"), false), d("3"));
  EXPECT_EQ(extcess_proposed(d("30"), d("0.72")), d("22"));
  EXPECT_EQ(extcess_proposed(d("10"), d("0.33")), d("3"));
  EXPECT_EQ(extcess_proposed(d("5"), d("0.1")), d("1"));  // 0.5 rounds away from zero
  EXPECT_EQ(nccd_amount(d("2"), d("10"), d("20"), d("5"), d("1")), d("9"));
  EXPECT_EQ(nccd_amount(d("1"), d("1"), d("1"), d("3.33"), d("7")), d("0.1"));  // 0.104895
}

// The third argument of currency_amount is the number of decimals: 3.99999 becomes 4 at four and
// stays at five. The second percentage of rate_without_tax is taken on the first, so 10 and 50
// make 15 % and 115 gives 100. Excise works alike: 2 + 1 % of 12 is 0.36, and 112.36 / 1.1236 =
// 100.
TEST(dialog_calc, currency_and_tax_inclusive) {
  EXPECT_EQ(currency_amount(d("3"), d("1.5"), 4), d("4.5"));
  EXPECT_EQ(currency_amount(d("3"), d("1.33333"), 4), d("4"));
  EXPECT_EQ(currency_amount(d("3"), d("1.33333"), 5), d("3.99999"));
  EXPECT_EQ(rupee_rate(d("1.5"), d("83.25")), d("124.875"));
  EXPECT_EQ(opt(rate_without_tax(d("112.50"), d("12.5"), d("0"))), "100");
  EXPECT_EQ(opt(rate_without_tax(d("118"), d("18"), d("0"))), "100");
  EXPECT_EQ(opt(rate_without_tax(d("115"), d("10"), d("50"))), "100");
  EXPECT_EQ(opt(rate_without_tax(d("0"), d("12.5"), d("0"))), "-");
  EXPECT_EQ(opt(rate_without_excise(d("112.36"), d("12"), d("2"), d("1"))), "100");
  EXPECT_EQ(opt(rate_without_excise(d("0"), d("12"), d("2"), d("1"))), "-");
  // This takes the percentage off the price and does not divide it out: 112.50 less 11.25.
  EXPECT_EQ(incl_proposed(d("112.50"), d("10")), d("101.25"));
}

// The arguments are the first serial and the count, so 7 and 3 give 7, 8, 9. Serials of ten digits
// do not fit in 32 bits and need a wider type. A count or a first serial of zero gives an empty
// list.
TEST(dialog_calc, serial_lists) {
  EXPECT_EQ(serial_list(1, 4), "1,2,3,4");
  EXPECT_EQ(serial_list(5, 1), "5");
  EXPECT_EQ(serial_list(7, 3), "7,8,9");
  EXPECT_EQ(serial_list(9999999998, 2), "9999999998,9999999999");
  EXPECT_EQ(serial_list(1, 0), "");
  EXPECT_EQ(serial_list(0, 4), "");
}

}  // namespace
}  // namespace vemo::gst::dialogs
