/*
 * Recomputes the derived amounts in place, each step from the already rounded one before it.
 */
#include "orders/purchase/pocalc.h"

namespace vemo::orders::purchase {

namespace {

decimal pct(const decimal& x, const decimal& rate) {
  return rate.is_zero() ? decimal() : base::round((x * rate).div(100, 12), 0);
}

}  // namespace

// Gross 1000 at 10, 5 and 10 percent: 100 off, tax 45, surcharge 4.5 to 5, net 950.
void pocalc(po_figures& f) {
  f.dis1amt = pct(f.grs_amt, f.disc1);
  f.taxamt = pct(f.grs_amt - f.dis1amt, f.tax);
  f.schg_amt = pct(f.taxamt, f.schg_per);
  f.net_amt = base::round(f.grs_amt - f.dis1amt + f.taxamt + f.schg_amt + f.frtamt + f.packing, 0);
}

decimal taxable(const po_figures& f) { return f.grs_amt - f.dis1amt; }

}  // namespace vemo::orders::purchase
