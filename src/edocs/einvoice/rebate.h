#pragma once
// A taxed charge below 0 on a sale bill (packing or freight with its GST rate
// and a negative amount) is a rebate on the lines at that rate. Neither portal
// document takes a negative item, so both carry it the same way: the lines of
// its rate fall by their shares of it, and their tax is worked out again on the
// lowered values.
#include <string_view>
#include <vector>

#include "base/decimal.h"

namespace vemo::edocs {

// A line's taxable value and total GST rate.
struct rated_line {
  base::decimal taxable, rate;
};

// The share of the rebate `amount` (below 0) at `rate` that each of `lines`
// takes, in their order: the lines at that rate with a taxable value above 0 by
// their taxable values, each share to the paisa and the last line taking what
// the rounding leaves, so the shares add up to the rebate; 0 for the other
// lines. Throws base::failure naming `what` ("packing", "freight") when the
// rebate is beyond the taxable values of the lines at its rate.
std::vector<base::decimal> rebate_shares(const std::vector<rated_line>& lines,
                                         const base::decimal& amount, const base::decimal& rate,
                                         std::string_view what);

// The GST of a taxable value at a total rate, to the paisa; within the state
// each of SGST and CGST is half the rate's, rounded by itself.
base::decimal gst_at(const base::decimal& taxable, const base::decimal& rate);
base::decimal half_gst_at(const base::decimal& taxable, const base::decimal& rate);

// A line's taxable value and GST: the whole (IGST) or each of the two halves.
struct taxed_line {
  base::decimal taxable, gst;
};

// A line lowered by its `share` of a rebate on the bill's tax basis, from its
// taxable value and GST (`gst`: IGST, or each half with `halves`). At the full
// rate (`abate` 0) the taxable value falls by the share and the tax is the new
// value's at `rate`. On an abated sale type the bill took the line's tax as
// `abate` % of the rate's tax on its value before the abatement (taxable value
// and tax), and the taxable value as that value less the tax: the share lowers
// that value, and tax and taxable value follow from it the same way.
taxed_line lowered_line(const base::decimal& taxable, const base::decimal& gst,
                        const base::decimal& share, const base::decimal& rate,
                        const base::decimal& abate, bool halves);

}  // namespace vemo::edocs
