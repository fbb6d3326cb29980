#pragma once
// The line and bill calculation of a GST sale: turns one line's inputs (quantity,
// rate, discounts, GST rates, trade-mode measures) into its amount, discounts,
// taxable value and tax amounts, and sums every line into the bill totals.
//
// It works on the current row of the line cursor (`tmpbill`), by column name; a
// column the cursor lacks reads as 0 and is not written. Every value written
// takes its column's decimals, rounded half away from zero, and later steps read
// the stored value. The line's item values come from the caller, so one line is
// recomputed without reading any other line's item. No widgets, no messages.
#include <optional>
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "table/area.h"

namespace vemo::gst {

using base::decimal;

// What the calculation reads besides the line: the bill's sale type (the current
// `invsetup` row), the switches of `printset`, and the header's controls.
struct netcalc_settings {
  // Sale type.
  std::string sc;          // scope: "S" within the state, "C" inter-state, "O" out of India
  std::string igst_yn;     // "Y" with IGST, "N" without, "E" exempted
  bool round_tax = false;  // tax amounts in whole rupees
  decimal st_abate;        // abatement % of the tax amounts
  bool margin_yn = false;  // margin-scheme sale type
  // Header controls: "Incl.Tax" and the three flat discounts.
  bool incl = false;
  decimal disc1, disc2, disc3;
  // printset switches ("Y" is on).
  bool paint = false, oil = false, pelrome = false, ferrit = false, fabric = false, trind = false,
       packrate = false, bags = false, col_pack = false, qntl = false, mrpdisc = false,
       roamt = false, item_disc = false, rsdiscfst = false, dorv = false, manual_tax = false,
       item_tot = false;
  bool org_stk = false;  // the company keeps stock (the stock caption)
  // The proforma's calculation (of_proforma): no quintal, MRP-discount, rupee-first
  // or second special discount, margin, abatement, NCCD, extra cess, cess per ton or
  // retail-price cess and no item value; `dorv` only in the cells' trade-discount
  // rule, not in the line's discounts; a rate below -1 is backed out also when the
  // line's GST rates add up to 0.
  bool proforma = false;

  // The sale type and switches from the two rows (by upper-case column name, as
  // scatter gives them); missing columns count as blank. The header's values are
  // set by the caller.
  static netcalc_settings of(const table::row& sale_type, const table::row& printset);
  // The same for a proforma, quotation or sale order: only the switches its
  // calculation reads, `proforma` on.
  static netcalc_settings of_proforma(const table::row& sale_type, const table::row& printset);
};

// The values of the line's item that the calculation reads; zeros for no item.
struct netcalc_item {
  decimal item_pack;  // packing
  decimal cess_mts;   // cess per metric ton
  decimal adl_tax;    // additional cess %, used as a class (32, 36, 56)
  decimal item_cls;   // closing stock
  decimal item_wgt;   // weight
};

// The item of `code` (trimmed) in `items` by its tag `item_code`; zeros when not
// found. The area's order and position are left as they were.
netcalc_item netcalc_item_of(table::area& items, std::string_view code);

struct bill_totals {
  // The "TOTAL" row under the grid; `taddl` is cess + extra cess.
  decimal qty, amt, tdisc, taxable, tsgst, tcgst, tigst, taddl;
  // The summary boxes "Gross Amt.", "SGST+CGST", "IGST", "ADDL.CESS", "Net Amt.".
  decimal sale, tax, igst, addlcess, netamt;
};

struct netcalc_result {
  bill_totals totals;
  // The stock caption beside the grid (`pelrome` in a company that keeps stock);
  // empty when none is shown.
  std::string stock;
  // The "Itemval" caption (`item_tot`): 12 wide with 2 decimals; none hides it.
  std::optional<std::string> itemval;
};

// Computes the current row of `lines` and writes its results in one replace.
// Returns the stock caption (empty when none).
std::string netcalc_line(table::area& lines, const netcalc_settings& st, const netcalc_item& item);

// The totals of every visible row of `lines` (deleted rows count as gone); the
// row that was current is current again. Without `extra_cess` (a proforma) the
// lines' extra cess is left out.
bill_totals netcalc_totals(table::area& lines, bool extra_cess = true);

// The current row, then the totals and the current line's captions, as the entry
// form runs it after a cell. Callers run it only on a current row.
netcalc_result netcalc(table::area& lines, const netcalc_settings& st, const netcalc_item& item);

}  // namespace vemo::gst
