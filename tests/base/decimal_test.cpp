/*
 * Works on exact decimals held as a whole number of units and a scale of up to 18 places, so 12.50
 * keeps its two decimals in text yet equals 12.5. Results too large for the 128-bit units throw
 * instead of wrapping. Rounding to a scale goes half away from zero, while to_ll cuts towards
 * zero. The field, grouping and rupee tests build on that rounding, which comes before the text is
 * laid out.
 */
#include "base/decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace vemo::base {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

TEST(decimal, parse_and_str) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"-12.50", "-12.50"}, {"  12", "12"},  {"+3", "3"},   {".5", "0.5"},     {"-.5", "-0.5"},
      {"5.", "5"},          {"", "0"},       {"   ", "0"},   {"0.000", "0.000"}, {"-0.00", "0.00"},
      {"12 ", "12"},        {"1234567890123456789012.5", "1234567890123456789012.5"},
      // decimals past 18 are rounded half away from zero
      {"0.1234567890123456785", "0.123456789012345679"},
  };
  // The text is compared, not the value, because equality ignores scale and would not tell 0.000
  // from 0. Blank text reads as zero, and a negative zero loses its sign.
  for (auto& c : cases) EXPECT_EQ(d(c.in).str(), c.out) << c.in;
  for (const char* bad : {"1e3", "-", ".", "1.2.3", "12a", "1 2", "- 5", "+-5", "1,000", "*****"})
    EXPECT_THROW(d(bad), decimal_parse_error) << bad;
  EXPECT_THROW(d("999999999999999999999999999999999999999999"), decimal_overflow);
}

TEST(decimal, val_stops_at_first_other_character) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"12.5", "12.5"}, {"INV/23", "0"},   {"  45", "45"},   {"-12", "-12"}, {"12.5.3", "12.5"},
      {"1e3", "1"},     {"  -.5x", "-0.5"}, {"1,234", "1"},  {"", "0"},      {"- 5", "0"},
      {"+7kg", "7"},    {"999999999999999999999999999999999999999999", "0"},
  };
  // Unlike parse, val does not throw on these inputs: it keeps the number at the front, so 1e3
  // gives 1, and falls back to 0 when there is none or it is too large.
  for (auto& c : cases) EXPECT_EQ(decimal::val(c.in).str(), c.out) << c.in;
}

TEST(decimal, arithmetic_is_exact) {
  EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
  EXPECT_EQ(d("0.3") - d("0.1"), d("0.2"));
  EXPECT_EQ((d("1.5") * d("-0.25")).str(), "-0.375");
  EXPECT_EQ((d("12.50") + 3).str(), "15.50");

  decimal sum;
  decimal paisa = d("0.01");
  // Binary doubles would drift over a million additions of 0.01. Here the sum is exact and keeps
  // the scale of its terms, hence 10000.00.
  for (int i = 0; i < 1000000; ++i) sum += paisa;
  EXPECT_EQ(sum.str(), "10000.00");
  EXPECT_EQ(sum, decimal(10000));
}

TEST(decimal, product_scale_is_capped_with_rounding) {
  // 18 + 18 decimals: rounded to 18, and the intermediate does not overflow 128 bits.
  decimal x = d("1000.000000000000000005");
  decimal y = d("1000.000000000000000001");
  // The units are 10^21 + 5 and 10^21 + 1. Their product, 10^42 + 6*10^21 + 5, is beyond 128 bits,
  // whose limit is near 1.7*10^38. Dropping 18 digits leaves 10^24 + 6000, which fits.
  EXPECT_EQ((x * y).str(), "1000000.000000000000006000");
  // The exact product is half a unit in the 18th place, so it rounds up to one unit; with 4 in
  // place of 5 it falls to zero but keeps 18 decimals.
  EXPECT_EQ((d("0.000000000000000005") * d("0.1")).str(), "0.000000000000000001");
  EXPECT_EQ((d("-0.000000000000000005") * d("0.1")).str(), "-0.000000000000000001");
  EXPECT_EQ((d("0.000000000000000004") * d("0.1")).str(), "0.000000000000000000");
}

TEST(decimal, overflow_throws) {
  decimal big = decimal::from_units(std::numeric_limits<int128>::max(), 0);
  EXPECT_THROW(big + 1, decimal_overflow);
  EXPECT_THROW(big * 2, decimal_overflow);
  // One more decimal place multiplies the units by ten, so even a change of scale can overflow.
  EXPECT_THROW(big.rescale(1), decimal_overflow);
  // The lowest 128-bit value has no positive counterpart, so negating it would overflow.
  EXPECT_THROW(decimal::from_units(std::numeric_limits<int128>::min(), 0), decimal_overflow);
  EXPECT_THROW(decimal(1).rescale(19), std::invalid_argument);
  EXPECT_THROW(big.to_ll(), decimal_overflow);
}

TEST(decimal, comparison_across_scales) {
  EXPECT_EQ(d("1.50"), d("1.5"));
  EXPECT_LT(d("1.49"), d("1.5"));
  EXPECT_GT(d("-1.49"), d("-1.5"));
  EXPECT_LT(d("-0.001"), decimal(0));
  EXPECT_GT(d("0.000000000000000001"), decimal(0));
  // As doubles these two would compare equal, since the last digit is below what a double can hold
  // near 5.
  EXPECT_LT(decimal(5), d("5.000000000000000001"));
  EXPECT_GT(decimal(-5), d("-5.000000000000000001"));
}

TEST(decimal, round_half_away_from_zero) {
  struct {
    const char* x;
    int dec;
    const char* out;
  } cases[] = {
      {"2.675", 2, "2.68"},   {"-2.675", 2, "-2.68"}, {"2.5", 0, "3"},       {"-2.5", 0, "-3"},
      {"2.4999", 0, "2"},     {"-0.004", 2, "0.00"},  {"1234.5", -1, "1230"}, {"1235", -1, "1240"},
      {"-1250", -2, "-1300"}, {"49.9", -2, "0"},      {"12", 2, "12.00"},     {"7", -40, "0"},
  };
  // Negative places round to tens and hundreds. 1234.5 at -1 must be rounded in one step to 1230;
  // going through 1235 first would give 1240.
  for (auto& c : cases) EXPECT_EQ(round(d(c.x), c.dec).str(), c.out) << c.x << " " << c.dec;
  EXPECT_EQ(d("2.675").str(2), "2.68");
  EXPECT_EQ(d("2.6").str(3), "2.600");
  EXPECT_EQ(decimal(2).str(2), "2.00");
}

TEST(decimal, div_rounds_half_away_from_zero) {
  struct {
    const char* a;
    const char* b;
    int scale;
    const char* out;
  } cases[] = {
      {"10", "3", 2, "3.33"},   {"20", "3", 2, "6.67"},     {"-20", "3", 2, "-6.67"},
      {"1", "8", 2, "0.13"},    {"-1", "8", 2, "-0.13"},    {"1", "-8", 2, "-0.13"},
      {"100", "0.18", 4, "555.5556"}, {"0.05", "10", 2, "0.01"}, {"0.04", "10", 2, "0.00"},
      {"1", "3", 18, "0.333333333333333333"},
      {"123456789012.345678", "0.000000000000000007", 2, "17636684144620811142857142857.14"},
  };
  // The scale is that of the quotient, and ties go away from zero whichever operand has the minus
  // sign: 1/-8 is -0.125 and gives -0.13. In the last row 123456789012345678 is multiplied by
  // 10^14 before dividing by 7: 18 less 6 decimals, plus the two asked for.
  for (auto& c : cases) EXPECT_EQ(d(c.a).div(d(c.b), c.scale).str(), c.out) << c.a << "/" << c.b;
  EXPECT_THROW(decimal(1).div(decimal(0), 2), std::domain_error);
}

TEST(decimal, to_double_is_nearest) {
  // Exact equality is meant here: the result has to be the same double the compiler makes from the
  // literal.
  EXPECT_EQ(d("0.1").to_double(), 0.1);
  EXPECT_EQ(d("-2.675").to_double(), -2.675);
  EXPECT_EQ(d("12345678.9").to_double(), 12345678.9);
  EXPECT_EQ(d("-12.99").to_ll(), -12);
}

TEST(decimal, field_text) {
  struct {
    const char* x;
    int width, dec;
    const char* out;
  } cases[] = {
      {"0.5", 5, 2, " 0.50"}, {"-5", 3, 0, " -5"},   {"12.345", 8, 2, "   12.35"}, {"-12.345", 8, 2, "  -12.35"},
      {"999.99", 6, 2, "999.99"}, {"0", 4, 0, "   0"}, {"0.5", 3, 2, ".50"},       {"-0.5", 4, 2, "-.50"},
      {"-0.001", 5, 2, " 0.00"},  {"7", 6, 2, "  7.00"},
      // the widest columns, with the digits at and past 64 bits
      {"123456789012.34", 20, 2, "     123456789012.34"}, {"-9999999999999.9", 20, 3, "  -9999999999999.900"},
      {"1", 20, 18, "1.000000000000000000"}, {"-1", 21, 18, "-1.000000000000000000"},
      {"99", 21, 18, "99.000000000000000000"}, {"-0.5", 20, 18, "-.500000000000000000"},
  };
  for (auto& c : cases) {
    // The value is rounded, then right-aligned. When the width is one short, the zero before the
    // point gives way, so 0.5 in 3 columns is .50. A value that rounds to zero loses its minus
    // sign.
    std::string text = to_field(d(c.x), c.width, c.dec);
    EXPECT_EQ(text, c.out) << c.x;
    // Reading the field back gives the rounded value, so only digits past dec are lost.
    EXPECT_EQ(from_field(text), round(d(c.x), c.dec)) << c.x;
  }
  EXPECT_THROW(to_field(d("1000"), 3, 0), decimal_overflow);
  EXPECT_THROW(to_field(d("999.995"), 6, 2), decimal_overflow);  // rounds up to 1000.00
  EXPECT_THROW(to_field(d("-100"), 3, 0), decimal_overflow);
  // Even without its leading zero this needs the four characters of -.50.
  EXPECT_THROW(to_field(d("-0.5"), 3, 2), decimal_overflow);

  EXPECT_EQ(from_field("     "), decimal(0));
  EXPECT_EQ(from_field(std::string(4, '\0')), decimal(0));
  EXPECT_EQ(from_field("  -3.25"), d("-3.25"));
  // Blanks and NULs before the number, fewer and more than eight of them.
  EXPECT_EQ(from_field(std::string(15, ' ') + "-3.25"), d("-3.25"));
  EXPECT_EQ(from_field(std::string(9, '\0') + "   12 "), d("12"));
  // The explicit length is needed, as a string built from the literal alone would end at the first
  // NUL.
  EXPECT_EQ(from_field(std::string(" \0 \0 \0 \0 \0 \0 7", 14)), d("7"));
  // A tab is not skipped like a blank or NUL, even after eight blanks.
  EXPECT_THROW(from_field(std::string(8, ' ') + "\t5"), decimal_parse_error);
  for (const char* bad : {"*****", " 12-3", "abc", "1.2.3", "+", "-", ".", "- 5", "1e5"})
    EXPECT_THROW(from_field(bad), decimal_parse_error) << bad;
  // Up to 18 digits and past them (the short form and the long one): same units and scale.
  for (const char* x : {"+7", "-.5", "5.", "-0", "000123.4500", "999999999999999999", "-99999999999999999.9",
                        "9999999999999999999", "0.0000000000000000001", "12345678901234567.895"}) {
    const decimal a = from_field(x), b = decimal::parse(x);
    // Units and scale are compared one by one because == treats 1.5 and 1.50 as equal and would
    // hide a difference in scale.
    EXPECT_TRUE(a.units() == b.units() && a.scale() == b.scale()) << x;
  }
}

TEST(decimal, indian_grouping) {
  struct {
    const char* x;
    int dec;
    const char* out;
  } cases[] = {
      {"0", 2, "0.00"},
      {"999", 2, "999.00"},
      {"1000", 2, "1,000.00"},
      {"100000", 2, "1,00,000.00"},
      {"12345678.9", 2, "1,23,45,678.90"},
      {"-123456", 2, "-1,23,456.00"},
      {"-999.999", 2, "-1,000.00"},
      {"1234567890", 0, "1,23,45,67,890"},
      {"-12", 0, "-12"},
  };
  // The last three whole digits form one group and those before them go in pairs. Rounding comes
  // first, so -999.999 gains a digit and with it a comma.
  for (auto& c : cases) EXPECT_EQ(indian(d(c.x), c.dec), c.out) << c.x;
}

TEST(decimal, rupee_round_off) {
  struct {
    const char* x;
    const char* rounded;
    const char* diff;
  } cases[] = {
      {"1234.50", "1235", "0.50"}, {"1234.49", "1234", "-0.49"}, {"-10.50", "-11", "-0.50"}, {"7", "7", "0"}};
  for (auto& c : cases) {
    round_off r = rupee_round(d(c.x));
    EXPECT_EQ(r.rounded, d(c.rounded)) << c.x;
    EXPECT_EQ(r.diff, d(c.diff)) << c.x;
    // The difference is what must be added to the amount to reach the rounded one: 1234.49 goes to
    // 1234 with -0.49.
    EXPECT_EQ(r.rounded - r.diff, d(c.x));
  }
}

}  // namespace
}  // namespace vemo::base
