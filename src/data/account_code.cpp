/*
 * Scans the rows by record number for the highest number in use under a prefix and builds the next
 * code from it. Gaps below that number are not filled. Nothing is reserved or written, so two
 * calls without a new row between them propose the same code.
 */
#include "data/account_code.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"
#include "data/settings.h"

namespace vemo::data {

using table::area;

long code_value(std::string_view code) {
  size_t i = 0;
  while (i < code.size() && code[i] == ' ') ++i;
  long n = 0;
  for (; i < code.size() && std::isdigit(static_cast<unsigned char>(code[i])); ++i) {
    n = n * 10 + (code[i] - '0');
    if (n > 1'000'000'000) break;
  }
  return n;
}

std::optional<std::string> propose_code(area& a, std::string_view prefix, std::string_view column,
                                        size_t prefix_len) {
  // The filter is gone even when the missing column makes this throw.
  a.clear_filter();
  const std::string p =
      base::upper(base::alltrim(prefix)).substr(0, std::min<size_t>(prefix_len, 2));
  const int col = a.column(column);
  if (col < 0)
    throw table::table_error("Column " + base::upper(column) + " is not found in " + a.alias());
  const table::field& f = a.layout()[static_cast<size_t>(col)];
  long top = 0;
  std::string rec;
  const uint32_t rows = a.reccount();
  for (uint32_t r = 1; r <= rows; ++r) {
    a.data().load(r, rec);
    if (rec[0] == '*') continue;
    std::string_view code =
        std::string_view(rec).substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len));
    if (p.empty()) {
      top = std::max(top, code_value(code));
    } else if (code.starts_with(p)) {
      // With prefix "A", "A017" gives 17 and "AB01" gives 0, as its rest begins with a letter; the
      // next code is then "A018".
      top = std::max(top, code_value(code.substr(p.size())));
    }
  }
  a.go_bottom();
  if (!a.eof()) a.skip(1);
  const long next = top + 1;
  if (p.empty()) {
    if (next > 9999) return std::nullopt;
    return base::padl(std::to_string(next), 4, '0');
  }
  const size_t digits = 4 - p.size();
  // One letter leaves three digits, two letters leave two: after "AB99" the next number is 100 and
  // nothing is returned.
  if (next > (digits == 3 ? 999 : 99)) return std::nullopt;
  return p + base::padl(std::to_string(next), digits, '0');
}

std::string act_alpha(table::session& s) { return setting(s, "setup2", "act_alpha"); }

std::string search_key(std::string_view name) {
  std::string out;
  for (char c : base::alltrim(name))
    if (c != ' ' && c != '.' && c != '&' && c != '\\' && c != '/') out += c;
  return out;
}

}  // namespace vemo::data
