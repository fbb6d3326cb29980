#pragma once
// The totals of a VAT-side sale order (`soinfo1`), without windows: the opening
// step and the recalculation `socalc`, which is the VAT-era bill totals routine
// gst::invcalc run with the order's terms: no abatement, no partial VAT share, no
// Swachh Bharat or Krishi Kalyan cess, excise and cesses to 2 decimals on the
// gross less the three discounts, the net always to the whole rupee, and TCS
// shown but 0 and out of the totals.
#include "base/decimal.h"
#include "gst/sales/invcalc.h"
#include "orders/saleorder/lines.h"
#include "table/value.h"

namespace vemo::orders::saleorder {

// printset's switches the totals read.
struct calc_switches {
  bool excise = false, sertax = false, tcs = false;
};
calc_switches calc_switches_of(table::session& s);

// The figures of the totals form: the three discount percentages beside the
// fields of the totals routine.
struct order_figures {
  decimal disc1, disc2, disc3;
  gst::invinfo_fields f;
};

// The recalculation over the figures as they stand.
void socalc(const sale_type& type, const calc_switches& sw, order_figures& o);

// The opening step: `gross` the sum of the lines' amounts; `stored` the stored
// order's header (empty for a new order). The gross is backed out for an
// inclusive type; each discount from its % to whole rupees, cascading, a 0 %
// keeping the stored amount; the type's excise rates (0 when neither excise nor
// sertax), the excise amounts only with excise; the tax and surcharge rates the
// order's, else the type's; then the totals.
order_figures open_totals(const sale_type& type, const calc_switches& sw, const decimal& gross,
                          const table::row& stored);

// Discount `n` (1 to 3) from its % over the gross less the discounts before it, to
// whole rupees; a 0 % leaves the amount as it is. Then socalc.
void discount_left(const sale_type& type, const calc_switches& sw, order_figures& o, int n);
// The excise rate left: when not 0, excise and both cesses from the gross less the
// three discounts; then socalc. The cess rates left: when not 0, that cess from
// the excise; then socalc.
void excise_left(const sale_type& type, const calc_switches& sw, order_figures& o);
void cess_left(const sale_type& type, const calc_switches& sw, order_figures& o, bool sh);

// The header columns of the figures (im_grs_amt, im_disc1 ... im_net_amt) with the
// packing column by the type's pack_tax.
table::changes figure_columns(const sale_type& type, const order_figures& o);

}  // namespace vemo::orders::saleorder
