#pragma once
// The upkeep tools: the advance tax challan, the version list, the table tool
// and the update screen.
#include <string>

namespace vemo::runtime {

struct upkeep_vars {
  std::string nm, pan;  // name and PAN for the advance tax challan
  std::string stl;      // version chosen in the version list
  std::string fl, ord;  // the table tool's table file and order
  bool dnload = false;  // the update screen has downloaded the package
};

}  // namespace vemo::runtime
