/*
 * Checks that values become index key bytes whose plain byte order is the order of the values.
 * Numbers and dates go through encode_key as eight-byte doubles, text and logicals as characters.
 * Results are compared as hex text, as raw strings or after decode_double has turned them back.
 */
#include "table/format/key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo::table {
namespace {

std::string hex(std::string_view s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned, a byte from 0x80 up still gives a table index from 0 to 15.
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

decimal num(const char* text) { return decimal::parse(text); }

// The double is stored high byte first with its sign bit flipped, and a negative one with all bits
// flipped: 1 is 3F F0 and becomes BF F0, -1 is BF F0 and becomes 40 0F FF.
TEST(key, numbers_encode_as_sortable_doubles) {
  struct {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"0", "80 00 00 00 00 00 00 00"},     {"1", "BF F0 00 00 00 00 00 00"},
      {"-1", "40 0F FF FF FF FF FF FF"},    {"100.5", "C0 59 20 00 00 00 00 00"},
      {"1234567.89", "C1 32 D6 87 E3 D7 0A 3D"}, {"-0.00", "80 00 00 00 00 00 00 00"},
  };
  for (auto& c : cases) EXPECT_EQ(hex(encode_key(value(num(c.text)), 8)), c.bytes) << c.text;
}

TEST(key, number_double_is_the_correctly_rounded_decimal_text) {
  // 0.1 at scale 2 ("0.10") and 1234567.89 must give the same double as the text,
  // not units / 10^scale computed in floating point.
  for (const char* t : {"0.10", "1234567.89", "99999999999.99", "-9999999999.99", "-70707.07", "0.07"}) {
    std::string k = encode_key(value(num(t)), 8);
    EXPECT_EQ(decode_double(k), std::strtod(t, nullptr)) << t;
  }
}

// 1 January 2000 is day 2451545. The empty date takes the key of zero, below that of year 1.
TEST(key, dates_encode_their_julian_day) {
  EXPECT_EQ(hex(encode_key(value(date(2000, 1, 1)), 8)), "C1 42 B4 2C 80 00 00 00");
  EXPECT_EQ(hex(encode_key(value(date(2024, 4, 1)), 8)), "C1 42 C5 79 00 00 00 00");
  EXPECT_EQ(hex(encode_key(value(date()), 8)), "80 00 00 00 00 00 00 00");
  EXPECT_LT(encode_key(value(date()), 8), encode_key(value(date(1, 1, 1)), 8));
}

TEST(key, text_is_padded_or_cut_and_logical_is_one_byte) {
  EXPECT_EQ(encode_key(value("AB"), 4), "AB  ");
  EXPECT_EQ(encode_key(value("ABCDEF"), 4), "ABCD");
  EXPECT_EQ(encode_key(value(""), 3), "   ");
  EXPECT_EQ(encode_key(value(true), 1), "T");
  EXPECT_EQ(encode_key(value(false), 1), "F");
  EXPECT_THROW(encode_key(value(), 4), table_error);
}

TEST(key, double_order_matches_byte_order_and_round_trips) {
  const double inf = std::numeric_limits<double>::infinity();
  const double xs[] = {-inf, -1e300, -100.5, -1, -1e-300, 0, 1e-300, 0.5, 1, 100.5, 1e300, inf};
  // Each value is compared with the one before it, so xs must stay in rising order.
  for (size_t i = 0; i < std::size(xs); ++i) {
    EXPECT_EQ(decode_double(encode_double(xs[i])), xs[i]);
    if (i > 0) {
      EXPECT_LT(encode_double(xs[i - 1]), encode_double(xs[i])) << xs[i];
    }
  }
  EXPECT_EQ(encode_double(-0.0), encode_double(0.0));
  EXPECT_THROW(decode_double("1234567"), table_error);
}

}  // namespace
}  // namespace vemo::table
