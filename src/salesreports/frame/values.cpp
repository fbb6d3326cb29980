/*
 * Computes what a sale or return line is worth, as pure functions of the line and an optional
 * header. Sale values pass through the discount, value and tax steps in turn, while returns follow
 * a shorter path of their own. Whole-rupee rounding happens at each step, so the order of the
 * steps affects the result.
 */
#include "salesreports/frame/values.h"

namespace vemo::salesreports::frame {

namespace {

// Each percent works on what the last one left: 1000 less 3% is 970, then 2% of 970 is 19.4,
// rounded to 19, leaving 951.
decimal off(const decimal& running, const decimal& percent) {
  return running - base::round((running * percent).div(decimal(100), 8), 0);
}
decimal rupees_of(const decimal& value, const decimal& rate) {
  return base::round((value * rate).div(decimal(100), 8), 0);
}

}  // namespace

decimal v1_bill_discounts(const sale_line& l, const doc_header* h, bool takes) {
  decimal v = l.amt;
  if (!h || !takes) return v;
  for (const decimal* d : {&h->disc1, &h->disc2, &h->disc3})
    if (!d->is_zero()) v = off(v, *d);
  if (h->disc4.sign() > 0) v = off(v, h->disc4);
  return v;
}

decimal v2_value(const sale_line& l, const decimal& v1) {
  return l.taxable.is_zero() ? v1 - l.netdisc : l.taxable;
}

decimal v3_with_tax(const sale_line& l, const decimal& v2, const doc_header* h, bool mul_tax) {
  decimal v = v2;
  if (l.taxable.is_zero()) {
    const decimal rate = mul_tax ? l.sgstrt + l.cgstrt + l.igstrt : (h ? h->tax : decimal());
    decimal tax = rupees_of(v, rate);
    // The surcharge is a percent of the tax, not of the value: 1000 at 18% gives 180, and 10% of
    // that adds 18.
    if (h) tax += rupees_of(tax, h->schg_per);
    v += tax;
  }
  return v + l.sgstamt + l.cgstamt + l.igstamt + l.agstamt;
}

decimal sale_value(const sale_line& l, const doc_header* h, bool takes, bool add_tax,
                   bool mul_tax) {
  const decimal v2 = v2_value(l, v1_bill_discounts(l, h, takes));
  return add_tax ? v3_with_tax(l, v2, h, mul_tax) : v2;
}

int return_sign(const doc_header* h) { return h && h->vr == "C" ? -1 : 1; }

decimal return_value(const sale_line& l, const doc_header* h, bool takes, bool add_tax,
                     bool mul_tax) {
  decimal v = l.amt;
  if (h && takes)
    for (const decimal* d : {&h->disc1, &h->disc2, &h->disc3})
      if (!d->is_zero()) v = off(v, *d);
  // Takes the tax out of an inclusive amount: 1180 with id_tax 18 and no surcharge becomes
  // 1000.00.
  if (h && h->incl == "Y") v = (v * decimal(100)).div(decimal(100) + l.tax + l.schgper, 2);
  if (add_tax) {
    const decimal rate = mul_tax ? l.tax : (h ? h->tax : decimal());
    decimal tax = rupees_of(v, rate);
    if (h) tax += rupees_of(tax, h->schg_per);
    v += tax;
  }
  return return_sign(h) < 0 ? -v : v;
}

quantities v5_quantities(const sale_line& l, bool worthless) {
  quantities q{{}, l.free};
  if (worthless)
    q.free += l.qty;
  else
    q.sold = l.qty;
  return q;
}

bill_row_values v8_values(const sale_line& l) {
  bill_row_values r;
  r.amount = l.taxable.is_zero() ? l.amt : l.taxable;
  r.rate = l.qty.is_zero() ? decimal() : r.amount.div(l.qty, 2);
  r.with_tax = r.amount + l.sgstamt + l.cgstamt + l.igstamt + l.agstamt + l.extcess;
  r.td_percent = l.tdrt + l.disc;
  r.td_amount = l.td;
  // The gap between gross and id_amt counts as discount too: 10 at 50 with id_amt 475 adds 25 to
  // id_td.
  if (!l.disc.is_zero()) r.td_amount += base::round(l.qty * l.rate, 2) - l.amt;
  return r;
}

}  // namespace vemo::salesreports::frame
