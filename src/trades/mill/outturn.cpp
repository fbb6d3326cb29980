/*
 * Computes the quantities of a milling entry from its percentages, with dry absorbing the
 * difference.
 */
#include "trades/mill/outturn.h"

namespace vemo::trades::mill {

using base::decimal;

decimal share_of(const decimal& milled, const decimal& rate) {
  return round((milled * rate).div(decimal(100), 8), 3);
}

decimal outturn::total() const {
  decimal t;
  for (const decimal& q : qty) t += q;
  return t;
}

void outturn::milled_typed() {
  for (int p = 0; p < products; ++p) qty[p] = share_of(milled, rate[p]);
  // Milled 100 at 60, 5, 20, 10 and 4 percent totals 99, so dry goes from 4 to 5.
  qty[dry] += milled - total();
}

void outturn::rate_typed(product p) {
  qty[p] = share_of(milled, rate[p]);
  if (p == dry) qty[dry] += milled - total();
}

}  // namespace vemo::trades::mill
