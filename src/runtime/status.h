#pragma once
// The figures of the accounting main form's status panel and of its drill-down
// lists.
#include <string>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::runtime {

struct status_vars {
  base::date frnvdt;  // date of the last voucher
  long frnrec = 0;    // rows of vou_trn, deleted ones included
  base::decimal frnsale, frnpur, frncih, frndr, frncr, frnop, frntrl, frncnv;
  base::decimal frnqsl, frnqpr, frnovat, frninvat, frncst, frnent, frnitc, frndep, frnnet;
  base::date dt, dt1;  // the VAT quarter, as fdt and tdt after a figure is computed
  std::string detcap;  // title of the detail list
  std::string actnm;   // account name searched by the quick find
};

}  // namespace vemo::runtime
