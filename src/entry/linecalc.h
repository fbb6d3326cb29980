#pragma once
// The figures of the TDS details and of the stock rows of a voucher.
#include "base/decimal.h"

namespace vemo::entry {

using base::decimal;

// TDS details of a line. A rate fills its amount only while that amount is 0;
// amounts are whole rupees and the cess is taken on the TDS alone.
struct tds {
  decimal on, rate, amount, sur_rate, sur_amount, cess_rate, cess_amount, total;

  void rate_left() { fill(amount, on, rate); }
  void sur_rate_left() { fill(sur_amount, amount, sur_rate); }
  void cess_rate_left() { fill(cess_amount, amount, cess_rate); }
  void amount_left() { total = amount + sur_amount + cess_amount; }

 private:
  void fill(decimal& a, const decimal& base, const decimal& r) {
    if (a.sign() == 0) a = base::round((base * r).div(decimal(100), 8), 0);
    amount_left();
  }
};

// Quantity × rate less the discount %, the discount rounded to 2 decimals.
decimal stock_amount(const decimal& qty, const decimal& rate, const decimal& disc);

// The rate that an amount typed on a row of rate 0 gives: amount ÷ quantity, or
// 0 when the row has no quantity.
decimal rate_from_amount(const decimal& amount, const decimal& qty);

// The VAT and surcharge of a commodity split row: computed from the amount and
// rate (whole rupees when ro_vat or ro_sur is "Y", else paise), and taken only
// when the value there differs from the computed one by more than 1.
struct split_rates {
  decimal sur_per;
  bool ro_vat = false, ro_sur = false;
};
void split_vat(const decimal& amount, const decimal& rate, const split_rates& r, decimal& vat,
               decimal& sur);

// The quantity a bag/weight entry gives: with pelrome, bags × the item's weight
// plus the weight; otherwise bags × weight, or `qty` unchanged with no bags.
decimal bag_quantity(const decimal& bags, const decimal& weight, bool pelrome,
                     const decimal& item_wgt, const decimal& qty);

}  // namespace vemo::entry
