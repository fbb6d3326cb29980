#pragma once
// The figures of the line dialogs, without windows: each function is one rule of
// a dialog, over exact decimals. ROUND is half away from zero, INT drops the
// fraction. A nullopt result means the dialog leaves the line as it is (a
// division by zero is never made).
#include <optional>
#include <string>

#include "base/decimal.h"

namespace vemo::gst::dialogs {

using base::decimal;

// INT(x): x without its fraction (towards zero).
decimal int_part(const decimal& x);

// --- glass sizes (`glass`, `glassc`)
// An inch size from millimetres: ROUND(mm / 25.4, 2).
decimal inch_of_mm(const decimal& mm);
// An inch size raised to an even whole number: 2 x INT((s + 1.99) / 2).
decimal even_size(const decimal& s);
// The square feet of two typed inch sizes: ROUND(s'1 x s'2 / 144, 2) x pieces
// (pieces 1 for a challan line); nullopt when both raised sizes are 0.
std::optional<decimal> glass_sqft(const decimal& inch1, const decimal& inch2,
                                  const decimal& pieces);

// --- saw sizes (`sawsize`): the size figure S and the total of one mode.
enum class saw_mode { saw, sum, plywood };
struct saw_total {
  decimal size, total;
};
saw_total saw_figures(saw_mode m, const decimal& l, const decimal& b, const decimal& h,
                      const decimal& pcs);

// --- quantity and rate calculators
// `calcqty`: ROUND(amount / rate, 3); nullopt when either is 0.
std::optional<decimal> qty_of_amount(const decimal& amount, const decimal& rate);
// `calcrate`: amount / quantity, or with tax included ROUND(amount x 100 / (100 +
// igst), 2) / quantity (6 decimals; the rate column rounds); nullopt for quantity 0.
std::optional<decimal> rate_of_amount(const decimal& amount, const decimal& qty, bool incl,
                                      const decimal& igst);
// `calcrt1`: ROUND(rate per pack / packing, 2); nullopt when either is 0.
std::optional<decimal> rate_of_pack(const decimal& packing, const decimal& per_pack);

// --- the trade calculator (`zvocalc`): the mode the switches give (a later one
// overrides an earlier: paint, zvo, salvond, tobrane, oil) and its result `rate`.
enum class zvo_mode { none, paint, zvo, salvond, tobrane, oil };
struct zvo_switches {
  bool paint = false, zvo = false, salvond = false, tobrane = false, oil = false;
};
zvo_mode zvo_mode_of(const zvo_switches& s);
// zvo and tobrane: ROUND(first x second, 2); salvond: ROUND(first / second, 2),
// 0 when the second is 0; other modes 0.
decimal zvo_rate(zvo_mode m, const decimal& first, const decimal& second);

// --- discounts (`disc`)
// "Disc.Rs." as the dialog shows it: per unit (discrs / qty) under `discxqty`
// when the quantity is not 0, else the line's rupee discount.
decimal disc_shown(const decimal& discrs, const decimal& qty, bool per_unit);
// The rupee discount stored: ROUND(qty x typed, 2) per unit, else as typed.
decimal disc_stored(const decimal& typed, const decimal& qty, bool per_unit);

// --- extra cess and NCCD
// `extcess`: ROUND(quantity x cess per unit, 0).
decimal extcess_proposed(const decimal& qty, const decimal& cess_m);
// `nccdcalc`: ROUND(ROUND(ROUND(ROUND(qty x pkt, 2) x pcs, 2) x mrp, 2) x 0.45 x rt / 100, 2).
decimal nccd_amount(const decimal& qty, const decimal& pkt, const decimal& pcs, const decimal& mrp,
                    const decimal& rate);

// --- foreign currency (`exprate`, `forcurs`)
// The amount in the currency: ROUND(qty x currency rate, dec) (4 while typed, 5 when left).
decimal currency_amount(const decimal& qty, const decimal& rate, int dec);
// The rupee rate: ROUND(currency rate x rupees per unit, 4).
decimal rupee_rate(const decimal& rate, const decimal& rupees);

// --- tax-inclusive amount (`incltax`)
// ROUND(amount x 100 / (100 + t + t x sur / 100), 2); nullopt for an amount of 0.
std::optional<decimal> rate_without_tax(const decimal& amount, const decimal& t,
                                        const decimal& sur);
// The excise back-out, to whole rupees: e = ROUND(ex + ex x cs / 100, 2) +
// ROUND(ex x sh / 100, 2), rate ROUND(ROUND(amount x 100 / (100 + e), 2), 0);
// nullopt for an amount of 0.
std::optional<decimal> rate_without_excise(const decimal& amount, const decimal& ex,
                                           const decimal& cs, const decimal& sh);
// The amount proposed from a rate list's rate less the line's discount %:
// rate - ROUND(rate x disc / 100, 2).
decimal incl_proposed(const decimal& rate, const decimal& disc);

// --- serial numbers (`srnform`): "7,8,9" for 7 and 3; empty when either is 0.
std::string serial_list(long long first, long long total);

}  // namespace vemo::gst::dialogs
