#pragma once
// Column values read straight from a row's stored bytes, for sums over long runs
// of rows (the balances, the stock totals): no value is built where the bytes are
// plainly written, and anything else goes the general way, which names damage.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/store.h"

namespace vemo::data::row_bytes {

using base::decimal;

inline const table::field& column_of(table::area& a, std::string_view name) {
  const int at = a.column(name);
  if (at < 0)
    throw table::table_error("Table " + a.alias() + " lacks the column " + std::string(name));
  return a.layout()[static_cast<size_t>(at)];
}

// A number column read straight from the record bytes (no value built); a column
// that may hold a null, or bytes that are no number, go the general way, which
// names the damage.
struct number_reader {
  const table::field& f;
  const table::structure& l;
  bool direct;
  number_reader(const table::field& col, const table::structure& layout)
      : f(col),
        l(layout),
        direct((col.type == 'N' || col.type == 'F') &&
               (col.null_bit < 0 || layout.null_flags() < 0)) {}
  decimal operator()(std::string_view rec) const {
    if (direct && rec.size() >= static_cast<size_t>(f.offset + f.len)) {
      try {
        decimal d =
            base::from_field(rec.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len)));
        return d.scale() < f.dec ? d.rescale(f.dec) : d;
      } catch (const std::exception&) {
      }
    }
    return table::column_value(f, std::string(rec), l).number();
  }
  // The column's value in units of its own scale when its bytes are written as the
  // table writes them (leading blanks, an optional '-', digits, the point in its
  // place); false sends the caller the general way.
  bool plain_units(std::string_view rec, int64_t& out) const {
    if (!direct || f.len > 18 || rec.size() < static_cast<size_t>(f.offset + f.len)) return false;
    const char* p = rec.data() + f.offset;
    const int n = f.len;
    const int point = f.dec > 0 ? n - f.dec - 1 : n;
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      for (uint64_t w; i + 8 <= n; i += 8) {  // the blanks eight at a time
        std::memcpy(&w, p + i, 8);
        w ^= 0x2020202020202020u;
        if (w != 0) {
          i += std::countr_zero(w) / 8;
          break;
        }
      }
    }
    while (i < n && p[i] == ' ') ++i;
    if (i == n) {
      out = 0;
      return true;
    }
    const bool minus = p[i] == '-';
    if (minus) ++i;
    if (i > point) return false;
    const int from = i;
    uint64_t m = 0;
    for (; i < point; ++i) {
      const unsigned d = static_cast<unsigned char>(p[i]) - unsigned{'0'};
      if (d > 9) return false;
      m = m * 10 + d;
    }
    if (point < n) {
      if (p[point] != '.') return false;
      for (i = point + 1; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(p[i]) - unsigned{'0'};
        if (d > 9) return false;
        m = m * 10 + d;
      }
    } else if (from == point) {
      return false;  // a sign without digits
    }
    out = minus ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
    return true;
  }
};

// A sum of one number column over rows: plainly written values are added as units
// of the column's scale, others as decimals.
struct column_sum {
  const number_reader& read;
  base::int128 units = 0;
  bool any = false;
  decimal rest;
  void add(std::string_view rec, bool negate = false) {
    int64_t u;
    if (read.plain_units(rec, u)) {
      units += negate ? -base::int128(u) : base::int128(u);
      any = true;
    } else {
      const decimal d = read(rec);
      rest = negate ? rest - d : rest + d;
    }
  }
  // The sum of other rows of the same column, taken after these.
  void add(const column_sum& o) {
    units += o.units;
    any = any || o.any;
    rest = rest + o.rest;
  }
  decimal total() const { return any ? rest + decimal::from_units(units, read.f.dec) : rest; }
};

// Whether a one-letter text column, or a wider one the general way, holds `letter`.
struct letter_test {
  const table::field& f;
  const table::structure& l;
  bool plain;
  bool one;
  char c;
  letter_test(const table::field& col, const table::structure& layout, char letter)
      : f(col),
        l(layout),
        plain(col.type == 'C' && (col.null_bit < 0 || layout.null_flags() < 0)),
        one(plain && col.len == 1),
        c(letter) {}
  bool operator()(std::string_view rec) const {
    if (one && rec.size() > static_cast<size_t>(f.offset))
      return rec[static_cast<size_t>(f.offset)] == c;
    return other(rec);
  }
  bool other(std::string_view rec) const;
};

// Whether a text column's bytes are exactly `text` (what the column's value compares).
inline bool holds(const table::field& f, std::string_view rec, std::string_view text) {
  if (rec.size() < static_cast<size_t>(f.offset + f.len)) return false;
  return rec.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len)) == text;
}

// A text column's value, for columns the direct comparison does not serve.
inline std::string text_at(const table::field& f, std::string_view rec, const table::structure& l) {
  return table::column_value(f, std::string(rec), l).text();
}

inline bool letter_test::other(std::string_view rec) const {
  const char text[2] = {c, 0};
  return plain ? holds(f, rec, text) : text_at(f, rec, l) == text;
}

// A text column without the blanks at either end (alltrim), read straight from the
// bytes where they are plainly written; "" for no column (nullptr). A column that
// may hold a null goes the general way, its text kept in `keep`.
struct trimmed_text {
  const table::field* f;
  const table::structure& l;
  bool plain;
  trimmed_text(const table::field* col, const table::structure& layout)
      : f(col), l(layout), plain(col && col->type == 'C' && (col->null_bit < 0 || layout.null_flags() < 0)) {}
  std::string_view operator()(std::string_view rec, std::string& keep) const {
    if (!f) return {};
    std::string_view t;
    if (plain && rec.size() >= static_cast<size_t>(f->offset + f->len)) {
      t = rec.substr(static_cast<size_t>(f->offset), static_cast<size_t>(f->len));
    } else {
      keep = text_at(*f, rec, l);
      t = keep;
    }
    const size_t b = t.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
  }
};

// A date column read straight from its eight bytes where they are plainly written
// (blank or yyyymmdd); anything else goes the general way, which names damage.
struct day_reader {
  const table::field& f;
  const table::structure& l;
  bool direct;
  day_reader(const table::field& col, const table::structure& layout)
      : f(col), l(layout), direct(col.type == 'D' && col.len == 8 && (col.null_bit < 0 || layout.null_flags() < 0)) {}
  base::date operator()(std::string_view rec) const {
    if (direct && rec.size() >= static_cast<size_t>(f.offset + 8)) {
      const std::string_view ymd = rec.substr(static_cast<size_t>(f.offset), 8);
      if (ymd.find_first_not_of(' ') == std::string_view::npos ||
          ymd.find_first_not_of('\0') == std::string_view::npos)
        return base::date();
      if (auto d = base::date::parse_ymd(ymd)) return *d;
    }
    return table::column_value(f, std::string(rec), l).day();
  }
};

// The codes of a one-pass reading (the accounts of the legs, the items of the
// stock rows): each code of `codes`, right-trimmed and padded to the column's
// width as a tag's key holds it, has a slot (one for each distinct code), and a
// row's slot is found by the column's bytes (-1: none of them).
class code_slots {
 public:
  code_slots(const table::field& col, const std::vector<std::string>& codes) : f_(col) {
    const size_t w = static_cast<size_t>(col.len);
    slot_of_.reserve(codes.size());
    if (w <= 8) {
      // Codes of up to eight bytes by their bytes as a number, in a table of open
      // addressing at most half full, numbered as first met.
      size_t room = 16;
      while (room < codes.size() * 2) room *= 2;
      bits_ = std::countr_zero(room);
      keys_.assign(room, 0);
      slots_.assign(room, -1);
    }
    for (const std::string& c : codes) {
      std::string k(c);
      while (!k.empty() && k.back() == ' ') k.pop_back();
      int slot = -1;
      if (k.size() <= w) {
        k.resize(w, ' ');
        if (w <= 8) {
          const uint64_t key = pack(k);
          size_t at = place(key);
          while (slots_[at] >= 0 && keys_[at] != key) at = (at + 1) & (slots_.size() - 1);
          if (slots_[at] < 0) {
            keys_[at] = key;
            slots_[at] = static_cast<int>(count_++);
          }
          slot = slots_[at];
        } else {
          slot = named_.emplace(k, static_cast<int>(named_.size())).first->second;
          count_ = named_.size();
        }
      }
      slot_of_.push_back(slot);
    }
  }
  // Distinct codes.
  size_t size() const { return count_; }
  // The slot of codes[i] (-1 for a code wider than the column).
  int of(size_t i) const { return slot_of_[i]; }
  int operator()(std::string_view rec) const {
    const size_t at = static_cast<size_t>(f_.offset), w = static_cast<size_t>(f_.len);
    if (rec.size() < at + w) return -1;
    const std::string_view b = rec.substr(at, w);
    if (!slots_.empty()) {
      const uint64_t k = pack(b);
      for (size_t i = place(k);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] < 0) return -1;
        if (keys_[i] == k) return slots_[i];
      }
    }
    const auto it = named_.find(b);
    return it == named_.end() ? -1 : it->second;
  }

 private:
  static uint64_t pack(std::string_view b) {
    uint64_t v = 0;
    std::memcpy(&v, b.data(), std::min<size_t>(b.size(), 8));
    return v;
  }
  size_t place(uint64_t k) const {
    return static_cast<size_t>((k * 0x9E3779B97F4A7C15u) >> (64 - bits_));
  }
  const table::field& f_;
  std::map<std::string, int, std::less<>> named_;  // codes wider than eight bytes
  size_t count_ = 0;
  std::vector<int> slot_of_;
  int bits_ = 0;
  std::vector<uint64_t> keys_;
  std::vector<int> slots_;
};

}  // namespace vemo::data::row_bytes
