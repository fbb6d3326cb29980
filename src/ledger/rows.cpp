#include "ledger/rows.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "data/open.h"
#include "data/upkeep/indexing.h"
#include "table/cursor.h"
#include "table/format/dbf.h"
#include "table/order.h"

namespace vemo::ledger {

table::area& open_table(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return *a;
  return data::use_indexed(s, name, name, false, fs);
}

table::area* open_table_if_exists(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return a;
  if (!s.exists(name)) return nullptr;
  return &data::use_indexed(s, name, name, false, fs);
}

table::order& tag_of(table::area& a, std::string_view tag) {
  if (table::order* o = a.find_order(tag)) return *o;
  table::order* keep = a.current_order();
  std::string before = keep ? keep->name() : std::string();
  data::set_order(a, tag);
  table::order* o = a.find_order(tag);
  a.set_order(before);
  return *o;
}

namespace {

// The record numbers of the entries of `tag` whose key begins with `prefix`, in key
// order, within the count taken under the caller's read hold.
std::vector<uint32_t> entries_with_prefix(table::area& a, table::order& o,
                                          const std::string& prefix) {
  const uint32_t rows = a.reccount();
  const std::string k = o.seek_key(table::value(prefix), false);
  std::vector<uint32_t> found;
  o.entries().walk({k, 0}, [&](std::string_view key, uint32_t r) {
    if (key.compare(0, k.size(), k) != 0) return false;
    if (r <= rows) found.push_back(r);
    return true;
  });
  return found;
}

}  // namespace

void for_each_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                          const std::function<void(uint32_t, const std::string&)>& fn) {
  table::order& o = tag_of(a, tag);
  // One read of the index for the whole walk (fn must not change a); the count taken
  // under it agrees with it.
  table::read_hold hold(a);
  // The entries first, then the rows: each pass keeps to one file, which a long run
  // (an account's year of legs) reads markedly faster.
  std::string rec;
  for (uint32_t r : entries_with_prefix(a, o, prefix)) {
    a.data().load(r, rec);
    if (rec.empty() || rec[0] != '*') fn(r, rec);
  }
}

prefix_run::prefix_run(table::area& a, std::string_view tag, const std::string& prefix)
    : a_(a), o_(tag_of(a, tag)), hold_(a), found_(entries_with_prefix(a, o_, prefix)) {
  len_ = static_cast<size_t>(a.layout().record_length());
  file_ = dynamic_cast<table::dbf_store*>(&a.data());
  if (found_.empty() || len_ == 0 || !file_) return;
  const auto [lo, hi] = std::minmax_element(found_.begin(), found_.end());
  first_ = *lo;
  // The rows from the first on that the file's view holds: all of them, or up to
  // the last one it holds (rows appended since it was taken lie past it).
  if (!file_->rows_in_place(first_, *hi)) {
    if (!file_->rows_in_place(first_, first_)) return;
    uint32_t good = first_, bad = *hi;
    while (bad - good > 1) {
      const uint32_t mid = good + (bad - good) / 2;
      (file_->rows_in_place(first_, mid) ? good : bad) = mid;
    }
    last_ = good;
  } else {
    last_ = *hi;
  }
  view();
}

void prefix_run::view() {
  base_ = file_->rows_in_place(first_, last_);
  if (!base_) last_ = 0;
}

void for_each_bytes_with_prefix(table::area& a, std::string_view tag, const std::string& prefix,
                                const std::function<void(uint32_t, std::string_view)>& fn) {
  prefix_run(a, tag, prefix).each(fn);
}

std::vector<uint32_t> rows_with_prefix(table::area& a, std::string_view tag,
                                       const std::string& prefix) {
  std::vector<uint32_t> out;
  for_each_with_prefix(a, tag, prefix, [&](uint32_t r, const std::string&) { out.push_back(r); });
  return out;
}

uint32_t row_of_code(table::area& a, std::string_view tag, std::string_view code) {
  for (uint32_t r : rows_with_prefix(a, tag, base::padr(code, 4))) return r;
  return 0;
}

std::string key_text(table::area& a, const table::expr& e) {
  table::value v = e.eval(a);
  return v.type() == table::value::kind::text ? v.text() : std::string();
}

namespace {

// A value of column f that differs from its blank in every character of any key
// built from it (nines: text, STR and DTOS all differ, and VAL too); a null value
// for the kinds this does not fill.
table::value filled(const table::field& f) {
  switch (f.type) {
    case 'C':
      return table::value(std::string(static_cast<size_t>(f.len), '9'));
    case 'N':
    case 'F': {
      const int whole = f.dec > 0 ? f.len - f.dec - 1 : f.len;
      std::string nines(static_cast<size_t>(std::max(whole, 1)), '9');
      if (f.dec > 0) nines += "." + std::string(static_cast<size_t>(f.dec), '9');
      return table::value(base::decimal::parse(nines));
    }
    case 'D':
      return table::value(base::date(9999, 12, 31));
    case 'L':
      return table::value(true);
    default:
      return table::value();
  }
}

}  // namespace

std::string key_prefix(table::area& a, std::string_view tag, const table::changes& values) {
  table::order& o = tag_of(a, tag);
  // The key of a row holding the values, against one with every other column filled:
  // the prefix ends where they part.
  table::area rows("key_rows", std::make_unique<table::cursor_store>("key_rows", a.layout()));
  table::changes given;
  for (const auto& [col, v] : values)
    if (rows.column(col) >= 0) given.emplace_back(col, v);
  table::changes full = given;
  for (const table::field& f : a.layout().fields()) {
    const bool named = std::any_of(given.begin(), given.end(), [&](const auto& g) {
      return table::same_name(g.first, f.name);
    });
    if (table::value v = filled(f); !named && v.type() != table::value::kind::null)
      full.emplace_back(f.name, v);
  }
  rows.append(given);
  rows.append(full);
  const table::order key(o.def(), rows, nullptr);
  rows.go(1);
  const std::string blank = key.key_any(rows);
  rows.go(2);
  const std::string other = key.key_any(rows);
  const auto end = std::mismatch(blank.begin(), blank.end(), other.begin(), other.end()).first;
  return std::string(blank.begin(), end);
}

void put(table::changes& c, std::string_view col, const table::value& v) {
  for (auto& [name, val] : c)
    if (table::same_name(name, col)) {
      val = v;
      return;
    }
  c.emplace_back(std::string(col), v);
}

table::value get(const table::changes& c, std::string_view col) {
  for (const auto& [name, val] : c)
    if (table::same_name(name, col)) return val;
  return {};
}

table::changes known(const table::area& a, const table::changes& c) {
  table::changes out;
  out.reserve(c.size());
  for (const auto& [name, val] : c)
    if (a.column(name) >= 0 && !val.is_null()) out.emplace_back(name, val);
  return out;
}

}  // namespace vemo::ledger
