#pragma once
// The account's other information without windows: its fields, the checks of
// its flag fields, the commodity look-up in `trade`, the party groups of
// `gp_mast`; the lines of the account master's " Help "; and the addresses of
// the public GSTIN and TIN search pages (settings with `{gstin}` or `{tin}`).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

// A field of the other information: caption, column, width (0: the column's).
struct info_field {
  const char* caption;
  const char* column;
  int width;
  enum kind { upper, number, as_typed } how = upper;
};
// The 33 fields in the form's order.
extern const std::vector<info_field> info_fields;

// Why a flag field's value (column name), or nothing when accepted.
// Blank is accepted everywhere.
struct info_rejection {
  std::string line1, line2;
  bool two_lines = false;  // the two-line message box
};
std::optional<info_rejection> info_refusal(std::string_view column, std::string_view value);

// The first row of `trade` whose code is `code` (trimmed, compared whole):
// its code and name trimmed.
struct commodity {
  std::string code, name;
};
std::optional<commodity> find_commodity(table::session& s, std::string_view code);
// The cursor `tmpcomm` of the commodity list (tags trad_name and comm_name),
// filled from `trade` when it is not built yet, and again when `refill`; null
// without `trade`.
table::area* commodity_cursor(table::session& s, bool refill = false);

// The names of gp_mast that are not empty, in name order.
std::vector<std::string> party_groups(table::session& s);

// The account master's help lines.
extern const std::vector<std::string> help_lines;

// A search page's address: `{key}` in `page` replaced by the URL-encoded value.
// Empty when the page is not set.
std::string web_address(std::string_view page, std::string_view key, std::string_view value);

}  // namespace vemo::masters
