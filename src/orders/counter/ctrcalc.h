#pragma once
// The figures of a counter cash memo, without tables: the totals of its lines,
// the rate groups with the tax backed out of tax-inclusive amounts, the
// round-off and the legs of its cash sale voucher. Exact decimals; every
// rounding is half away from zero.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal.h"

namespace vemo::orders::counter {

using base::decimal;

// A line of the memo as the cursor `counter` holds it.
struct memo_line {
  std::string icode, iname, unit;
  decimal qty, rate, amt, tax;
};

// Total quantity and amount, the discount in whole rupees and the net amount.
struct memo_totals {
  decimal qty, amount, discamt, net;
};
memo_totals totals_of(const std::vector<memo_line>& lines, const decimal& disc);

// One rate group of `taxcalc`: the gross of its lines, then its taxable value,
// tax and surcharge.
struct rate_group {
  decimal taxrt, gross, txbamt, taxamt, schg;
};
// The groups in the order their rates first occur among the lines; `disc` the
// memo's discount %, `sur_per` the surcharge % on the tax of sale type CSL.
std::vector<rate_group> rate_groups(const std::vector<memo_line>& lines, const decimal& disc,
                                    const decimal& sur_per);

struct memo_tax {
  decimal txbamt, taxamt, schg, ro;
};
// The sums over the groups and the round-off: the net in whole rupees less them.
memo_tax memo_tax_of(const std::vector<rate_group>& groups, const decimal& net);

// The accounts of a rate's "SCT" row of vatsetup.
struct sct_accounts {
  std::string ac_code, vat_code, sur_ac;
};

// One leg of the voucher: account, side "D" or "C", unsigned amount.
struct leg {
  std::string acode, dc;
  decimal amt;
};
// The legs in voucher order: per group its sale, tax (when not 0) and surcharge
// (when not 0); the cash leg on `cash` (the net in whole rupees); the round-off
// on `r_code` when not 0. `sct` gives a rate's row (nullopt when none: the group
// has no legs, which the caller refuses before it gets here).
std::vector<leg> voucher_legs(
    const std::vector<rate_group>& groups, const decimal& net, const std::string& cash,
    const std::string& r_code,
    const std::function<std::optional<sct_accounts>(const decimal&)>& sct);

// "Sale A/c Not Found Tax rate " and the rate, five wide with two decimals.
std::string no_sale_account(const decimal& rate);

}  // namespace vemo::orders::counter
