#pragma once
// The unit quantity codes of GST documents with their names, one table for
// every list and check of units: the sale form's pick list, the item master's
// and the e-invoice's check of a line's unit.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::data {

struct unit {
  std::string_view code;  // three letters, "KGS"
  std::string_view name;  // "KILOGRAMS"
};

// The 45 units in the sale list's order ("BAG" first, "OTH" last).
std::span<const unit> units();
// The unit of exactly that code; nullptr when none.
const unit* find_unit(std::string_view code);

enum class unit_list {
  sale,  // 45 rows "CODE-NAME" in the table's order
  item,  // the item master's 46: a blank row first, "LTR-LITRES" before "MLT-MILILITRE"
};
std::vector<std::string> unit_rows(unit_list list);

// The unit a single letter typed into a simple sale's line stands for ("R" "CRAT",
// "B" "BAG"); any other text comes back trimmed, as typed.
std::string sale_unit_of(std::string_view typed);

}  // namespace vemo::data
