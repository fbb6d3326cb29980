#pragma once
// The rules of the billing column screen `billset`, without windows: its 43
// switches of `printset` in the screen's order, the checks of its further
// fields and the save.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "table/area.h"
#include "table/session.h"

namespace vemo::setup {

struct column_switch {
  std::string_view caption;
  std::string_view column;
};

// The check boxes, in the screen's order.
std::span<const column_switch> column_switches();

// The lines of the "Rate list in Challan" pick list; line n stores n.
std::span<const std::string_view> challan_rate_lists();
inline constexpr const char* challan_rate_title = "Pick Rate List in Challan";

// The message of a further field left with `text`, or nullopt when it passes:
// `tcs` (" Y or N") and `chl_prn` (" F-Full Page or H-Half Page") refuse;
// `tcstxb` shows its hint and accepts (see tcs_base_hint).
std::optional<std::string> column_field_refusal(std::string_view column, std::string_view text);
// The hint of a TCS base other than T, W or blank, or nullopt.
std::optional<std::string> tcs_base_hint(std::string_view text);

// The screen's values as it opens on the first row of `printset`: each switch
// "Y" or "N", and the further fields (the TCS base blank unless `tcs` is "Y").
table::row column_values(table::area& printset);

// Writes `values` into the first row of `printset` (appending one when it holds
// none): "Y" for each switch holding "Y" and "N" for any other, and the further
// fields as they stand; names that are no column are skipped.
void save_columns(table::session& s, const table::row& values);

}  // namespace vemo::setup
