/*
 * Spreads a negative charge over the bill lines of its GST rate and works out each lowered line's
 * value and tax. rebate_shares gives one share per line, and lowered_line takes a line's share and
 * returns its new figures. The functions keep no state, and amounts are rounded to two decimals at
 * each step.
 */
#include "edocs/einvoice/rebate.h"

#include <string>

#include "base/failure.h"

namespace vemo::edocs {

using base::decimal;

std::vector<decimal> rebate_shares(const std::vector<rated_line>& lines, const decimal& amount,
                                   const decimal& rate, std::string_view what) {
  std::vector<decimal> shares(lines.size());
  decimal pool;
  size_t last = lines.size();
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].rate == rate && lines[k].taxable > 0) {
      pool += lines[k].taxable;
      last = k;
    }
  auto beyond = [&] {
    throw base::failure("The bill's " + std::string(what) + " of " + amount.str(2) + " at " +
                        rate.str(2) +
                        " % GST is a rebate beyond the lines at that rate: the portal takes "
                        "no negative item. Give the rebate as a discount on the lines and save "
                        "the bill");
  };
  // `last` still equal to the line count means no line qualified. The amount is below 0, so a pool
  // of 100 against -120 is refused.
  if (last == lines.size() || pool < -amount) beyond();
  decimal left = amount;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!(lines[k].rate == rate && lines[k].taxable > 0)) continue;
    // With three lines of 100 and a rebate of -10, the first two take -3.33 and the last takes the
    // -3.34 left over.
    shares[k] = k == last ? left : base::round((amount * lines[k].taxable).div(pool, 10), 2);
    left -= shares[k];
    // Rounding can overload the last line although the pool suffices: five lines of 0.01 with
    // -0.02 give four shares of 0 and leave -0.02 for the last.
    if (lines[k].taxable + shares[k] < 0) beyond();
  }
  return shares;
}

decimal gst_at(const decimal& taxable, const decimal& rate) {
  return base::round((taxable * rate).div(decimal(100), 10), 2);
}

decimal half_gst_at(const decimal& taxable, const decimal& rate) {
  // Two halves can differ from the whole: 10.25 at 5 % gives 0.26 twice, but 0.51 in one piece.
  return base::round((taxable * rate).div(decimal(200), 10), 2);
}

taxed_line lowered_line(const decimal& taxable, const decimal& gst, const decimal& share,
                        const decimal& rate, const decimal& abate, bool halves) {
  auto at_rate = [&](const decimal& v) { return halves ? half_gst_at(v, rate) : gst_at(v, rate); };
  if (abate.is_zero()) {
    const decimal lowered = taxable + share;
    return {lowered, at_rate(lowered)};
  }
  const int parts = halves ? 2 : 1;
  // Example without halves: taxable 910, tax 90, share -100, rate 18 and abate 50 give 900 before,
  // a rate tax of 162, a cut of 81 and a taxable value of 819.
  const decimal before = taxable + gst * decimal(parts) + share;
  const decimal cut = base::round((at_rate(before) * abate).div(decimal(100), 10), 2);
  return {before - cut * decimal(parts), cut};
}

}  // namespace vemo::edocs
