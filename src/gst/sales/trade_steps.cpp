/*
 * Prices a line from the values passed in, without state or table access; what differs between the
 * modes is which measure multiplies the rate and at which point the result is rounded.
 */
#include "gst/sales/trade_steps.h"

namespace vemo::gst::trade {

namespace {
const decimal hundred(100);
std::string whole(const decimal& x) { return round(x, 0).str(0); }
}  // namespace

decimal paint_amount(const decimal& qty, const decimal& rate, const decimal& bags) {
  return bags.is_zero() ? qty * rate : bags * rate;
}

decimal oil_amount(const decimal& qty, const decimal& bags, const decimal& rate,
                   std::string_view basis) {
  return basis == "W" ? qty * rate : bags * rate;
}

decimal pelrome_amount(const decimal& kilograms, const decimal& rate, const decimal& weight) {
  return weight.is_zero() ? round(kilograms * rate, 2) : (kilograms * rate).div(weight, 2);
}

std::string pelrome_stock(const decimal& item_cls, const decimal& item_wgt) {
  decimal bags, kgs;
  if (!item_wgt.is_zero()) {
    // Whole bags come first, since the loose kilograms are what they leave: a stock of 120 at 50 a
    // bag is 2.4, so 2 bags and 20.000 KG.
    bags = decimal(item_cls.div(item_wgt, 6).to_ll());
    kgs = item_cls - bags * item_wgt;
  }
  return "IN STOCK " + whole(bags) + " Bags " + round(kgs, 3).str(3) + " KG ";
}

decimal ferrit_amount(const decimal& qty, const decimal& rate, const decimal& weight, int dec) {
  return (qty * rate).div(weight, dec);
}

decimal pieces_measure(const decimal& qty, const decimal& pack) { return qty * pack; }

decimal fabric_amount(const decimal& qty, const decimal& rate, const decimal& metres) {
  return metres.is_zero() ? rate * qty : rate * metres;
}

decimal packrate_amount(const decimal& qty, const decimal& rate, const decimal& item_pack) {
  // The early rounding shows in the result: 30 at a rate of 100 per 3 is 30 x 33.333 = 999.99, not
  // 1000.00.
  return round(qty * rate.div(item_pack, 3), 2);
}

decimal dorv_discount(const decimal& amount, const decimal& td_rate) {
  // An amount of 105 at 5% holds 100 before the discount, so 5 is returned.
  return amount - (amount * hundred).div(hundred + td_rate, 2);
}

}  // namespace vemo::gst::trade
