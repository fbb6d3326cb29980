/*
 * Works out the figures of the line dialogs as pure functions over exact decimals, with no state
 * kept between calls. Quotients are taken to a stated number of decimals, and most results are
 * then rounded once more, so the order of the steps is part of each rule. The glass functions
 * build on each other, from int_part through even_size to glass_sqft; most others stand alone.
 */
#include "gst/dialogs/calc.h"

namespace vemo::gst::dialogs {

namespace {
base::int128 pow10(int n) {
  base::int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}
}  // namespace

// Integer division of the scaled units drops the fraction: -2.75 is -275 at scale 2, and -275 /
// 100 gives -2.
decimal int_part(const decimal& x) { return decimal::from_units(x.units() / pow10(x.scale()), 0); }

decimal inch_of_mm(const decimal& mm) { return base::round(mm.div(decimal::parse("25.4"), 6), 2); }

decimal even_size(const decimal& s) {
  return decimal(2) * int_part((s + decimal::parse("1.99")).div(2, 6));
}

std::optional<decimal> glass_sqft(const decimal& inch1, const decimal& inch2,
                                  const decimal& pieces) {
  const decimal a = even_size(inch1), b = even_size(inch2);
  if ((a + b).is_zero()) return std::nullopt;
  // The area is rounded per piece before multiplying: 12.5 by 18 becomes 14 by 18, 252 / 144 =
  // 1.75, and 4 pieces make 7.00.
  return base::round((a * b).div(144, 6), 2) * pieces;
}

saw_total saw_figures(saw_mode m, const decimal& l, const decimal& b, const decimal& h,
                      const decimal& pcs) {
  switch (m) {
    case saw_mode::saw: {
      const decimal s = base::round(l * b * h, 4);
      // Twelve decimals keep the quotient from spoiling the total: size 80 with 9 pieces gives
      // 5.000, where 0.556 x 9 would give 5.004.
      return {s, base::round(s.div(144, 12) * pcs, 3)};
    }
    case saw_mode::sum: {
      const decimal s = base::round(l + b + h, 2);
      return {s, base::round(s * pcs, 2)};
    }
    case saw_mode::plywood:
      break;
  }
  // Plywood ignores h and rounds neither figure.
  const decimal s = l * b;
  return {s, s * pcs};
}

std::optional<decimal> qty_of_amount(const decimal& amount, const decimal& rate) {
  if (amount.is_zero() || rate.is_zero()) return std::nullopt;
  return base::round(amount.div(rate, 6), 3);
}

std::optional<decimal> rate_of_amount(const decimal& amount, const decimal& qty, bool incl,
                                      const decimal& igst) {
  if (qty.is_zero()) return std::nullopt;
  // The net amount is rounded before the division by quantity: 118 at 18 becomes 100.00, and 3
  // units give 33.333333. Without incl, igst plays no part.
  const decimal gross = incl ? base::round((amount * 100).div(decimal(100) + igst, 6), 2) : amount;
  return gross.div(qty, 6);
}

std::optional<decimal> rate_of_pack(const decimal& packing, const decimal& per_pack) {
  if (packing.is_zero() || per_pack.is_zero()) return std::nullopt;
  return base::round(per_pack.div(packing, 6), 2);
}

zvo_mode zvo_mode_of(const zvo_switches& s) {
  zvo_mode m = zvo_mode::none;
  if (s.paint) m = zvo_mode::paint;
  if (s.zvo) m = zvo_mode::zvo;
  if (s.salvond) m = zvo_mode::salvond;
  if (s.tobrane) m = zvo_mode::tobrane;
  if (s.oil) m = zvo_mode::oil;
  return m;
}

decimal zvo_rate(zvo_mode m, const decimal& first, const decimal& second) {
  switch (m) {
    case zvo_mode::zvo:
    case zvo_mode::tobrane:
      return base::round(first * second, 2);
    case zvo_mode::salvond:
      return second.is_zero() ? decimal() : base::round(first.div(second, 6), 2);
    default:
      return decimal();
  }
}

decimal disc_shown(const decimal& discrs, const decimal& qty, bool per_unit) {
  if (!per_unit || qty.is_zero()) return discrs;
  // Four decimals let disc_stored restore the rupee figure in common cases: 10 over 3 units shows
  // 3.3333, and 3 x 3.3333 = 9.9999 is stored as 10.00.
  return discrs.div(qty, 4).normalized();
}

decimal disc_stored(const decimal& typed, const decimal& qty, bool per_unit) {
  return per_unit ? base::round(qty * typed, 2) : typed;
}

decimal extcess_proposed(const decimal& qty, const decimal& cess_m) {
  return base::round(qty * cess_m, 0);
}

decimal nccd_amount(const decimal& qty, const decimal& pkt, const decimal& pcs, const decimal& mrp,
                    const decimal& rate) {
  const decimal a = base::round(qty * pkt, 2);
  const decimal b = base::round(a * pcs, 2);
  const decimal c = base::round(b * mrp, 2);
  // This product stays unrounded until the rate is applied.
  const decimal d = c * decimal::parse("0.45");
  return base::round((d * rate).div(100, 8), 2);
}

decimal currency_amount(const decimal& qty, const decimal& rate, int dec) {
  return base::round(qty * rate, dec);
}

decimal rupee_rate(const decimal& rate, const decimal& rupees) {
  return base::round(rate * rupees, 4);
}

std::optional<decimal> rate_without_tax(const decimal& amount, const decimal& t,
                                        const decimal& sur) {
  if (amount.is_zero()) return std::nullopt;
  // The surcharge is a percentage of the tax, not of the amount: t 10 and sur 10 give 111, so 222
  // becomes 200.00.
  const decimal divisor = decimal(100) + t + (t * sur).div(100, 8);
  if (divisor.is_zero()) return std::nullopt;
  return base::round((amount * 100).div(divisor, 8), 2);
}

std::optional<decimal> rate_without_excise(const decimal& amount, const decimal& ex,
                                           const decimal& cs, const decimal& sh) {
  if (amount.is_zero()) return std::nullopt;
  const decimal e =
      base::round(ex + (ex * cs).div(100, 8), 2) + base::round((ex * sh).div(100, 8), 2);
  if ((decimal(100) + e).is_zero()) return std::nullopt;
  // Rounding twice can differ from rounding once: 99.496 becomes 99.50 and then 100.
  return base::round(base::round((amount * 100).div(decimal(100) + e, 8), 2), 0);
}

decimal incl_proposed(const decimal& rate, const decimal& disc) {
  return rate - base::round((rate * disc).div(100, 8), 2);
}

std::string serial_list(long long first, long long total) {
  std::string out;
  if (first == 0 || total == 0) return out;
  // A negative total never enters the loop and also gives an empty list.
  for (long long i = 0; i < total; ++i) {
    if (i) out += ',';
    out += std::to_string(first + i);
  }
  return out;
}

}  // namespace vemo::gst::dialogs
