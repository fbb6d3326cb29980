/*
 * Reads typed values out of rows through one lookup that tolerates absent columns, and forwards
 * change-list work to the ledger's helpers so that the sale postings share its rules.
 */
#include "gst/sales/post_rows.h"

#include "base/failure.h"
#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "table/codec.h"

namespace vemo::gst::post {

using table::value;

namespace {

// Only `col` is folded to upper case, so the row's keys must already be upper case; the pointer is
// valid only while the row keeps that entry.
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

base::date day(const table::row& r, std::string_view col) {
  const value* v = find(r, col);
  return v && v->type() == value::kind::date ? v->day() : base::date();
}

void put(table::changes& c, std::string_view col, const value& v) { ledger::put(c, col, v); }

value get(const table::changes& c, std::string_view col) { return ledger::get(c, col); }

table::changes known(const table::area& a, const table::changes& c) { return ledger::known(a, c); }

void check_fits(const table::area& a, std::string_view table, const table::changes& c) {
  ledger::check_fits(a, table, c, "The bill was not saved");
}

// The length counts sign and point: 123.45 with len 4 and dec 2 needs six characters, so it
// becomes "****" rather than a cut figure.
std::string num_text(const base::decimal& x, int len, int dec) {
  std::string s = base::round(x, dec).str(dec);
  if (static_cast<int>(s.size()) > len) return std::string(static_cast<size_t>(len), '*');
  return s;
}

}  // namespace vemo::gst::post
