/*
 * Turns the bytes of one column inside a raw record into a typed value and back, and builds and
 * screens whole records for a given structure. Reading and writing both check the column's span
 * first, then branch on the one-letter column type. Null marks and short lengths are not kept in
 * the column alone but as bits in a flags column shared by the whole record, so both directions
 * need the structure as well as the field. Bytes that cannot be read raise an error carrying the
 * column and a printable form of them, to which a caller can add table and row.
 */
#include "table/codec.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/decimal.h"
#include "base/text.h"

namespace vemo::table {

// The bytes go into the message as given, so they must already be printable; damaged() escapes
// them first. Column and text are also kept apart so that at() can build a fuller message later.
damaged_column::damaged_column(const std::string& col, const std::string& bytes)
    : table_error("Column " + col + " holds damaged data \"" + bytes + "\""),
      column(col),
      shown(bytes) {}

// Decoding knows neither table nor row number, so a caller that does can catch the column error
// and throw what this returns. The result is a plain table_error, no longer a damaged_column.
table_error damaged_column::at(std::string_view table, uint32_t recno) const {
  return table_error("Column " + base::upper(column) + " of row " +
                     base::indian(base::decimal(static_cast<long long>(recno)), 0) + " of " +
                     base::upper(table) + " holds damaged data \"" + shown + "\"");
}

namespace {

std::string describe(const field& f) {
  std::string s = f.name + " " + f.type + "(" + std::to_string(f.len);
  if (f.dec) s += "," + std::to_string(f.dec);
  return s + ")";
}

[[noreturn]] void damaged(const field& f, std::string_view bytes) {
  std::string shown;
  // The unsigned type matters: with a signed char, bytes from 0x80 up would give a negative index
  // into the hex digits. Byte 0xE9 becomes \xE9, from index 14 and index 9.
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      static const char hex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    }
  }
  throw damaged_column(f.name, shown);
}

[[noreturn]] void overflow(const field& f) {
  throw table_error("Numeric overflow: the value does not fit column " + describe(f));
}

[[noreturn]] void mismatch(const field& f, const value& v) {
  // Indexed by the numeric value of value::kind, so the order here must follow that enum.
  static const char* const kinds[] = {"null", "text", "a number", "a date", "logical", "a datetime"};
  throw table_error("Data type mismatch: " + std::string(kinds[static_cast<int>(v.type())]) +
                    " cannot be stored in column " + describe(f));
}

[[noreturn]] void too_short(const field& f) { throw table_error("Record too short for column " + f.name); }

inline void check_span(const field& f, const std::string& rec) {
  // Byte 0 of a record is the deletion flag, so no column may start before 1. Negative numbers are
  // ruled out before the casts, which would turn them into huge sizes, and the sum is made in
  // size_t so that it cannot overflow an int.
  if (f.offset < 1 || f.len < 0 || static_cast<size_t>(f.offset) + static_cast<size_t>(f.len) > rec.size())
    [[unlikely]] too_short(f);
}

// Starts from the highest byte, so the result does not depend on the host's byte order: 01 02 00
// 00 gives 0x0201, or 513. The result is unsigned; callers cast it to a signed type of the right
// width to get the sign back.
uint64_t get_le(const char* p, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}
void put_le(char* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i, v >>= 8) p[i] = static_cast<char>(v & 0xFF);
}

bool all_of(std::string_view s, char c) { return s.find_first_not_of(c) == std::string_view::npos; }

// Bit 10 is bit 2 of the second flags byte. A number past the end of the flags column reads as
// clear, and set_bit() ignores it likewise. The structure must have a flags column, as its index
// is used here unchecked.
bool bit(const std::string& rec, const structure& layout, int b) {
  const field& nf = layout[static_cast<size_t>(layout.null_flags())];
  if (b < 0 || b / 8 >= nf.len) return false;
  return (static_cast<unsigned char>(rec[static_cast<size_t>(nf.offset + b / 8)]) >> (b % 8)) & 1;
}
void set_bit(std::string& rec, const structure& layout, int b, bool on) {
  const field& nf = layout[static_cast<size_t>(layout.null_flags())];
  if (b < 0 || b / 8 >= nf.len) return;
  char& c = rec[static_cast<size_t>(nf.offset + b / 8)];
  if (on)
    c = static_cast<char>(c | (1 << (b % 8)));
  else
    c = static_cast<char>(c & ~(1 << (b % 8)));
}

// The shortest decimal text that reads back as d.
decimal from_double(const field& f, double d) {
  if (!std::isfinite(d)) overflow(f);
  // Fixed notation can be long: the largest double has 309 digits before the point, and the
  // smallest ones need over 320 characters.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  if (r.ec != std::errc()) overflow(f);
  std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
  size_t dot = t.find('.');
  if (dot != std::string_view::npos && t.size() - dot - 1 > static_cast<size_t>(decimal::max_scale)) {
    // Keeps one digit more than max_scale, so that rescale() still sees the first digit to be
    // dropped.
    std::string cut(t.substr(0, dot + 1 + decimal::max_scale + 1));
    return decimal::parse(cut).rescale(decimal::max_scale);
  }
  if ((dot == std::string_view::npos ? t.size() : dot) > 37) overflow(f);
  return decimal::parse(t);
}

}  // namespace

value decode(const field& f, const std::string& rec, const structure& layout) {
  check_span(f, rec);
  // The null bit is looked at before the contents, so whatever bytes lie in a null column are
  // never judged as damage.
  if (f.null_bit >= 0 && layout.null_flags() >= 0 && bit(rec, layout, f.null_bit)) return value();
  std::string_view b(rec.data() + f.offset, static_cast<size_t>(f.len));
  switch (f.type) {
    case 'C':
    case '0':
      return value(std::string(b));
    case 'V':
    case 'Q': {
      size_t n = b.size();
      if (f.len_bit >= 0 && layout.null_flags() >= 0 && bit(rec, layout, f.len_bit)) {
        // A set length bit means the value is shorter than the column and its length is in the
        // last byte. A length equal to the width or above contradicts that, so it counts as
        // damage; in a column of width 10 only 0 to 9 are valid.
        n = b.empty() ? 0 : static_cast<unsigned char>(b.back());
        if (n >= b.size()) damaged(f, b);
      }
      return value(std::string(b.substr(0, n)));
    }
    case 'N':
    case 'F': {
      decimal d;
      try {
        d = base::from_field(b);
      } catch (const std::exception&) {
        damaged(f, b);
      }
      // The scale is only ever raised: with two decimals declared, a number of scale 1 comes out
      // with scale 2, while one of scale 3 keeps its extra digit.
      if (d.scale() < f.dec) d = d.rescale(f.dec);
      return value(d);
    }
    case 'D': {
      if (all_of(b, ' ') || all_of(b, '\0')) return value(date());
      auto d = date::parse_ymd(b);
      if (!d) damaged(f, b);
      return value(*d);
    }
    case 'L':
      switch (b.empty() ? ' ' : b[0]) {
        case 'T': case 't': case 'Y': case 'y':
          return value(true);
        // An unset logical reads as false, not as null; null comes from the null bit alone.
        case 'F': case 'f': case 'N': case 'n': case ' ': case '?': case '\0':
          return value(false);
        default:
          // Does not return, so control cannot run on into the integer case below.
          damaged(f, b);
      }
    case 'I':
      if (f.len != 4) damaged(f, b);
      // The cast to int32_t restores the sign: FF FF FF FF is 4294967295 as read and -1 after it.
      return value(decimal(static_cast<long long>(static_cast<int32_t>(get_le(b.data(), 4)))));
    case 'Y':
      if (f.len != 8) damaged(f, b);
      // The stored integer counts ten-thousandths, so 12500 is 1.2500.
      return value(decimal::from_units(static_cast<int64_t>(get_le(b.data(), 8)), 4));
    case 'B': {
      if (f.len != 8) damaged(f, b);
      uint64_t u = get_le(b.data(), 8);
      double d;
      std::memcpy(&d, &u, sizeof d);
      if (!std::isfinite(d)) damaged(f, b);
      return value(from_double(f, d));
    }
    case 'T': {
      if (f.len != 8) damaged(f, b);
      if (all_of(b, ' ') || all_of(b, '\0')) return value(datetime{});
      datetime t;
      t.jdn = static_cast<int32_t>(get_le(b.data(), 4));
      t.msec = static_cast<int32_t>(get_le(b.data() + 4, 4));
      // A day has 86400000 milliseconds, so the last valid time is 86399999.
      if (t.jdn < 0 || t.msec < 0 || t.msec >= 86400000) damaged(f, b);
      return value(t);
    }
    default:
      throw table_error("Column " + f.name + " of type " + f.type + " cannot be read as a value");
  }
}

// Type and range checks come before the first byte is written in each case, so a value that is
// refused leaves the record as it was. Keep that order when adding a type.
void encode(const field& f, std::string& rec, const value& v, const structure& layout) {
  check_span(f, rec);
  const bool nulls = f.null_bit >= 0 && layout.null_flags() >= 0;
  char* p = rec.data() + f.offset;
  const size_t n = static_cast<size_t>(f.len);
  if (v.is_null()) {
    if (!nulls) throw table_error("Column " + f.name + " does not accept null values");
    // The types stored as text are blanked with spaces, which whole_row() accepts; zero bytes
    // there would make it reject a row merely for holding a null.
    std::memset(p, f.type == 'C' || f.type == 'N' || f.type == 'F' || f.type == 'D' || f.type == 'L' ? ' ' : 0, n);
    set_bit(rec, layout, f.null_bit, true);
    return;
  }
  // Every successful write of a value must end here, or a column that was null before would still
  // read as null.
  auto done = [&] {
    if (nulls) set_bit(rec, layout, f.null_bit, false);
  };
  switch (f.type) {
    case 'C': {
      if (v.type() != value::kind::text) mismatch(f, v);
      const std::string& s = v.text();
      // Text too long for the column is cut to its width in bytes without an error, unlike
      // numbers, which raise an overflow.
      size_t k = std::min(s.size(), n);
      std::memcpy(p, s.data(), k);
      std::memset(p + k, ' ', n - k);
      return done();
    }
    case 'V':
    case 'Q': {
      if (v.type() != value::kind::text) mismatch(f, v);
      const std::string& s = v.text();
      size_t k = std::min(s.size(), n);
      std::memcpy(p, s.data(), k);
      std::memset(p + k, f.type == 'V' ? ' ' : 0, n - k);
      if (f.len_bit >= 0 && layout.null_flags() >= 0) {
        // When the text is shorter than the column the last byte is padding, so it is free to hold
        // the length. "abc" in a width of 10 is stored as abc, six fill bytes and 03, with the bit
        // set. Text that fills the column needs that byte itself, so the bit is cleared and
        // decode() takes the full width.
        if (k < n) p[n - 1] = static_cast<char>(k);
        set_bit(rec, layout, f.len_bit, k < n);
      }
      return done();
    }
    case 'N':
    case 'F': {
      if (v.type() != value::kind::number) mismatch(f, v);
      std::string t;
      try {
        t = base::to_field(v.number(), f.len, f.dec);
      } catch (const base::decimal_overflow&) {
        overflow(f);
      }
      if (t.size() != n) overflow(f);
      std::memcpy(p, t.data(), n);
      return done();
    }
    case 'D': {
      date d;
      if (v.type() == value::kind::date)
        d = v.day();
      else if (v.type() == value::kind::datetime)
        d = v.stamp().jdn ? date::from_jdn(v.stamp().jdn) : date();
      else
        mismatch(f, v);
      std::string t = d.ymd();
      std::memcpy(p, t.data(), std::min(n, t.size()));
      return done();
    }
    case 'L':
      if (v.type() != value::kind::logical) mismatch(f, v);
      std::memset(p, ' ', n);
      if (n) p[0] = v.logical() ? 'T' : 'F';
      return done();
    case 'I': {
      if (v.type() != value::kind::number) mismatch(f, v);
      auto u = v.number().rescale(0).units();
      // Tested on the units as returned, before the narrowing casts below could lose high bits. A
      // negative number keeps its two's complement form: -2 is written as FE FF FF FF.
      if (u < std::numeric_limits<int32_t>::min() || u > std::numeric_limits<int32_t>::max()) overflow(f);
      put_le(p, static_cast<uint64_t>(static_cast<int64_t>(u)), 4);
      return done();
    }
    case 'Y': {
      if (v.type() != value::kind::number) mismatch(f, v);
      // Four decimals are implied, so 1.25 is stored as 12500 and the largest value that fits is
      // 922337203685477.5807.
      auto u = v.number().rescale(4).units();
      if (u < std::numeric_limits<int64_t>::min() || u > std::numeric_limits<int64_t>::max()) overflow(f);
      put_le(p, static_cast<uint64_t>(static_cast<int64_t>(u)), 8);
      return done();
    }
    case 'B': {
      if (v.type() != value::kind::number) mismatch(f, v);
      double d = v.number().to_double();
      uint64_t u;
      std::memcpy(&u, &d, sizeof u);
      put_le(p, u, 8);
      return done();
    }
    case 'T': {
      datetime t;
      if (v.type() == value::kind::datetime)
        t = v.stamp();
      else if (v.type() == value::kind::date)
        t.jdn = v.day().jdn();
      else
        mismatch(f, v);
      if (t.jdn == 0) t.msec = 0;  // the empty datetime is all zeros
      if (t.jdn < 0 || t.jdn > std::numeric_limits<int32_t>::max() || t.msec < 0 || t.msec >= 86400000)
        throw table_error("Column " + f.name + " cannot hold that datetime");
      put_le(p, static_cast<uint32_t>(t.jdn), 4);
      put_le(p + 4, static_cast<uint32_t>(t.msec), 4);
      return done();
    }
    default:
      throw table_error("Column " + f.name + " of type " + f.type + " cannot be written as a value");
  }
}

// Starts with spaces throughout, which also sets the deletion flag in byte 0 to "not deleted", and
// then changes only the columns whose empty form is something else.
std::string blank_record(const structure& layout) {
  std::string rec(static_cast<size_t>(layout.record_length()), ' ');
  for (const field& f : layout.fields()) {
    char* p = rec.data() + f.offset;
    const size_t n = static_cast<size_t>(f.len);
    switch (f.type) {
      case 'I': case 'Y': case 'B': case 'T': case '0': case 'Q':
        std::memset(p, 0, n);
        break;
      case 'M': case 'G': case 'W':
        // Four-byte memo pointers are binary and empty as zero; wider ones are digits and stay as
        // spaces.
        if (n == 4) std::memset(p, 0, n);
        break;
      default:
        break;
    }
  }
  // Needs its own pass: the first one zeroes the flags column, which would wipe length bits set
  // before it was reached. A zero length byte with its bit set makes the column read as empty text
  // instead of a full width of spaces.
  for (const field& f : layout.fields())
    if (f.len_bit >= 0 && f.len > 0) {
      rec[static_cast<size_t>(f.offset + f.len - 1)] = 0;
      set_bit(rec, layout, f.len_bit, true);
    }
  return rec;
}

// A coarse screen of raw bytes that decodes nothing: a date of 20241399 passes because it is all
// digits. On zero bytes it is stricter than decode(), which reads a zero-filled date as empty and
// a zero logical as false, while here either fails the row. Types not listed are accepted whatever
// they hold.
bool whole_row(const structure& layout, std::string_view rec) {
  if (rec.size() != static_cast<size_t>(layout.record_length()) || rec.empty()) return false;
  if (rec[0] != ' ' && rec[0] != '*') return false;
  for (const field& f : layout.fields()) {
    const std::string_view b = rec.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len));
    auto only = [&](std::string_view allowed) {
      return b.find_first_not_of(allowed) == std::string_view::npos;
    };
    switch (f.type) {
      case 'C':
        if (b.find('\0') != std::string_view::npos) return false;
        break;
      case 'N':
      case 'F':
        if (!only(" 0123456789.-+eE*")) return false;
        break;
      case 'D':
        if (!only(" 0123456789")) return false;
        break;
      case 'L':
        if (!only("TtFfYyNn? ")) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

value column_value(const field& f, const std::string& rec, const structure& layout) {
  return decode(f, rec, layout);
}

}  // namespace vemo::table
