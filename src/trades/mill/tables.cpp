/*
 * Answers the mill's questions about its tables: the next free number, the row of a code, the name
 * beside it, the limit of a column and whether a code is in use. Most row lookups go through
 * row_of_key, which seeks a padded key in a tag; milling types are found by reading the rows
 * instead. The row finders may move the area, while the name lookups wrap them in keep_place, so
 * code that needs its position must use the latter or go back itself.
 */
#include "trades/mill/tables.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "table/key_scan.h"
#include "table/numbering.h"

namespace vemo::trades::mill {

using base::decimal;
using table::area;

namespace {

// A missing tag throws here, so callers never go on with a null order.
table::order& tag_of(area& a, std::string_view tag) {
  table::order* o = a.find_order(tag);
  if (!o) throw table::table_error("Tag " + std::string(tag) + " is not found in " + a.alias());
  return *o;
}

// The first row whose key in `tag` is `key`, other than `besides`.
uint32_t row_of_key(area& a, std::string_view tag, const std::string& key, uint32_t besides = 0) {
  // This is a prefix match, so the caller pads the key to the full width of the code; unpadded,
  // "12" would also find "123".
  for (uint32_t r : table::rows_with_prefix(a, tag_of(a, tag), key))
    if (r != besides) return r;
  return 0;
}

// Puts the area back where it stood (a row, or its end) on leaving the scope.
class keep_place {
 public:
  // Record number 0 stands for the end position, which the destructor rebuilds by stepping past
  // the bottom row.
  explicit keep_place(area& a) : a_(a), here_(a.eof() ? 0 : a.recno()) {}
  ~keep_place() {
    if (here_) {
      a_.go(here_);
    } else {
      a_.go_bottom();
      if (!a_.eof()) a_.skip(1);
    }
  }
  keep_place(const keep_place&) = delete;
  keep_place& operator=(const keep_place&) = delete;

 private:
  area& a_;
  uint32_t here_;
};

// Looks up in `a` without moving it.
template <class Find>
std::string name_by(area& a, std::string_view code, const char* column, Find find) {
  if (base::alltrim(code).empty()) return {};
  keep_place keep(a);
  const uint32_t r = find(a, code);
  if (!r) return {};
  a.go(r);
  // The text is read before `keep` is destroyed, so it comes from the found row and not from the
  // restored one.
  return a.text(column, table::trimmed::right);
}

}  // namespace

std::string party_code(long long n) { return base::padl(std::to_string(n), 4, '0'); }

long long next_party_number(area& job_mst) {
  table::number_scope scope;
  // Party codes are text, so their numeric value has to be taken before they can be compared:
  // "0041" counts as 41 and leads to 42.
  scope.number_of = [](const area& a) { return decimal::val(a.text("job_code")).to_ll(); };
  return table::propose_number(job_mst, "job_code", scope);
}

long long next_number(area& a, const numbered& t) {
  table::number_scope scope;
  scope.tag = t.tag;
  return table::propose_number(a, t.column, scope);
}

uint32_t row_of_number(area& a, const numbered& t, long long n, uint32_t besides) {
  // The key is the number right-aligned in five places, so 42 is sought as three spaces and "42".
  return row_of_key(a, t.tag, base::padl(std::to_string(n), 5), besides);
}

uint32_t party_row(area& job_mst, std::string_view code) {
  if (base::alltrim(code).empty()) return 0;
  return row_of_key(job_mst, "jobcode", base::padr(base::rtrim(code), 4));
}

uint32_t item_row(area& items, std::string_view code) {
  if (base::alltrim(code).empty()) return 0;
  return row_of_key(items, "item_code", base::padr(base::rtrim(code), 4));
}

// Compares codes trimmed on the right and sensitive to case, reading from record 1. The area stays
// on the row found, or on the last row read.
uint32_t type_row(area& jobsetup, std::string_view code) {
  const std::string want = base::rtrim(code);
  if (base::alltrim(want).empty()) return 0;
  const uint32_t n = jobsetup.reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    jobsetup.go(r);
    if (!jobsetup.deleted() && jobsetup.text("job_type", table::trimmed::right) == want) return r;
  }
  return 0;
}

std::string party_name(area& job_mst, std::string_view code) {
  return name_by(job_mst, code, "job_name", party_row);
}

std::string item_name(area& items, std::string_view code) {
  return name_by(items, code, "item_desc", item_row);
}

std::string type_desc(area& jobsetup, std::string_view code) {
  return name_by(jobsetup, code, "job_desc", type_row);
}

decimal largest(int width, int decimals) {
  // The decimal point takes one place of the width. At least one whole digit is kept, so width 4
  // with 3 decimals gives 9.999.
  const int whole = width - (decimals > 0 ? decimals + 1 : 0);
  const std::string digits =
      std::string(static_cast<size_t>(std::max(whole, 1)), '9') +
      (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '9') : std::string());
  return decimal::parse(digits);
}

std::optional<std::string> beyond(const area& a, std::string_view column, const decimal& v,
                                  std::string_view caption) {
  const int c = a.column(column);
  // A column the table lacks sets no limit.
  if (c < 0) return {};
  const table::field& f = a.layout()[static_cast<size_t>(c)];
  const decimal top = largest(f.len, f.dec);
  // The minus takes a place.
  const decimal bottom = -largest(f.len - 1, f.dec);
  // Rounding comes first, as the column would hold the rounded value. For N(5,2), 99.994 becomes
  // 99.99 and fits, while 99.995 becomes 100.00 and does not; the lower limit is -9.99.
  const decimal r = round(v, f.dec);
  if (r <= top && r >= bottom) return {};
  return std::string(caption) + " can be at most " + top.str(f.dec);
}

bool party_in_use(table::session& s, std::string_view code) {
  const std::string key = base::padr(base::rtrim(code), 4);
  for (const char* t : {"gatein", "gateout", "milling"}) {
    area* a = data::open_if_exists(s, t);
    if (!a) continue;
    // These tags hold the party code followed by the date, so the four-character key matches an
    // entry of any date.
    if (row_of_key(*a, std::string_view(t) == "milling" ? "cpcdt" : "gpcdt", key)) return true;
  }
  return false;
}

bool type_in_use(table::session& s, std::string_view type) {
  area* m = data::open_if_exists(s, "milling");
  if (!m) return false;
  const std::string want = base::rtrim(type);
  // The search below walks the entries one by one, and this returns the area to its place even on
  // the early return.
  keep_place keep(*m);
  for (uint32_t r : table::rows_with_prefix(*m, tag_of(*m, "mno"), "")) {
    m->go(r);
    if (m->text("m_type", table::trimmed::right) == want) return true;
  }
  return false;
}

}  // namespace vemo::trades::mill
