/*
 * Keeps a table's column layout and answers lookups by name. Both ways of supplying columns end in
 * place(), which recomputes the offsets, null bits and name slots together, so these always
 * describe the current list. find() uses the slots when there are any and otherwise walks the
 * columns; width() builds on it.
 */
#include "table/field.h"

#include <cctype>

namespace vemo::table {

namespace {
std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}
// Column names are ASCII: compared without the locale's toupper, which costs a
// call per byte on every lookup by name.
constexpr char up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

uint32_t name_hash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // Folded as same_name() folds, so names that match there also start from the same slot.
    h ^= static_cast<unsigned char>(up(c));
    h *= 16777619u;
  }
  return h;
}

// Up to this many columns a look along them is as quick as the hash.
constexpr size_t few_columns = 8;

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (up(a[i]) != up(b[i])) return false;
  return true;
}

bool is_memo_type(char type) { return type == 'M' || type == 'G' || type == 'W'; }

structure::structure(std::vector<field> fields) : fields_(std::move(fields)) { place(); }

void structure::add(std::string name, char type, int len, int dec) {
  // flags stays 0, so a column added here gets no null bit.
  field f;
  f.name = std::move(name);
  f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(type)));
  f.len = len;
  f.dec = dec;
  fields_.push_back(std::move(f));
  // All is placed anew: the new column may be the '0' one, which gives earlier columns their bits.
  place();
}

void structure::place() {
  // Lengths 10 and 4 give offsets 1 and 11, and a record_length() of 15.
  int off = 1;
  null_flags_ = -1;
  for (size_t i = 0; i < fields_.size(); ++i) {
    field& f = fields_[i];
    f.name = upper(f.name);
    f.offset = off;
    off += f.len;
    if (f.type == '0') null_flags_ = static_cast<int>(i);
  }
  // A second pass, since the '0' column may come last. A nullable V then a nullable C get length
  // bit 0, null bit 1 and null bit 2.
  int bit = 0;
  for (field& f : fields_) {
    f.null_bit = f.len_bit = -1;
    if (null_flags_ < 0 || f.type == '0') continue;
    if (f.type == 'V' || f.type == 'Q') f.len_bit = bit++;
    if (f.flags & 0x02) f.null_bit = bit++;
  }
  slots_.clear();
  // Slots hold int16_t indexes; beyond that range find() walks the columns.
  if (fields_.size() <= few_columns || fields_.size() > 0x7FFF) return;
  // A power of two, for the mask, and at least half empty, so probing always meets a -1: 9 columns
  // take 32 slots.
  size_t n = 16;
  while (n < fields_.size() * 2) n *= 2;
  slots_.assign(n, -1);
  for (size_t i = 0; i < fields_.size(); ++i) {
    size_t at = name_hash(fields_[i].name) & (n - 1);
    bool taken = false;  // a repeated name: the first column keeps it
    for (; slots_[at] >= 0; at = (at + 1) & (n - 1))
      if (same_name(fields_[static_cast<size_t>(slots_[at])].name, fields_[i].name)) {
        taken = true;
        break;
      }
    if (!taken) slots_[at] = static_cast<int16_t>(i);
  }
}

int structure::find(std::string_view name) const {
  if (!slots_.empty()) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = name_hash(name) & mask; slots_[at] >= 0; at = (at + 1) & mask)
      if (same_name(fields_[static_cast<size_t>(slots_[at])].name, name)) return slots_[at];
    return -1;
  }
  for (size_t i = 0; i < fields_.size(); ++i)
    if (same_name(fields_[i].name, name)) return static_cast<int>(i);
  return -1;
}

int structure::width(std::string_view name) const {
  int i = find(name);
  return i < 0 ? 0 : fields_[static_cast<size_t>(i)].len;
}

int structure::record_length() const {
  int n = 1;
  for (const field& f : fields_) n += f.len;
  return n;
}

bool structure::has_memo() const {
  for (const field& f : fields_)
    if (is_memo_type(f.type)) return true;
  return false;
}

}  // namespace vemo::table
