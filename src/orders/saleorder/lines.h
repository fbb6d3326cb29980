#pragma once
// The lines of a VAT-side sale order in `tmpbill`, without windows: the item a
// typed code names, what a line takes from its item and sale type, the line
// calculation and the TOTAL sums. Exact decimals; every rounding is half away
// from zero.
//
// A line is priced for its item when its `tmpicode` equals its trimmed
// `id_icode`: its rate is then the RATE cell's, and rate lists and list
// discounts no longer reach it. A column the cursor lacks is not written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::orders::saleorder {

using base::decimal;

// The `invsetup` row of an order's sale type, as the lines and totals read it.
struct sale_type {
  bool found = false;
  std::string code, name;
  decimal tax_rt, sur_per;
  bool incl = false, pack_list = false, pack_tax = false, round_tax = false;
  std::string pck_prn, post_prn, foc_prn, sl_form;
  decimal ex_rt, cs_rt, sh_rt, tcs_per;
};
// The sale type on which `invsetup` stands (found false past its end).
sale_type sale_type_here(const table::area& invsetup);
// The sale type whose trimmed sl_code is the trimmed `code`; `invsetup` is left on
// it (past its end when none). One read by row; the table is small.
sale_type find_sale_type(table::area& invsetup, std::string_view code);
// The rate box beside Type: the tax rate five wide with two decimals, then "+" and
// the surcharge the same way when the surcharge is not 0.
std::string rate_text(const sale_type& t);

// What the line rules read besides the line and its item.
struct line_terms {
  int list = 1;                       // im_list: 0 typed rates, 1 to 4 the item's lists
  decimal list_disc;                  // im_disc
  bool incl = false;                  // Incl.Tax "Y": the line tax is 0
  bool mul_tax = false, yul = false;  // printset
  base::date day;                     // the order date
};

// The item of the CODE cell: by short code equal to the trimmed text (tag
// item_short), by code padded with zeros to 4 (item_code), by the text padded with
// blanks to 4 as a short code; nullopt when none (the pick list decides). `items`
// stands on the item found; its order is put back.
std::optional<uint32_t> find_item(table::area& items, std::string_view typed);

// The one-letter units written out (P "PCS", K "KGS", ...); other text as typed.
std::string unit_of(std::string_view typed);

// Whether the current line is priced for its item.
bool priced(const table::area& tmp);

// The rate of list `list` (1 to 4: item_rate to item_rate4) less `disc` % of it
// (to 2 decimals); nullopt for list 0 or above 4.
std::optional<decimal> list_rate(const table::area& items, int list, const decimal& disc);

// The current line takes the item `items` stands on: code, unit, name (and the
// item's sizes as detail when the line named another item), the tax rate (the
// item's under mul_tax, the type's when that is not 0) and surcharge, the list
// discount on a line without a discount, and for a line not priced for this item
// the weight (yul) and the list rate; then the line calculation.
void take_item(table::area& tmp, const table::area& items, const sale_type& type,
               const line_terms& t);

// The line calculation of the current line: amount, tax with surcharge, cost per
// kilogram.
void calc_line(table::area& tmp, const line_terms& t);
// Cost per kilogram alone (with yul and a weight).
void cost_per_kg(table::area& tmp, const line_terms& t);
// The DISC% cell left: with a list, the line's item's list rate when the line is
// not priced for it, then the line calculation. Nothing with list 0.
void disc_left(table::area& tmp, table::area& items, const line_terms& t);
// The RATE cell left: the line is priced for its own item, then the calculation.
void rate_left(table::area& tmp, const line_terms& t);

// The cursor `lastrate` (date, desc, qty, rate), made empty.
table::area& create_lastrate(table::session& s);
// Refills `lastrate` with the earlier sales of item `icode` to party `pcode`: the
// billdata lines found by tag idccic, bill numbers descending; desc is the kind, a
// hyphen and the number right-aligned in 5. Returns the rows.
int fill_last_rates(table::session& s, std::string_view pcode, std::string_view icode);

struct totals {
  decimal qty, amt, tax;
};
// The sums of id_qty, id_amt and id_taxamt; the cursor's row is put back.
totals totals_of(table::area& tmp);

}  // namespace vemo::orders::saleorder
