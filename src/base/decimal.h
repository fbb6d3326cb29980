#pragma once
// Exact decimal numbers for every amount, rate, quantity and N column.
//
// A decimal is a signed 128-bit integer count of units of 10^-scale. Scale is
// 0..18. Arithmetic never goes through binary floating point. Results that do
// not fit throw vemo::base::decimal_overflow.
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vemo::base {

// Signed 128-bit integer (a compiler extension; the alias keeps -Wpedantic quiet).
__extension__ typedef __int128 int128;

struct decimal_overflow : std::overflow_error {
  using std::overflow_error::overflow_error;
};
struct decimal_parse_error : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

class decimal {
 public:
  static constexpr int max_scale = 18;

  constexpr decimal() = default;
  decimal(long long v);  // NOLINT: implicit from whole numbers
  decimal(int v) : decimal(static_cast<long long>(v)) {}
  // units * 10^-scale
  static decimal from_units(int128 units, int scale);

  // Parses "-12.50", "  12", "+3", ".5", "1e3" is refused. Leading/trailing blanks
  // allowed; empty or all blanks gives 0. Throws decimal_parse_error.
  static decimal parse(std::string_view text);
  // Like parse but never throws: xBase VAL() semantics (leading blanks, a sign,
  // digits, one decimal point; stops at the first other character). Decimals past
  // 18 are rounded; a number too long for a decimal gives 0.
  static decimal val(std::string_view text);

  int128 units() const { return units_; }
  int scale() const { return scale_; }
  bool is_zero() const { return units_ == 0; }
  int sign() const { return units_ < 0 ? -1 : units_ > 0 ? 1 : 0; }

  // Same value at another scale; rounds half away from zero when scale drops.
  decimal rescale(int scale) const;
  // Drops trailing zero decimals.
  decimal normalized() const;

  decimal operator-() const;
  decimal operator+(const decimal& o) const;
  decimal operator-(const decimal& o) const;
  decimal operator*(const decimal& o) const;  // exact; scale = sum of scales, capped at 18 with rounding
  decimal& operator+=(const decimal& o) { return *this = *this + o; }
  decimal& operator-=(const decimal& o) { return *this = *this - o; }
  decimal& operator*=(const decimal& o) { return *this = *this * o; }
  // Division with the result rounded half away from zero to `scale` decimals.
  // Throws std::domain_error on division by zero.
  decimal div(const decimal& o, int scale) const;

  bool operator==(const decimal& o) const;
  std::strong_ordering operator<=>(const decimal& o) const;

  // Whole part toward zero, for counters and widths.
  long long to_ll() const;
  // Nearest double, for display of ratios and for index keys only.
  double to_double() const;

  // Plain text: "-1234.50" with exactly scale() decimals.
  std::string str() const;
  // Text with `dec` decimals (rounded half away from zero), no grouping.
  std::string str(int dec) const;

 private:
  int128 units_ = 0;
  int scale_ = 0;
};

// round(x, d): half away from zero, as xBase ROUND(); d may be negative (round to tens...).
decimal round(const decimal& x, int d);
decimal abs(const decimal& x);

// Rupee round-off: the amount rounded to whole rupees (half away from zero) and the
// difference (rounded - x).
struct round_off {
  decimal rounded;
  decimal diff;
};
round_off rupee_round(const decimal& x);

// Indian digit grouping: 12345678.9 with dec 2 -> "1,23,45,678.90".
std::string indian(const decimal& x, int dec = 2);

// Text of an N(width, dec) column: right-aligned, blank-padded, rounded to dec
// decimals half away from zero. A fraction drops its leading zero when that makes
// it fit (0.5 in N(3,2) is ".50"), as xBase does. Throws decimal_overflow when it
// does not fit, and std::invalid_argument for width < 1 or dec < 0.
std::string to_field(const decimal& x, int width, int dec);
// Reads an N/F column's bytes; all blanks (or NULs) gives 0. Throws decimal_parse_error on
// text that is not a number (e.g. "*****").
decimal from_field(std::string_view bytes);

}  // namespace vemo::base
