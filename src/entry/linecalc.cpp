/*
 * Works out stock amounts, rates, VAT with its surcharge and bag quantities as plain decimal
 * arithmetic, holding no state and touching no table.
 */
#include "entry/linecalc.h"

namespace vemo::entry {

decimal stock_amount(const decimal& qty, const decimal& rate, const decimal& disc) {
  const decimal a = qty * rate;
  if (disc.sign() == 0) return base::round(a, 2);
  return base::round(a - (a * disc).div(decimal(100), 2), 2);
}

decimal rate_from_amount(const decimal& amount, const decimal& qty) {
  if (qty.sign() == 0) return {};
  return amount.div(qty, 2);
}

void split_vat(const decimal& amount, const decimal& rate, const split_rates& r, decimal& vat,
               decimal& sur) {
  const decimal v = base::round((amount * rate).div(decimal(100), 8), r.ro_vat ? 0 : 2);
  if (base::abs(v - vat) > decimal(1)) vat = v;
  // The surcharge is taken on the computed VAT even when the typed one was kept above: with 100.40
  // computed and 101 typed, 10% gives 10.04, not 10.10.
  const decimal s = r.sur_per.is_zero()
                        ? decimal()
                        : base::round((v * r.sur_per).div(decimal(100), 8), r.ro_sur ? 0 : 2);
  if (base::abs(s - sur) > decimal(1)) sur = s;
}

decimal bag_quantity(const decimal& bags, const decimal& weight, bool pelrome,
                     const decimal& item_wgt, const decimal& qty) {
  if (pelrome) return bags * item_wgt + weight;
  if (bags.is_zero()) return qty;
  return bags * weight;
}

}  // namespace vemo::entry
