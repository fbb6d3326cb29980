#pragma once
// The per-item stock computation of the stock list and the stock summary: the
// quantities and amounts of the item's rows (`chkop`), the rate of the chosen
// method, the value, and the first-in-first-out rate. Pure: the caller reads the
// rows (movements.h) and stores what it keeps.
//
// Methods: 1 no value, 2 last purchase rate, 3 sale rate, 4 M.R.P, 5 average
// purchase rate, 6 FIFO (the summary only). Where the list and the summary part:
//   summary (a period): opening by movement date before the start, the period by
//     stock date; rates from the period's rows; average basis item_opval, else the
//     opening times item_rate4, over item_oqty plus the period's receipts (less
//     the outward rows tagged "X"); free goods of outward rows only, per pass;
//     "CN" rows summed apart;
//   list (as on a date): every row by stock date up to the date; rates from every
//     row of the item, after the date too; average basis item_opval, else
//     item_oqty times item_rate4, plus every receipt up to the date; free goods
//     outward less inward, once.
// Rows tagged "NO" are passed over by both. The rate is kept unrounded: the
// caller keeps 3 decimals in its row and takes the unrounded product for values.
#include <span>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "stock/reports/movements.h"

namespace vemo::stock::reports {

using base::decimal;

// The columns of items that the computation reads.
struct item_basis {
  std::string code;
  decimal oqty, opval, rate4, rate, mrp, pack;
};

enum class kind { summary, list };

struct valuation {
  kind k = kind::summary;
  int method = 5;
  base::date from, to;  // the list reads `to` alone
  bool gluto = false;   // printset.gluto "Y"
  // The packing-wise summary's options (it leaves gluto false): rows tagged "NO"
  // count, "SR" rows set the last purchase rate like any inward row, and the
  // average starts at the opening times item_rate4, never item_opval.
  bool count_no = false, sr_rate = false, opening_at_rate4 = false;
};

struct item_figures {
  decimal oqty, addq, saleq, ttbal;  // opening, inward, outward, closing
  decimal pamt, samt;                // inward and outward amounts
  decimal purqty, amt;               // average basis quantity and amount
  decimal pconv, sconv;              // "CN" rows, inward and outward
  decimal rt;                        // rate of the method (unrounded)
};

// The columns of the rows that chkop and, under FIFO, fifo_rate read; only the
// last purchase and the sale rate take the order of a day's rows.
inline movement_needs needs_of(const valuation& v) {
  return {v.method == 6, v.method == 2 || v.method == 3 || v.method == 6, v.gluto,
          v.method == 2 || v.method == 3};
}

// The figures and the rate of one item over its rows in mrticdt order. Under
// FIFO the rate is 0 (fifo_rate gives it).
item_figures chkop(const item_basis& it, std::span<const movement> rows, const valuation& v);

// The item's value: closing times the unrounded rate.
inline decimal value_of(const item_figures& f) { return f.ttbal * f.rt; }

// The first-in-first-out rate of the stock left at `to`: the opening layer
// (item_oqty at item_opval), then each receipt dated up to `to` in date and
// number order, consumed oldest first by the issues up to `to`; the rate of what
// remains, each layer at its own amount per unit. With nothing left: the rate of
// the last layer listed, else item_rate4.
decimal fifo_rate(const item_basis& it, std::span<const movement> rows, base::date from,
                  base::date to);

// The rate kept in a row (3 decimals) and the value of a row on it (2 decimals).
inline decimal kept_rate(const decimal& rt) { return base::round(rt, 3); }
inline decimal row_value(const decimal& qty, const decimal& rt) {
  return base::round(qty * kept_rate(rt), 2);
}

// The heading of a method (hdrcap).
std::string method_heading(int method);

}  // namespace vemo::stock::reports
