/*
 * Turns what is typed into GST grid cells into stored values and tidies the tax rows when the grid
 * is left. The cell functions keep no state, so their results depend on their arguments alone.
 * exit_cleanup is the one that touches the table: it deletes first, then corrects and checks the
 * rows that remain, using type_on_exit.
 */
#include "setup/gstsetup.h"

#include <cctype>
#include <vector>

#include "base/text.h"
#include "setup/lookups.h"
#include "table/value.h"

namespace vemo::setup {

using base::decimal;

namespace {

bool whole_rate(const decimal& r) {
  for (int w : {18, 12, 5, 28})
    if (r == decimal(w)) return true;
  return false;
}

bool half_of_whole(const decimal& r) {
  // Parsed from text because 2.5 cannot be given as a whole number.
  for (const char* h : {"9", "6", "2.5", "14"})
    if (r == decimal::parse(h)) return true;
  return false;
}

char first_upper(std::string_view s) {
  const std::string t = base::ltrim(s);
  // Blank text gives a zero character, which matches neither S nor P. The cast keeps toupper
  // defined for bytes above 127.
  return t.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

}  // namespace

decimal sgst_after_sgst(const decimal& typed) {
  return whole_rate(typed) ? half_rate(typed) : typed;
}

decimal cgst_after_sgst(const decimal& typed, const decimal& cgst) {
  if (whole_rate(typed)) return half_rate(typed);
  if (half_of_whole(typed)) return typed;
  return cgst;
}

bool type_ok(std::string_view typed) {
  const char c = first_upper(typed);
  return c == 'S' || c == 'P';
}

std::string type_stored(std::string_view typed) {
  const std::string t = base::upper(base::alltrim(typed));
  if (t == "S" || t == "SALE") return "Sale";
  if (t == "P" || t == "PURC") return "Purc";
  return base::alltrim(typed);
}

std::string type_on_exit(std::string_view stored) {
  const char c = first_upper(stored);
  if (c == 'S') return "Sale";
  if (c == 'P') return "Purc";
  return base::rtrim(stored);
}

std::optional<std::string> yn_cell(std::string_view typed) {
  const std::string t = base::upper(base::alltrim(typed));
  if (t.empty() || t == "Y" || t == "N") return t;
  return std::nullopt;
}

std::optional<std::string> exit_cleanup(table::area& vatsetup) {
  // Row numbers are gathered first, so that no row is deleted while the scan is still walking the
  // table.
  std::vector<uint32_t> blank;
  vatsetup.scan([&](table::area& a) {
    if (base::alltrim(a.get("ac_code").text()).empty()) blank.push_back(a.recno());
  });
  for (uint32_t r : blank) {
    vatsetup.go(r);
    vatsetup.delete_row();
  }
  std::optional<std::string> warning;
  vatsetup.go_top();
  while (!vatsetup.eof()) {
    const std::string type = base::rtrim(vatsetup.get("type").text());
    const std::string fixed = type_on_exit(type);
    if (fixed != type) vatsetup.replace("type", table::value(fixed));
    if (!base::alltrim(vatsetup.get("ac_code").text()).empty()) {
      const std::string name = base::alltrim(vatsetup.get("ac_name").text());
      if (fixed.empty()) {
        warning = "Type Empty for " + name;
        // Rows below this one keep their types as they are until a later call gets past it.
        break;
      }
      if (base::alltrim(vatsetup.get("group_code").text()).empty()) {
        warning = "Group Empty for " + name;
        break;
      }
    }
    vatsetup.skip(1);
  }
  return warning;
}

}  // namespace vemo::setup
