/*
 * Does exact decimal arithmetic on a 128-bit count of units and a scale: 12.50 is 1250 units at
 * scale 2. Text comes in through scan(), or a quicker path in from_field(), and from_units()
 * checks the size and scale of what results. Sums align the two scales, while products and
 * quotients are formed in 256 bits and rounded once by div_round(). Rounding goes half away from
 * zero, but to_ll() simply cuts off the fraction. Results too large throw decimal_overflow; val()
 * alone turns that into zero.
 */
#include "base/decimal.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace vemo::base {
namespace {

__extension__ typedef unsigned __int128 u128;
using i128 = int128;

// The bound is 2^127 - 1 on both sides of zero. Leaving out the one extra negative value of a
// 128-bit integer means that negating a decimal cannot overflow.
constexpr u128 max_mag = ~u128{0} >> 1;  // largest magnitude a decimal may hold

constexpr u128 pow10_u(int k) {
  u128 r = 1;
  for (int i = 0; i < k; ++i) r *= 10;
  return r;
}

// 10^0 .. 10^38 (10^38 is the largest power of ten below 2^127).
struct pow_table {
  u128 v[39];
  constexpr pow_table() : v{} {
    for (int i = 0; i < 39; ++i) v[i] = pow10_u(i);
  }
};
constexpr pow_table pow10_table;

// There is no bounds check: k must be 0 to 38. Callers test larger powers first or have them
// bounded by max_scale.
u128 pow10(int k) { return pow10_table.v[k]; }

[[noreturn]] void overflow() { throw decimal_overflow("number too large"); }

void check_scale(int scale) {
  if (scale < 0 || scale > decimal::max_scale) throw std::invalid_argument("decimal scale out of range");
}

// Negates in unsigned arithmetic, where wrapping is defined, so even the lowest 128-bit value
// yields its true magnitude, 2^127, and can be refused against max_mag.
u128 mag(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

i128 signed_of(u128 m, bool negative) {
  if (m > max_mag) overflow();
  return negative ? -i128(m) : i128(m);
}

// Unsigned 256-bit value for exact products and quotients.
struct u256 {
  u128 hi = 0, lo = 0;
};

// Schoolbook product of 64-bit halves. Each partial product fits 128 bits, and mid adds three
// values below 2^64, so it cannot wrap; its upper half is the carry into hi.
u256 mul(u128 a, u128 b) {
  constexpr u128 m64 = ~uint64_t{0};
  u128 a0 = a & m64, a1 = a >> 64, b0 = b & m64, b1 = b >> 64;
  u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  u128 mid = (p00 >> 64) + (p01 & m64) + (p10 & m64);
  u256 r;
  r.lo = (mid << 64) | (p00 & m64);
  r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  return r;
}

bool less(const u256& a, const u256& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

// Needs a >= b. Unsigned subtraction wraps, so comparing the low halves supplies the borrow.
u256 sub(const u256& a, const u256& b) {
  u256 r;
  r.lo = a.lo - b.lo;
  r.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
  return r;
}

u256 shl1(const u256& a) { return {(a.hi << 1) | (a.lo >> 127), a.lo << 1}; }

// n / d rounded half away from zero (magnitudes); the result must fit 127 bits.
u128 div_round(const u256& n, const u256& d) {
  if (n.hi == 0 && d.hi == 0) {
    u128 q = n.lo / d.lo, r = n.lo % d.lo;
    // Means 2r >= d, without a doubling that could wrap. For 200 / 3 the quotient is 66 with r =
    // 2, and 2 >= 3 - 2 raises it to 67.
    if (r >= d.lo - r) ++q;
    if (q > max_mag) overflow();
    return q;
  }
  // Shift-subtract long division.
  u256 q, r;
  // Takes the bits of n from the top, one per pass. r is below d at the start of each pass, so a
  // single subtraction is enough, and it sets the quotient's lowest bit.
  for (int bit = 255; bit >= 0; --bit) {
    r = shl1(r);
    u128 b = bit >= 128 ? (n.hi >> (bit - 128)) & 1 : (n.lo >> bit) & 1;
    r.lo |= b;
    q = shl1(q);
    if (!less(r, d)) {
      r = sub(r, d);
      q.lo |= 1;
    }
  }
  // Round: r >= d - r.
  if (!less(r, sub(d, r))) {
    u128 lo = q.lo + 1;
    q.hi += lo == 0 ? 1 : 0;
    q.lo = lo;
  }
  if (q.hi != 0 || q.lo > max_mag) overflow();
  return q.lo;
}

// units / 10^k rounded half away from zero, any k >= 0.
i128 drop_digits(i128 units, int k) {
  if (k == 0) return units;
  // The largest magnitude is about 1.7 * 10^38, less than half of 10^39, so the result is zero
  // from here on; the power table also ends at 38.
  if (k > 38) return 0;  // |units| < 10^39 / 2
  // 12345 with k = 1 gives q = 1234 and r = 5, and 5 >= 10 - 5 makes it 1235. Working on the
  // magnitude makes -12345 give -1235 in the same way.
  u128 d = pow10(k), m = mag(units);
  u128 q = m / d, r = m % d;
  if (r >= d - r) ++q;
  return units < 0 ? -i128(q) : i128(q);
}

// units * 10^k, throwing on overflow.
i128 add_digits(i128 units, int k) {
  // Zero leaves early because it fits at any k and must not reach the overflow for k above 38.
  if (k == 0 || units == 0) return units;
  if (k > 38) overflow();
  i128 r;
  if (__builtin_mul_overflow(units, i128(pow10(k)), &r)) overflow();
  if (mag(r) > max_mag) overflow();
  return r;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

struct scanned {
  bool ok = false;     // at least one digit seen
  size_t end = 0;      // position after the number
  bool negative = false;
  i128 units = 0;
  int scale = 0;
};

// Reads [sign] digits [. digits] starting at `pos`. Decimals past max_scale are
// rounded half away from zero. Throws decimal_overflow when the number is too big.
scanned scan(std::string_view s, size_t pos) {
  // Stops at the first character that cannot continue the number, a second point included. The
  // caller judges r.end: parse() and from_field() insist on the whole text, val() accepts the part
  // read.
  scanned r;
  if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) {
    r.negative = s[pos] == '-';
    ++pos;
  }
  u128 m = 0;
  bool point = false, round_up = false, extra_seen = false;
  int digits = 0;
  for (; pos < s.size(); ++pos) {
    char c = s[pos];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    ++digits;
    if (point && r.scale == decimal::max_scale) {
      // Only the first decimal past max_scale decides: 5 or more is already at least half a unit,
      // whatever follows.
      if (!extra_seen) round_up = c >= '5';
      extra_seen = true;
      continue;
    }
    // Leaves room for m * 10 + 9, so the next step stays within max_mag for any digit.
    if (m > (max_mag - 9) / 10) overflow();
    m = m * 10 + u128(c - '0');
    if (point) ++r.scale;
  }
  if (round_up) {
    if (m == max_mag) overflow();
    ++m;
  }
  // A lone sign or point has no digit and does not count as a number.
  r.ok = digits > 0;
  r.end = pos;
  r.units = r.negative ? -i128(m) : i128(m);
  return r;
}

}  // namespace

decimal::decimal(long long v) : units_(v), scale_(0) {}

decimal decimal::from_units(int128 units, int scale) {
  check_scale(scale);
  if (mag(units) > max_mag) overflow();
  decimal d;
  d.units_ = units;
  d.scale_ = scale;
  return d;
}

decimal decimal::parse(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && is_blank(text[b])) ++b;
  while (e > b && is_blank(text[e - 1])) --e;
  // Blank text is zero, not an error, whereas "12x" leaves r.end at 2 and throws.
  if (b == e) return decimal();
  std::string_view t = text.substr(b, e - b);
  scanned r = scan(t, 0);
  if (!r.ok || r.end != t.size()) throw decimal_parse_error("not a number: \"" + std::string(text) + "\"");
  return from_units(r.units, r.scale);
}

decimal decimal::val(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && is_blank(text[b])) ++b;
  try {
    scanned r = scan(text, b);
    // "12.5kg" gives 12.5, and text that does not start with a number gives zero.
    if (!r.ok) return decimal();
    return from_units(r.units, r.scale);
  } catch (const decimal_overflow&) {
    return decimal();  // more digits than a decimal holds: not a number to VAL
  }
}

decimal decimal::rescale(int scale) const {
  check_scale(scale);
  if (scale == scale_) return *this;
  // More decimals are exact or throw; fewer are rounded, so 2.345 at scale 2 is 2.35, and raising
  // the scale again does not bring the digit back.
  if (scale > scale_) return from_units(add_digits(units_, scale - scale_), scale);
  return from_units(drop_digits(units_, scale_ - scale), scale);
}

decimal decimal::normalized() const {
  decimal d = *this;
  // Zero loses its whole scale here, and 12.500 becomes 12.5.
  while (d.scale_ > 0 && d.units_ % 10 == 0) {
    d.units_ /= 10;
    --d.scale_;
  }
  return d;
}

decimal decimal::operator-() const { return from_units(-units_, scale_); }

decimal decimal::operator+(const decimal& o) const {
  if (scale_ == o.scale_) {  // the common case of one column's values
    decimal d;
    // A sum of exactly -2^127 does not trip the overflow test but lies outside the symmetric
    // range, hence the second check.
    if (__builtin_add_overflow(units_, o.units_, &d.units_) || mag(d.units_) > max_mag) overflow();
    d.scale_ = scale_;
    return d;
  }
  int s = scale_ > o.scale_ ? scale_ : o.scale_;
  // Both sides go to the finer scale, so nothing is rounded: 1.5 + 0.25 becomes 150 + 25 at scale
  // 2. Raising the coarser side can itself overflow.
  i128 a = add_digits(units_, s - scale_), b = add_digits(o.units_, s - o.scale_), r;
  if (__builtin_add_overflow(a, b, &r)) overflow();
  return from_units(r, s);
}

decimal decimal::operator-(const decimal& o) const { return *this + -o; }

decimal decimal::operator*(const decimal& o) const {
  bool negative = (units_ < 0) != (o.units_ < 0);
  u256 p = mul(mag(units_), mag(o.units_));
  int s = scale_ + o.scale_;
  // Scales add up: 1.25 * 0.5 is 125 * 5 = 625 at scale 3. Only decimals past max_scale are
  // dropped, and otherwise the product is divided by 1 and stays exact.
  int drop = s > max_scale ? s - max_scale : 0;
  u128 m = div_round(p, u256{0, pow10(drop)});
  return from_units(signed_of(m, negative && m != 0), s - drop);
}

decimal decimal::div(const decimal& o, int scale) const {
  check_scale(scale);
  if (o.units_ == 0) throw std::domain_error("division by zero");
  bool negative = (units_ < 0) != (o.units_ < 0);
  // units = a * 10^(scale + o.scale - scale) / b
  int e = scale + o.scale_ - scale_;
  u256 n, d;
  // 10 / 3 at scale 2 has e = 2 and divides 1000 by 3, giving 333, that is 3.33. A negative e
  // enlarges the divisor instead of shortening the dividend, so no digit is lost before the one
  // rounding.
  if (e >= 0) {
    n = mul(mag(units_), pow10(e));  // e <= 36
    d = u256{0, mag(o.units_)};
  } else {
    n = u256{0, mag(units_)};
    d = mul(mag(o.units_), pow10(-e));  // -e <= 18
  }
  u128 m = div_round(n, d);
  return from_units(signed_of(m, negative && m != 0), scale);
}

// Equality goes by value: 1.5 equals 1.50 although units and scale differ.
bool decimal::operator==(const decimal& o) const { return (*this <=> o) == 0; }

std::strong_ordering decimal::operator<=>(const decimal& o) const {
  if (scale_ == o.scale_) return units_ <=> o.units_;
  // Write the finer value as q * 10^k + r and compare q to the coarser units.
  const decimal& fine = scale_ > o.scale_ ? *this : o;
  const decimal& coarse = scale_ > o.scale_ ? o : *this;
  // Dividing the finer side avoids the overflow that multiplying the coarser one could bring. For
  // -1.5 against -1, -15 / 10 gives q = -1 and r = -5; q ties, and the sign of r decides for less.
  i128 d = i128(pow10(fine.scale_ - coarse.scale_));
  i128 q = fine.units_ / d, r = fine.units_ % d;
  std::strong_ordering c = q != coarse.units_ ? q <=> coarse.units_ : r <=> i128(0);
  // c tells how the finer value stands to the coarser, so it is reversed when *this is the
  // coarser.
  if (&fine == this) return c;
  return c == std::strong_ordering::less      ? std::strong_ordering::greater
         : c == std::strong_ordering::greater ? std::strong_ordering::less
                                              : c;
}

long long decimal::to_ll() const {
  // Truncates toward zero, so -2.75 gives -2.
  i128 whole = units_ / i128(pow10(scale_));
  if (whole > i128(INT64_MAX) || whole < i128(INT64_MIN)) overflow();
  return static_cast<long long>(whole);
}

double decimal::to_double() const {
  std::string s = str();
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);  // correctly rounded, locale-free
  return d;
}

std::string decimal::str() const {
  // The digits from the last, the point after scale_ of them, one digit at least
  // before it; 64-bit steps while the magnitude fits.
  char buf[64];
  char* const end = buf + sizeof buf;
  char* p = end;
  u128 m = mag(units_);
  int n = 0;
  // Called with the last digit first. At scale 0 no point is written, since n is already 1 at the
  // first test.
  auto digit = [&](int d) {
    *--p = static_cast<char>('0' + d);
    if (++n == scale_) *--p = '.';
  };
  while (m > UINT64_MAX) {
    digit(static_cast<int>(m % 10));
    m /= 10;
  }
  uint64_t v = static_cast<uint64_t>(m);
  // Runs on until a digit stands before the point: 5 units at scale 2 write 5, then 0 and the
  // point, then one more 0, giving 0.05.
  do {
    digit(static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0 || n <= scale_);
  if (units_ < 0) *--p = '-';
  return std::string(p, static_cast<size_t>(end - p));
}

std::string decimal::str(int dec) const {
  if (dec < 0) return round(*this, dec).str();
  if (dec >= scale_) {
    std::string s = str();
    // A whole number still lacks its point and gets it here. The zeros are added to the text
    // alone, so dec may exceed max_scale.
    if (dec > scale_) s.append(scale_ == 0 ? 1 : 0, '.').append(size_t(dec - scale_), '0');
    return s;
  }
  return rescale(dec).str();
}

decimal round(const decimal& x, int d) {
  if (d >= 0) {
    int s = d > decimal::max_scale ? decimal::max_scale : d;
    return x.rescale(s);
  }
  if (d < -38) return decimal();  // every decimal rounds to 0 there
  // 1250 with d = -2 leaves 12 and a rest of 50, rounds to 13 and becomes 1300. Decimals of x are
  // dropped in the same step, so nothing is rounded twice.
  i128 q = drop_digits(x.units(), x.scale() - d);
  return decimal::from_units(add_digits(q, -d), 0);
}

decimal abs(const decimal& x) { return x.sign() < 0 ? -x : x; }

round_off rupee_round(const decimal& x) {
  // The second value is what must be added to x to reach the first: 12.50 gives 13 and 0.50, 12.49
  // gives 12 and -0.49.
  decimal r = round(x, 0);
  return {r, r - x};
}

std::string indian(const decimal& x, int dec) {
  std::string s = x.str(dec < 0 ? 0 : dec);
  size_t start = s[0] == '-' ? 1 : 0;
  size_t point = s.find('.');
  size_t int_end = point == std::string::npos ? s.size() : point;
  std::string out = s.substr(0, start);
  size_t n = int_end - start;
  for (size_t i = 0; i < n; ++i) {
    out += s[start + i];
    size_t left = n - 1 - i;  // digits still to come in the whole part
    // The last three whole digits form a group and those before them go in pairs. In 1234567
    // commas fall where 5 and 3 digits are left, giving 12,34,567.
    if (left > 0 && (left == 3 || (left > 3 && (left - 3) % 2 == 0))) out += ',';
  }
  out += s.substr(int_end);
  return out;
}

std::string to_field(const decimal& x, int width, int dec) {
  if (width < 1 || dec < 0) throw std::invalid_argument("bad numeric column size");
  // No rounding and up to 19 digits (every column width): the digits are written
  // into place at once. Anything longer than the column goes the general way.
  if (dec >= x.scale() && dec <= 18 && width <= 32) {
    static constexpr uint64_t tens[] = {1ull,
                                        10ull,
                                        100ull,
                                        1000ull,
                                        10000ull,
                                        100000ull,
                                        1000000ull,
                                        10000000ull,
                                        100000000ull,
                                        1000000000ull,
                                        10000000000ull,
                                        100000000000ull,
                                        1000000000000ull,
                                        10000000000000ull,
                                        100000000000000ull,
                                        1000000000000000ull,
                                        10000000000000000ull,
                                        100000000000000000ull,
                                        1000000000000000000ull};
    const bool minus = x.units() < 0;
    const u128 m = mag(x.units());
    const uint64_t up = tens[dec - x.scale()];
    // Tested by division, so the product is known to fit 64 bits before it is formed. 12.5 with
    // width 8 and dec 2 becomes 125 * 10 = 1250, written as 12.50 after three blanks.
    if (m <= UINT64_MAX / up) {
      uint64_t v = static_cast<uint64_t>(m) * up;
      char buf[48];
      char* const end = buf + sizeof buf;
      char* p = end;
      for (int i = 0; i < dec; ++i, v /= 10) *--p = static_cast<char>('0' + v % 10);
      if (dec > 0) *--p = '.';
      do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
      } while (v);
      if (minus) *--p = '-';
      const size_t n = static_cast<size_t>(end - p);
      if (n <= size_t(width)) {
        std::string out(size_t(width) - n, ' ');
        out.append(p, n);
        return out;
      }
    }
  }
  std::string s = x.str(dec);
  if (s.size() > size_t(width)) {
    // xBase drops the leading zero of a fraction before giving up: ".50", "-.50".
    size_t z = s[0] == '-' ? 1 : 0;
    // This saves just one character: -0.50 in width 4 becomes -.50. A longer text throws, so
    // digits are never cut off silently.
    if (s.size() == size_t(width) + 1 && s.compare(z, 2, "0.") == 0) s.erase(z, 1);
    else throw decimal_overflow("number " + s + " does not fit a column of width " + std::to_string(width));
  }
  return std::string(size_t(width) - s.size(), ' ') + s;
}

decimal from_field(std::string_view bytes) {
  size_t b = 0, e = bytes.size();
  auto blank = [](char c) { return c == ' ' || c == '\0'; };
  // Leading blanks eight at a time: a byte & 0xDF is 0 only for ' ' and '\0'.
  if constexpr (std::endian::native == std::endian::little) {
    for (; b + 8 <= e; b += 8) {
      uint64_t w;
      std::memcpy(&w, bytes.data() + b, 8);
      if (const uint64_t rest = w & 0xDFDFDFDFDFDFDFDFull) {
        // On a little-endian machine the first byte in memory is the lowest, so the trailing zero
        // bits divided by 8 count the blanks to skip. The loop below handles a tail of fewer than
        // eight bytes.
        b += static_cast<size_t>(std::countr_zero(rest)) / 8;
        break;
      }
    }
  }
  while (b < e && blank(bytes[b])) ++b;
  while (e > b && blank(bytes[e - 1])) --e;
  // A column of blanks or zero bytes reads as zero.
  if (b == e) return decimal();
  std::string_view t = bytes.substr(b, e - b);
  // Column widths reach 20: up to 19 digits fit 64 bits, longer ones take scan().
  const size_t from = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (t.size() - from <= 19) {
    uint64_t m = 0;
    size_t i = from, point = 0;
    for (; i < t.size(); ++i) {
      // Characters below '0' wrap to large unsigned values, so one comparison rules out both
      // sides.
      const unsigned d = static_cast<unsigned>(t[i] - '0');
      if (d < 10)
        m = m * 10 + d;
      else if (t[i] == '.' && !point)
        point = i + 1;
      else
        break;
    }
    const size_t digits = t.size() - from - (point ? 1 : 0);
    // point is one past the dot, so 0 means there is none: "12.50" gives m = 1250, point = 3 and
    // scale 5 - 3 = 2. Text that fails this test goes on to scan() and the check after it.
    if (i == t.size() && digits > 0)
      return decimal::from_units(t[0] == '-' ? -int128(m) : int128(m), point ? static_cast<int>(t.size() - point) : 0);
  }
  scanned r = scan(t, 0);
  if (!r.ok || r.end != t.size())
    throw decimal_parse_error("bad number in numeric column: \"" + std::string(bytes) + "\"");
  return decimal::from_units(r.units, r.scale);
}

}  // namespace vemo::base
