/*
 * Calculates single purchase and return lines and adds them up, keeping no state between calls.
 * calc starts from the basic rate, takes the discounts off through net_rate and derives rate,
 * amount and tax; return_calc starts from the rate itself. The two item functions only fill in
 * defaults from an item and leave the amounts to be recalculated.
 */
#include "vat/purchases/line_calc.h"

#include <algorithm>

#include "base/text.h"

namespace vemo::vat::purchases {

const std::vector<std::string>& purchase_types() {
  static const std::vector<std::string> t = {"PST", "PIS", "TPD", "PSF", "PSE", "PIF", "PIT",
                                             "POF", "POT", "PCP", "PCU", "PHF", "PCS"};
  return t;
}

// Accepts a full code or one of three one-letter shortcuts, in either case and with spaces around
// it; anything else gives nullopt.
std::optional<std::string> type_typed(const std::string& typed) {
  const std::string c = base::upper(base::alltrim(typed));
  if (c == "P") return "PST";
  if (c == "T") return "TPD";
  if (c == "I") return "PIS";
  const auto& t = purchase_types();
  if (std::find(t.begin(), t.end(), c) != t.end()) return c;
  return std::nullopt;
}

bool tax_in_rate(const std::string& sltype) { return sltype != "PST"; }

// The second discount applies to what the first leaves: 100 less 10% is 90, less 5% is 85.50.
// Unless barbill is set, discrs then comes off as an amount.
decimal net_rate(const line& l, const line_terms& t) {
  const decimal td = l.basic * l.tdrt.div(100, 6);
  const decimal cd = (l.basic - td) * l.cdrt.div(100, 6);
  decimal r = l.basic - td - cd;
  if (!t.barbill) r -= l.discrs;
  return base::round(r, 4);
}

void calc(line& l, const line_terms& t, std::optional<decimal> dialog_net) {
  // A negative rate is a total for the line: -500 for quantity 4 becomes a rate of 125.
  if (l.rate.sign() < 0 && !l.qty.is_zero()) {
    l.rate = base::abs(l.rate).div(l.qty, 4);
    l.basic = l.rate;
  }
  // A rate typed on a line without a basic rate is taken as the basic rate.
  if (l.basic.is_zero() && l.rate.sign() > 0 && !(t.lestov && dialog_net)) l.basic = l.rate;
  const decimal net = t.lestov && dialog_net ? *dialog_net : net_rate(l, t);
  // Outside PST the tax goes into the rate (100 at 5% gives 105) and ptaxamt ends as 0.
  l.rate = tax_in_rate(t.sltype) ? net + base::round(net * l.ptax.div(100, 6), 2) : net;
  l.amt = base::round((t.fabric && !l.wgt.is_zero() ? l.wgt : l.qty) * l.rate, 2);
  if (t.sltype == "PIS" && t.qestrun && !(t.exrt + t.edurt).is_zero()) {
    if (l.qty.is_zero()) {
      l.amt = 0;
      l.rate = 0;
    } else {
      // Quantity 10 at 100 with shrt 40, disc1 10, disc2 0, exrt 10 and edurt 2: excise is 60 on
      // 600, cst 19.20 on 960, the amount 979.20 and the rate 97.92.
      const decimal a = base::round(l.qty * l.basic, 2);
      const decimal abated = a - base::round(a * t.shrt.div(100, 6), 2);
      const decimal d1 = base::round(a * t.disc1.div(100, 6), 2);
      const decimal d2 = base::round((a - d1) * t.disc2.div(100, 6), 2);
      const decimal excise = base::round(abated * t.exrt.div(100, 6), 2);
      const decimal cst = base::round((a - d1 - d2 + excise) * t.edurt.div(100, 6), 2);
      l.amt = a - d1 - d2 + excise + cst;
      l.rate = l.amt.div(l.qty, 2);
    }
  }
  if (t.sltype == "PST") {
    const decimal tax = l.amt * l.ptax.div(100, 6);
    // On 1000 at 5% with pur_schg 10 the tax is 55, or 50 when exempt.
    const bool exempt = t.tin03 && l.ptax == decimal(5);
    const decimal sur = exempt ? decimal(0) : tax * t.pur_schg.div(100, 6);
    l.ptaxamt = base::round(tax + sur, 2);
  } else {
    l.ptaxamt = 0;
  }
}

void return_calc(line& l, const line_terms& t) {
  if (l.rate.is_zero()) {
    l.amt = 0;
    l.ptaxamt = 0;
    return;
  }
  if (t.fabric) {
    l.amt = base::round((l.wgt.is_zero() ? l.qty : l.wgt) * l.rate, 2);
  } else {
    // Each discount step is rounded to two decimals here, unlike in net_rate, and l.rate stays as
    // typed.
    const decimal r1 = l.rate - base::round(l.rate * l.tdrt.div(100, 6), 2);
    const decimal r2 = r1 - base::round(r1 * l.cdrt.div(100, 6), 2);
    l.amt = base::round(l.qty * r2, 2);
  }
  const decimal tax = base::round(l.amt * l.ptax.div(100, 6), 2);
  const bool surcharged = t.sltype == "PST" || t.sltype == "TPD";
  l.ptaxamt = tax + (surcharged ? base::round(tax * t.pur_schg.div(100, 6), 2) : decimal(0));
}

void take_return_item(line& l, line_names& n, const line_item& it, const std::string& last_icode,
                      const std::string& sltype) {
  n.icode = it.code;
  n.iname = it.desc;
  if (sltype == "PST" && !it.tax.is_zero()) l.ptax = it.tax;
  // Picking the same item again keeps the typed unit, rate and description; only the tax above is
  // renewed.
  if (base::alltrim(it.code) == base::alltrim(last_icode)) return;
  n.unit = it.unit;
  n.mrp = it.mrp;
  l.rate = it.rate4;
  n.idesc = base::alltrim(it.size);
}

void take_item(line& l, line_names& n, const line_item& it, const std::string& last_icode,
               const std::string& sltype, bool adding) {
  n.icode = it.code;
  n.iname = it.desc;
  n.pack = it.pack;
  // Here the tax is set below this test, so a typed tax survives too.
  if (base::alltrim(it.code) == base::alltrim(last_icode)) return;
  if (adding && sltype == "PST") l.ptax = it.tax;
  if (adding && sltype == "TPD") l.ptax = decimal::parse("14.50");
  n.unit = it.unit;
  n.mrp = it.mrp;
  l.basic = it.rate4;
  n.idesc = base::alltrim(it.size);
}

running_totals totals(const std::vector<line>& lines) {
  running_totals r;
  for (const line& l : lines) {
    r.qty += l.qty;
    r.amt += l.amt;
    r.tax += l.ptaxamt;
  }
  return r;
}

}  // namespace vemo::vat::purchases
