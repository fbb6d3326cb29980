#pragma once
// The financial year, filled when a year is chosen, with the settings read from
// its `stamp`.
#include <string>

#include "base/date.h"

namespace vemo::runtime {

struct year_vars {
  std::string org_fy;    // "2024-2025"
  std::string org_path;  // year folder, "ABC\2024\"
  base::date org_fdt, org_tdt, org_end;
  std::string org_ptr;  // printer kind, "L" or "D"

  // Search modes of the pick lists, from `stamp`: "R" contains search, else prefix seek.
  std::string srch_type;  // account list
  std::string srch_comm;  // commodity list: "C" by commodity name, else by trade name
  std::string srch_item;  // item lists
};

}  // namespace vemo::runtime
