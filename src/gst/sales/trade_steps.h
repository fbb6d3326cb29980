#pragma once
// The amount formulas of the trade modes, shared by every line calculation that
// prices a line by bags, tins, weight, pieces or packs. Plain arithmetic on the
// line's values; each caller decides when a mode applies and stores the results
// in its own fields.
#include <string>
#include <string_view>

#include "base/decimal.h"

namespace vemo::gst::trade {

using base::decimal;

// `paint`: bags x rate when there are bags, otherwise quantity x rate.
decimal paint_amount(const decimal& qty, const decimal& rate, const decimal& bags);
// `oil`: quantity x rate on basis "W" (weight), otherwise bags (tins) x rate.
decimal oil_amount(const decimal& qty, const decimal& bags, const decimal& rate,
                   std::string_view basis);
// `pelrome`: ROUND(kilograms x rate / weight, 2), the rate per kilogram not
// rounded first; kilograms x rate when the weight is 0.
decimal pelrome_amount(const decimal& kilograms, const decimal& rate, const decimal& weight);
// `pelrome`'s stock caption: "IN STOCK " + whole bags + " Bags " + kilograms left
// over (3 decimals) + " KG "; both 0 for an item without weight.
std::string pelrome_stock(const decimal& item_cls, const decimal& item_wgt);
// `ferrit`: ROUND(quantity x rate / weight, dec); the weight must not be 0.
decimal ferrit_amount(const decimal& qty, const decimal& rate, const decimal& weight, int dec);
// `fabric` and `trind`: the total measure of the pieces, quantity x packing.
decimal pieces_measure(const decimal& qty, const decimal& pack);
// `fabric`: rate x total metres, or rate x pieces when the metres are 0.
decimal fabric_amount(const decimal& qty, const decimal& rate, const decimal& metres);
// `packrate`: ROUND(quantity x ROUND(rate / item packing, 3), 2); the packing must not be 0.
decimal packrate_amount(const decimal& qty, const decimal& rate, const decimal& item_pack);
// `dorv`: the trade discount inside a tax-inclusive amount,
// amount - ROUND(amount x 100 / (100 + td %), 2).
decimal dorv_discount(const decimal& amount, const decimal& td_rate);

}  // namespace vemo::gst::trade
