/*
 * Turns table values into index key bytes and numeric keys back into doubles. encode_key picks the
 * form by the value's type: text is padded or cut, logicals become one letter, and numbers, dates
 * and datetimes become a double that goes through encode_double. Decimals pass through their exact
 * text first, so that no rounding happens before the final conversion.
 */
#include "table/format/key.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace vemo::table {

namespace {

__extension__ typedef unsigned __int128 u128;

// The decimal's exact text ("-1234.50"), built from its units so the double
// parsed from it is the correctly rounded value.
std::string exact_text(const decimal& d) {
  // The minus is applied after the cast to unsigned, because the most negative value has no
  // positive counterpart in the signed type.
  auto u = d.units();
  bool neg = u < 0;
  u128 m = neg ? -static_cast<u128>(u) : static_cast<u128>(u);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m != 0);
  int scale = d.scale();
  if (scale > 0) {
    // Pads so that one digit stays before the point: -5 units at scale 2 become "005", then
    // "0.05", then "-0.05".
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(scale), 1, '.');
  }
  if (neg) digits.insert(digits.begin(), '-');
  return digits;
}

double number_double(const decimal& d) {
  std::string t = exact_text(d);
  double r = 0;
  auto res = std::from_chars(t.data(), t.data() + t.size(), r);
  // Reached when the value lies outside what a double can hold.
  if (res.ec != std::errc()) throw table_error("Number " + t + " cannot be an index key");
  return r;
}

}  // namespace

std::string encode_double(double d) {
  if (d == 0) d = 0;  // -0.0 keys as +0.0
  uint64_t bits = std::bit_cast<uint64_t>(d);
  // Negative doubles grow in bit pattern as they get smaller, so all bits are inverted; the others
  // only need the top bit set. The first bytes of -1, 0 and 1 become 0x40, 0x80 and 0xBF.
  if (std::signbit(d)) {
    bits = ~bits;
  } else {
    bits ^= uint64_t{1} << 63;
  }
  std::string out(8, '\0');
  // Highest byte first, since memcmp decides on the first byte that differs.
  for (int i = 7; i >= 0; --i) {
    out[static_cast<size_t>(i)] = static_cast<char>(bits & 0xFF);
    bits >>= 8;
  }
  return out;
}

double decode_double(std::string_view key8) {
  if (key8.size() != 8) throw table_error("Numeric index key is not 8 bytes");
  uint64_t bits = 0;
  for (unsigned char c : key8) bits = (bits << 8) | c;
  // A set top bit marks a key made from a value of zero or above.
  if (bits & (uint64_t{1} << 63)) {
    bits ^= uint64_t{1} << 63;
  } else {
    bits = ~bits;
  }
  return std::bit_cast<double>(bits);
}

std::string encode_key(const value& v, int len) {
  switch (v.type()) {
    case value::kind::text: {
      std::string s = v.text();
      // len matters only for text; a negative one gives an empty key.
      s.resize(static_cast<size_t>(len < 0 ? 0 : len), ' ');
      return s;
    }
    case value::kind::number:
      return encode_double(number_double(v.number()));
    case value::kind::date:
      return encode_double(static_cast<double>(v.day().jdn()));
    case value::kind::logical:
      return v.logical() ? "T" : "F";
    case value::kind::datetime: {
      const datetime& t = v.stamp();
      // The time is a fraction of the day: noon, 43200000 ms, adds 0.5.
      return encode_double(static_cast<double>(t.jdn) + static_cast<double>(t.msec) / 86400000.0);
    }
    case value::kind::null:
      break;
  }
  throw table_error("A null value cannot be an index key");
}

}  // namespace vemo::table
