#pragma once
// The line cells of a VAT proforma, without windows: for every cell of the
// grid its steps as a row of data, each step one function over the current row
// of `tmpbill` by column name. Finding the item is the bill's (short code, then
// code filled with zeros); filling takes the sale type's or the item's tax and
// the rate of the header's rate list less the line's discount; the amount, the
// line tax with its surcharge (by date under `mul_tax`), cost per kilogram
// under `yul`, the unit letters and the earlier rates (the bill's panel) follow.
// Exact decimals, halves away from zero.
#include <span>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"
#include "vat/bills/recalc.h"

namespace vemo::vat {

// What the cells read besides the line: the header, printset's switches and
// the sale type.
struct perline_env {
  int lst = 1;            // rate list
  base::decimal lstdisc;  // list discount %
  bool incl = false;      // "Incl.Tax"
  base::date dt;          // proforma date
  std::string pcode;      // party
  bool adding = false;    // addmod 1
  bool mul_tax = false, yul = false, lastrate = false;
  base::decimal tax_rt, sur_per;  // the sale type
};

enum class per_cell { code, detail, weight, disc, qty, unit, rate };

enum class per_step {
  item,      // the item's values into the line, its rate when the item changed
  refind,    // the item found again by the line's code, its rate when it changed
  amount,    // quantity x rate, tax and surcharge
  disc_tax,  // the amount and tax of the Disc% cell (an inclusive line's tax 0)
  rate_amt,  // the Rate cell's amount (list 0: the discount lowers the amount)
  costkg,    // `yul`: cost per kilogram
  unit,      // a one-letter unit spelled out
  done,      // tmpicode = the line's item
  totals,    // the sums under the grid
  earlier,   // the earlier rates of the item to the party (Add)
};

// The cell's steps in order (the Disc% cell's none with list 0).
std::span<const per_step> per_sequence(per_cell cell, int lst);

struct perline_result {
  line_totals totals;
  bool totalled = false;
  size_t earlier = 0;  // rows put in lastrate
  bool item_found = true;
};

// Runs the cell's steps on the current row of `lines`; `items` stands on the
// line's item when the Code cell found one (the caller's pick list included).
perline_result per_cell_left(table::session& s, table::area& lines, table::area& items,
                             per_cell cell, const perline_env& e);

// The unit cell: P, K, M, F, L, D, S, Q, T, B spelled out; any other unit as typed.
std::string per_unit(std::string_view typed);

// The rate of list `lst` (1 to 4) of the item `items` stands on, less the
// line discount %; nullopt for list 0 or any other digit.
std::optional<base::decimal> per_list_rate(const table::area& items, int lst,
                                           const base::decimal& disc);

}  // namespace vemo::vat
