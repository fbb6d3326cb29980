#pragma once
// The quarterly VAT return: what its launcher sets and the forms menu, the
// quarter information and the form programs read.
#include <string>

#include "base/date.h"

namespace vemo::runtime {

struct vat_return_vars {
  int cqtr = 0;              // quarter of the return, 1 to 4
  base::date fdt, tdt;       // the return period
  std::string retn = "Y";    // "Y" shows goods returns in the forms
  std::string adjsur = "Y";  // "Y" adjusts the surcharge
  std::string lck = "N";     // "Y" makes the return from lockvat
  int psf = 1;               // 1 screen, 2 printer
  int btnval = 0;            // the form the forms menu showed last
};

}  // namespace vemo::runtime
