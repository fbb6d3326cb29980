#pragma once
// The quarterly VAT return: what its launcher sets and the forms menu, the
// quarter information and the form programs read.
#include <string>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::runtime {

struct vat_return_vars {
  int cqtr = 0;              // quarter of the return, 1 to 4
  base::date fdt, tdt;       // the return period
  std::string retn = "Y";    // "Y" shows goods returns in the forms
  std::string adjsur = "Y";  // "Y" adjusts the surcharge
  std::string lck = "N";     // "Y" makes the return from lockvat
  int psf = 1;               // 1 screen, 2 printer
  int btnval = 0;            // the form the forms menu showed last

  // The monthly and annual return screens: VAT-16's month (1 to 12) and its
  // label ("APRIL-2024"); VAT-20's lock choice and its eight figures, with the
  // two figures its program works out itself.
  int month = 0;
  std::string mon;
  std::string asret = "Y";
  base::decimal itcbf, ritcbf, otcbf, lnovat, novat, notpur, claim, stkvat, it_ro, ot_ro;
};

}  // namespace vemo::runtime
