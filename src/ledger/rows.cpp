/*
 * Opens year tables on demand, finds their tags, and derives from a tag's own expression the start
 * of the keys a scan needs. key_prefix evaluates the tag over two scratch rows, and shape_of reads
 * from its result how a document number is laid out in the key. The change-list helpers at the end
 * match column names in any case, as tables differ in the columns they have.
 */
#include "ledger/rows.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "data/open.h"
#include "data/upkeep/indexing.h"
#include "table/cursor.h"
#include "table/order.h"

namespace vemo::ledger {

// An area that is already open comes back as it stands, with its current order and row, so callers
// must not count on either.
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
  // Adding the tag also makes it the current order, so the name of the former one is noted and set
  // again afterwards. An empty name stands for no order.
  table::order* keep = a.current_order();
  std::string before = keep ? keep->name() : std::string();
  data::set_order(a, tag);
  table::order* o = a.find_order(tag);
  a.set_order(before);
  return *o;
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
      // The decimal point takes one place: length 8 with 2 decimals gives 99999.99. At least one
      // nine stays before the point, so length 3 with 2 decimals gives 9.99.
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
    // Columns given by the caller stay the same in both rows; those that filled() cannot fill stay
    // blank in both.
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
  // For a key of kind, series and number with only kind "A" given, the two keys part at the series
  // and the prefix is "A". When every column of the key is given they do not part, and the whole
  // key is returned.
  const auto end = std::mismatch(blank.begin(), blank.end(), other.begin(), other.end()).first;
  return std::string(blank.begin(), end);
}

std::string number_key::kind_part(std::string_view vr, std::string_view sr) const {
  std::string k = base::padr(vr, 1);
  if (series) k += base::padr(sr, 1);
  return k;
}

// With width 5, kind "S", series "A" and number 42 give "SA   42", or "S   42" when the key has no
// series.
std::string number_key::of(std::string_view vr, std::string_view sr, long num) const {
  return kind_part(vr, sr) + base::padl(std::to_string(num), static_cast<int>(width));
}

number_key shape_of(table::area& a, std::string_view tag, const char* vr, const char* sr,
                    const char* num) {
  // Probes the tag with kind A, series B and number 1. A prefix "AB    1" shows a series and a
  // width of 7 - 2 = 5; "A    1" shows no series and 6 - 1 = 5. A prefix that ends before the
  // number leaves the default width.
  const std::string k = key_prefix(a, tag, {{vr, table::value("A")}, {sr, table::value("B")},
                                            {num, table::value(1LL)}});
  number_key n;
  n.series = k.size() >= 2 && k[1] == 'B';
  const size_t head = n.series ? 2 : 1;
  if (k.size() > head) n.width = k.size() - head;
  return n;
}

// An existing column keeps its place in the list and only its value changes, so a column is not
// entered twice.
void put(table::changes& c, std::string_view col, const table::value& v) {
  for (auto& [name, val] : c)
    if (table::same_name(name, col)) {
      val = v;
      return;
    }
  c.emplace_back(std::string(col), v);
}

// A column stored as null and one that is absent look the same to the caller.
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
