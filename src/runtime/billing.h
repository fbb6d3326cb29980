#pragma once
// The billing menu and the quick menu.
#include <string>

namespace vemo::runtime {

struct billing_vars {
  bool maininv = false;    // the billing menu's first activation is still to come
  bool fstload = false;    // the next document entry form maximises itself
  std::string allowsale;   // sale-report right of the billing side
  std::string allowpur;    // purchase-report right of the billing side
  bool seek_near = false;  // a seek that finds nothing stops at the nearest row
};

}  // namespace vemo::runtime
