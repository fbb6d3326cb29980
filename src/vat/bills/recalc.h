#pragma once
// The recalculation of one line of a VAT sale bill when a grid cell is left:
// a catalogue of steps, each one function guarded by its condition, and for
// every cell its sequence of steps as a row of data, so that the order in which
// a later step overwrites an earlier one's amount stands as written.
//
// It works on the current row of `tmpbill` by column name and the bill's
// settings, with no widgets. Every value stored takes its column's decimals
// (rounded half away from zero) and later steps read the stored value; the line
// goes out in one replace. The line's item values come from the caller, so one
// line is recomputed without reading any other line's item.
#include <functional>
#include <span>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/sales/netcalc.h"
#include "table/area.h"

namespace vemo::vat {

using base::decimal;

// The steps, by their letters; the primed variants carry a 1 (A1 is A').
enum class step {
  BQ,        // bags x packing into the quantity (`bags` with `col_pack`)
  A,         // quantity x rate, bags x rate in `paint`
  A1,        // A, the `paint` quantity from packing x bags first
  B,         // `oil`: by weight or by tins
  B1,        // B, the quantity from weight x bags first
  C,         // `masala`: quantity x rate
  D,         // the line discount, unless the rate-list discount is in the rate
  E,         // `yul`: cost per kilogram
  F,         // `pelrome`: the weight stock warning (Add, stock kept)
  G,         // `pelrome`: billing by kilograms
  Gc,        // G in the Code cell, also showing the stock in bags and kilograms
  H,         // `ferrit`: rate per weight
  H1,        // H in the Code cell: weight 0 taken as 1, three decimals
  I,         // `footwear`: bags x packing
  J,         // `roamt`: whole rupees
  K1,        // `miskor`/`gluto`: trade, cash and a rupee discount on the line
  K1d,       // K1 in the Qty cell: quantity x rate stored and the discount dialog first
  K2,        // K with a rupee discount per unit
  L,         // `fabric`
  M,         // `trind`
  N,         // `packrate`
  O,         // the MRP list: rate from the discounted MRP
  P,         // the tax and surcharge
  P0,        // P, the Disc% cell's: an inclusive bill's tax becomes 0
  MS,        // `masala`, Tax% cell: quantity from packing x bags
  Q,         // `discxqty`: rupee discount per unit
  Qd,        // Q in the Qty cell: the discount dialog first unless `discrs`
  R,         // `discrt`: rupee discount on the line
  S,         // `mrpdisc`: rate from MRP (`discmrp`)
  stock,     // the Code cell's stock line (companies keeping stock, not `pelrome`)
  basis,     // the Tax% cell's `oil` rate-basis check
  complete,  // the Rate cell marks the line completed (`tmpicode`)
  T,         // the totals
};

enum class recalc_cell { code, detail, tax, disc, qty, unit, rate };

// The cell's steps in order.
std::span<const step> sequence(recalc_cell cell);
// The sale return's smaller sequences: amount, discount, the footwear and
// fabric rules, tax and totals; the Tax% cell only the trade rules, the Unit
// cell nothing.
std::span<const step> return_sequence(recalc_cell cell);

// What the steps read besides the line: the switches of `printset`, the header
// and the mode.
struct recalc_settings {
  bool bags = false, col_pack = false, paint = false, oil = false, masala = false, yul = false,
       pelrome = false, ferrit = false, footwear = false, roamt = false, miskor = false,
       gluto = false, dorv = false, fabric = false, trind = false, packrate = false,
       mul_tax = false, discxqty = false, discrs = false, discrt = false, mrpdisc = false;
  bool org_stk = false;     // the company keeps stock
  bool adding = false;      // `addmod` 1
  bool basis_cell = false;  // the Tax% cell shows the rate basis (`oil`)
  int lst = 0;              // rate list
  decimal lstdisc;          // rate-list discount %
  bool incl = false;        // "Incl.Tax"
  base::date dt;            // bill date

  // The switches from the printset row (upper-case column names); the header's
  // values and the mode are set by the caller.
  static recalc_settings of(const table::row& printset);
};

// The "TOTAL" figures under the grid.
struct line_totals {
  decimal qty, amt, qtax;
};

struct recalc_result {
  // The stock line above the grid; empty when the sequence shows none.
  std::string stock;
  // Step F found the kilograms above the item's stock ("Stock Less Then Sale Qty ").
  bool stock_short = false;
  // The `oil` rate basis was neither "B" nor "W": the sequence stopped there.
  bool basis_refused = false;
  // Set by step T.
  bool totalled = false;
  line_totals totals;
};

inline constexpr const char* stock_less = "Stock Less Then Sale Qty ";

// The discount dialog `disc` on the current line (K in the Qty cell, Q unless
// `discrs`): the steps write what they have so far, run it, and read the line again.
using discount_dialog = std::function<void()>;

// Runs `steps` on the current row of `lines`.
recalc_result run_steps(table::area& lines, std::span<const step> steps, const recalc_settings& st,
                        const gst::netcalc_item& item, const discount_dialog& dialog = {});
// Runs the cell's sequence.
recalc_result recalc(table::area& lines, recalc_cell cell, const recalc_settings& st,
                     const gst::netcalc_item& item, const discount_dialog& dialog = {});

// `discmrp`: with an MRP on the line, rate = MRP less the discount % and amount
// = rate x quantity (step S alone).
void discmrp(table::area& lines);

// The sums of quantity, amount and tax over the visible lines; the current row
// stays current.
line_totals sum_lines(table::area& lines);

// The bill figures the Qty and Rate cells set from the totals.
struct bill_figures {
  decimal sale, tax, discamt, netamt;
};
// `tax_rt`, `schg`: the current line's `id_tax` and `id_schgper`; `disc`: the
// bill discount %; `discamt`: its amount as it stands; `rate_cell`: the Rate
// cell's, which recomputes the discount amount also under `mul_tax`.
bill_figures figures(const line_totals& t, bool mul_tax, const decimal& disc,
                     const decimal& discamt, const decimal& tax_rt, const decimal& schg,
                     bool rate_cell);

}  // namespace vemo::vat
