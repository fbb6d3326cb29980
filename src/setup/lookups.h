#pragma once
// The look-ups the postings make in the setups, without windows. Each walks the
// table's rows in stored order, passing over deleted rows and ignoring the area's
// filter and order (a row belongs to the table, not to a view). A row found
// becomes the area's current row and its record number is returned; when none is
// found the area stays where it was and the result is 0.
#include <cstdint>
#include <string_view>

#include "base/decimal.h"
#include "table/area.h"

namespace vemo::setup {

// The first row of `vatsetup` whose `ac_code` is the account's code (compared
// whole, trailing blanks ignored), by the tag `ac_code` (added from the catalogue
// when the index lacks it).
uint32_t first_tax_row(table::area& vatsetup, std::string_view ac_code);

// Which GST row a rate group of a document posts through.
struct tax_row_query {
  std::string_view type;      // "Sale" or "Purc"
  std::string_view category;  // group_code (categories.h)
  base::decimal rate;         // the whole GST rate of the rate group
  bool within_state = true;   // compares the SGST rate (half the rate); else the IGST rate
  bool check_cgst = false;    // the sale posting compares the CGST rate as well
};

// Among the GST rows (`vatgst1` "G") of the type, the first whose category and
// rate fit the query.
uint32_t gst_tax_row(table::area& vatsetup, const tax_row_query& q);

// The sale type families of `vatgst`.
inline constexpr std::string_view gst_family = "G";
inline constexpr std::string_view vat_family = "V";

// The first row of `invsetup` of the family whose `sl_code` is `code`, both
// compared whole, trailing blanks ignored.
uint32_t sale_type_row(table::area& invsetup, std::string_view code, std::string_view family);

// Half a GST rate, exact (0.25 gives 0.125, 3 gives 1.5).
base::decimal half_rate(const base::decimal& rate);

}  // namespace vemo::setup
