/*
 * Computes a cash memo's figures in stages: line totals, groups by tax rate, tax sums with the
 * round-off, and finally voucher legs. The functions keep no state, so the same groups and net
 * must be passed through the later stages for the legs to balance.
 */
#include "orders/counter/ctrcalc.h"

#include "base/text.h"

namespace vemo::orders::counter {

namespace {

// A negative amount changes sides, since legs carry unsigned amounts. A sale of 100 with `true`
// gives "C", cash of 100 with `false` gives "D", and a sale of -100 gives "D".
std::string side(const decimal& amt, bool credit_when_positive) {
  const bool positive = amt.sign() > 0;
  return positive == credit_when_positive ? "C" : "D";
}

}  // namespace

memo_totals totals_of(const std::vector<memo_line>& lines, const decimal& disc) {
  memo_totals t;
  for (const memo_line& l : lines) {
    t.qty += l.qty;
    t.amount += l.amt;
  }
  // The discount is rounded to whole rupees: 5% of 1234.50 is 61.725, so discamt is 62 and net
  // 1172.50.
  t.discamt = (t.amount * disc).div(decimal(100), 0);
  t.net = t.amount - t.discamt;
  return t;
}

std::vector<rate_group> rate_groups(const std::vector<memo_line>& lines, const decimal& disc,
                                    const decimal& sur_per) {
  std::vector<rate_group> out;
  for (const memo_line& l : lines) {
    rate_group* g = nullptr;
    for (rate_group& x : out)
      if (x.taxrt == l.tax) g = &x;
    // The pointer is taken after push_back, because growing the vector can move the earlier
    // groups.
    if (!g) {
      out.push_back({l.tax});
      g = &out.back();
    }
    g->gross += l.amt;
  }
  const decimal hundred(100), five(5);
  for (rate_group& g : out) {
    // The discount is rounded to paise per group here but to rupees in totals_of; the round-off
    // absorbs the difference.
    const decimal n = g.gross - (g.gross * disc).div(hundred, 2);
    const decimal r = g.taxrt;
    if (r.is_zero()) {
      g.txbamt = n;
    } else if (r == five) {
      // Rate 5 never carries a surcharge, whatever sur_per says: 105 splits into 100 and 5.
      g.txbamt = (n * hundred).div(hundred + five, 2);
      g.taxamt = (g.txbamt * five).div(hundred, 2);
    } else {
      // With rate 12 and surcharge 10 the divisor is 113.2, so 1132 splits into 1000 taxable, 120
      // tax and 12 surcharge.
      const decimal divisor = hundred + r + (r * sur_per).div(hundred, 12);
      g.txbamt = (n * hundred).div(divisor, 2);
      g.taxamt = (g.txbamt * r).div(hundred, 2);
      g.schg = (g.taxamt * sur_per).div(hundred, 2);
    }
  }
  return out;
}

memo_tax memo_tax_of(const std::vector<rate_group>& groups, const decimal& net) {
  memo_tax t;
  for (const rate_group& g : groups) {
    t.txbamt += g.txbamt;
    t.taxamt += g.taxamt;
    t.schg += g.schg;
  }
  // With net 104.60 and parts summing to 104.60, ro is 105 - 104.60 = 0.40.
  t.ro = base::round(net, 0) - (t.txbamt + t.taxamt + t.schg);
  return t;
}

std::vector<leg> voucher_legs(
    const std::vector<rate_group>& groups, const decimal& net, const std::string& cash,
    const std::string& r_code,
    const std::function<std::optional<sct_accounts>(const decimal&)>& sct) {
  std::vector<leg> out;
  for (const rate_group& g : groups) {
    const std::optional<sct_accounts> a = sct(g.taxrt);
    if (!a) continue;
    out.push_back({a->ac_code, side(g.txbamt, true), base::abs(g.txbamt)});
    if (!g.taxamt.is_zero())
      out.push_back({a->vat_code, side(g.taxamt, true), base::abs(g.taxamt)});
    if (!g.schg.is_zero()) out.push_back({a->sur_ac, side(g.schg, true), base::abs(g.schg)});
  }
  const decimal cash_amt = base::round(net, 0);
  out.push_back({cash, side(cash_amt, false), base::abs(cash_amt)});
  // Taken from the same groups as the legs above, this difference makes sale, tax, surcharge and
  // round-off add up to the cash leg.
  const decimal ro = memo_tax_of(groups, net).ro;
  if (!ro.is_zero()) out.push_back({r_code, side(ro, true), base::abs(ro)});
  return out;
}

std::string no_sale_account(const decimal& rate) {
  return "Sale A/c Not Found Tax rate " + base::padl(rate.str(2), 5);
}

}  // namespace vemo::orders::counter
