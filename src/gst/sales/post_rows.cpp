#include "gst/sales/post_rows.h"

#include "base/failure.h"
#include "base/text.h"
#include "table/format/codec.h"

namespace vemo::gst::post {

using table::value;

namespace {

const value* find(const table::row& r, std::string_view col) {
  auto it = r.find(base::upper(col));
  return it == r.end() ? nullptr : &it->second;
}

}  // namespace

std::string text(const table::row& r, std::string_view col) {
  const value* v = find(r, col);
  return v && v->type() == value::kind::text ? base::rtrim(v->text()) : std::string();
}

base::decimal number(const table::row& r, std::string_view col) {
  const value* v = find(r, col);
  return v && v->type() == value::kind::number ? v->number() : base::decimal();
}

std::string text(const table::area& a, std::string_view col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::rtrim(v.text()) : std::string();
}

base::decimal number(const table::area& a, std::string_view col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : base::decimal();
}

base::date day(const table::row& r, std::string_view col) {
  const value* v = find(r, col);
  return v && v->type() == value::kind::date ? v->day() : base::date();
}

void put(table::changes& c, std::string_view col, const value& v) {
  for (auto& [name, val] : c)
    if (table::same_name(name, col)) {
      val = v;
      return;
    }
  c.emplace_back(std::string(col), v);
}

value get(const table::changes& c, std::string_view col) {
  for (const auto& [name, val] : c)
    if (table::same_name(name, col)) return val;
  return {};
}

table::changes known(const table::area& a, const table::changes& c) {
  table::changes out;
  for (const auto& [name, val] : c)
    if (a.column(name) >= 0 && !val.is_null()) out.emplace_back(name, val);
  return out;
}

void check_fits(const table::area& a, std::string_view table, const table::changes& c) {
  const table::structure& l = a.layout();
  std::string scratch = table::blank_record(l);
  for (const auto& [name, val] : c) {
    const int i = l.find(name);
    if (i < 0 || val.type() != value::kind::number) continue;
    const table::field& f = l[static_cast<size_t>(i)];
    if (f.type != 'N' && f.type != 'F') continue;
    try {
      table::encode(f, scratch, val, l);
    } catch (const table::table_error&) {
      throw base::failure("The bill was not saved: " + val.number().str() + " does not fit " +
                          base::upper(name) + " N(" + std::to_string(f.len) + "," +
                          std::to_string(f.dec) + ") of " + std::string(table) + ".");
    }
  }
}

std::string num_text(const base::decimal& x, int len, int dec) {
  std::string s = base::round(x, dec).str(dec);
  if (static_cast<int>(s.size()) > len) return std::string(static_cast<size_t>(len), '*');
  return s;
}

}  // namespace vemo::gst::post
