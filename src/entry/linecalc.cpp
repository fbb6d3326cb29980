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

}  // namespace vemo::entry
