#pragma once
// The figures of a VAT-side purchase order (`pocalc`, "PO Calculation"), without
// windows: the discount, tax and surcharge amounts and the net amount, each to
// whole rupees, half away from zero.
#include "base/decimal.h"

namespace vemo::orders::purchase {

using base::decimal;

// The ten figures, named after the header columns they are stored in.
struct po_figures {
  decimal grs_amt;             // im_grs_amt: the lines' exact total
  decimal disc1, dis1amt;      // im_disc1, im_dis1amt
  decimal tax, taxamt;         // im_tax, im_taxamt
  decimal schg_per, schg_amt;  // schg_per, schg_amt
  decimal frtamt, packing;     // im_frtamt, im_packing
  decimal net_amt;             // im_net_amt
};

// Works the amounts out again from the gross and the rates: a rate of 0 gives an
// amount of 0.
void pocalc(po_figures& f);

// im_txb_amt: the gross less the discount.
decimal taxable(const po_figures& f);

}  // namespace vemo::orders::purchase
