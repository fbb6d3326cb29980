/*
 * Reads chosen columns straight from a row's bytes, with a general reader behind for whatever the
 * quick paths don't accept. `line_columns` resolves names to field indexes once and is then asked
 * by place; `period_lines` adds the index tag and the key under which an item's lines lie
 * together.
 */
#include "stock/lists/lines.h"

#include <cstring>

#include "base/text.h"
#include "data/row_bytes.h"
#include "table/store.h"

namespace vemo::stock::lists {

using table::value;

// A name the table lacks is kept as -1, so the places still match the caller's list. The layout is
// held by reference and must outlive this reader.
line_columns::line_columns(const table::area& a, const std::vector<std::string>& names)
    : layout_(a.layout()) {
  for (const std::string& n : names) cols_.push_back(a.column(n));
}

// False when the field has a null bit and the layout has null flags: its bytes alone can't tell a
// null, so the general way must read it. `col` must not be -1.
bool line_columns::direct(int col) const {
  const table::field& f = layout_[static_cast<size_t>(col)];
  return f.null_bit < 0 || layout_.null_flags() < 0;
}

value line_columns::get(std::string_view rec, int col) const {
  if (col < 0) return value();
  return table::column_value(layout_[static_cast<size_t>(col)], std::string(rec), layout_);
}

std::string line_columns::text(std::string_view rec, size_t i) const {
  const int c = cols_.at(i);
  if (c >= 0 && direct(c)) {
    const table::field& f = layout_[static_cast<size_t>(c)];
    if (f.type == 'C' && rec.size() >= static_cast<size_t>(f.offset + f.len))
      return base::alltrim(rec.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len)));
  }
  const value v = get(rec, c);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}

base::decimal line_columns::number(std::string_view rec, size_t i) const {
  const int c = cols_.at(i);
  if (c >= 0) {
    const data::row_bytes::number_reader read(layout_[static_cast<size_t>(c)], layout_);
    int64_t u;
    if (read.plain_units(rec, u)) return base::decimal::from_units(u, read.f.dec);
  }
  const value v = get(rec, c);
  return v.type() == value::kind::number ? v.number() : base::decimal();
}

base::date line_columns::day_of(std::string_view rec, int col) const {
  if (col < 0) return {};
  const table::field& f = layout_[static_cast<size_t>(col)];
  if (f.type == 'D' && f.len == 8 && direct(col) &&
      rec.size() >= static_cast<size_t>(f.offset + 8)) {
    const char* b = rec.data() + f.offset;
    uint64_t w;
    std::memcpy(&w, b, 8);
    if (w == 0x2020202020202020u) return {};
    // Eight digits: each byte from '0' to '9'.
    const uint64_t high = 0xF0F0F0F0F0F0F0F0u, zeros = 0x3030303030303030u;
    // The first test wants 3 as each byte's high half, which still admits ':' to '?'. Adding 6
    // pushes those to 0x40 and above, while '9' only reaches 0x3F; no byte carries into the next.
    if ((w & high) == zeros && ((w + 0x0606060606060606u) & high) == zeros) {
      const int m = (b[4] - '0') * 10 + (b[5] - '0'), d = (b[6] - '0') * 10 + (b[7] - '0');
      // Month and day choose the slot, 31 December being 12 * 32 + 31 = 415, the last one; the
      // remainder keeps digits such as month 99 in range. The raw bytes are compared as well,
      // since the same day of another year lands here too.
      parsed_day& p = days_[static_cast<size_t>(m * 32 + d) % days_.size()];
      if (p.raw == w) return p.day;
      if (auto parsed = base::date::parse_ymd(std::string_view(b, 8))) {
        p = {w, *parsed};
        return *parsed;
      }
    }
  }
  const value v = get(rec, col);
  return v.type() == value::kind::date ? v.day() : base::date();
}

base::date line_columns::day(std::string_view rec, size_t i) const {
  return day_of(rec, cols_.at(i));
}

char line_columns::first(std::string_view rec, size_t i) const {
  const int c = cols_.at(i);
  if (c < 0) return ' ';
  const auto at = static_cast<size_t>(layout_[static_cast<size_t>(c)].offset);
  return at < rec.size() ? rec[at] : ' ';
}

period_lines::period_lines(table::area& lines, const std::vector<std::string>& columns,
                           std::string tag, std::string_view date)
    : a_(lines), cols_(lines, columns), tag_(std::move(tag)), date_col_(lines.column(date)) {
  // Must use the member `tag_`, as the parameter has been moved from by now.
  ledger::tag_of(a_, tag_);
}

bool cancel_marked(std::string_view mark) { return base::alltrim(std::string(mark)) == "Y"; }

std::string period_lines::item_key(std::string_view code) {
  // Padding keeps a short code from matching longer ones as a prefix: "A1" becomes "A1" and two
  // blanks, which "A12" doesn't start with. A blank code gives an empty key, on which of_item
  // returns without reading.
  const std::string key = base::padr(base::alltrim(code), 4);
  return base::alltrim(key).empty() ? std::string() : key;
}

}  // namespace vemo::stock::lists
