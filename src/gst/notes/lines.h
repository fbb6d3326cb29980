#pragma once
// The lines of a sale-side note in `tmpbill`, without windows: the item taken into a
// line (rates by date, the sale type's fixed rates, rate list, party rate), the
// amount, tax and tax-inclusive rate of a line, the unit letters, the totals, the
// earlier rates of an item to the party, and the two imports: the lines of the
// referred sale bill and those of pending challans.
//
// A note line carries its whole GST rate in id_tax. Values take their column's
// decimals, rounded half away from zero. Lines are read by tag: srdata by idccic,
// billdata by idvrnum, chldata by idvrnum, chlmst by imccode.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

// The trade switches of printset that reshape the grid and the amount rule.
struct trade_switches {
  bool bags = false, paint = false, brisken = false, footwear = false, fabric = false, zvo = false,
       salvond = false, tobrane = false;
  // From the printset row (by upper-case column name); a missing column is off.
  static trade_switches of(const table::row& printset);
};

// One column of the line grid: its number (1..13, the default order), the field
// shown (empty: the line's position), its header and whether it is typed in.
struct note_column {
  int number;
  std::string field, header;
  bool editable;
  int width;
};
// The grid's columns in screen order. `entry`: add or modify mode; `hsnlock`,
// `mul_tax` the printset switches; `list_disc` a rate-list discount set. The trade
// switches apply in their order, a later one replacing an earlier one's column.
std::vector<note_column> note_grid(const trade_switches& t, bool entry, bool hsnlock, bool mul_tax,
                                   bool list_disc);

// What the line rules read besides the line: the header and the sale type.
struct line_env {
  base::date dt;     // note date
  base::date refdt;  // against-bill date (empty: none)
  std::string pcode;
  int lst = 0;  // "Rate List" 0..5
  base::decimal lstdisc;
  bool incl = false;  // "Incl.Tax" "Y"
  // The sale type (current invsetup row).
  std::string sc;
  bool round_tax = false;
  bool own_account = false;  // sale_ac not blank
  base::decimal g_sgst, g_cgst, g_agst;
  bool adding = false;
  trade_switches trade;  // all off unless set

  // The sale type's part from its row (by upper-case column name).
  static line_env of(const table::row& sale_type);
};

// The cut-over of the item's GST rates: previous rates up to this day.
inline const base::date gst_cut_over{2025, 9, 21};

struct line_rates {
  base::decimal tax, cess;  // id_tax, id_schgper
};
// The GST rate and cess of the item `items` stands on for a note of `e`: the current
// rates after 21/09/2025, the previous ones up to it; a filled against-bill date
// decides in place of the note date; a sale type of its own account gives its rates.
line_rates rates_for(const table::area& items, const line_env& e);

// Takes the item `items` stands on into the current row of `lines` and works its
// amount and tax. A size of "0" is blanked in the item master (under its lock).
void take_item(table::session& s, table::area& lines, table::area& items, const line_env& e);

// The current line's amount (discounts unless a rate-list discount is set; with
// `paint` and bags given bags x rate; with `fabric` rate x total metres, or x pieces
// without metres, and no discount), its tax (unless rates include tax), and the
// tax-inclusive rate typed as a negative rate.
void line_amount(table::area& lines, const line_env& e);
void line_tax(table::area& lines, const line_env& e);
void negative_rate(table::area& lines, const line_env& e);
// What leaving a cell does to the line: the size/detail cell (amount, negative rate,
// tax), the discount and quantity cells (amount, tax), the rate cell (amount, the
// item remembered, negative rate, tax). With `footwear` the quantity is packages x
// quantity per package: before the discounts in the discount cells
// (discount_left), after them in the quantity and rate cells, where the amount
// becomes quantity x rate. With `paint` and bags given, discount_left first makes
// the quantity packing x bags when the packing is not 0.
void detail_left(table::area& lines, const line_env& e);
void amount_left(table::area& lines, const line_env& e);
void discount_left(table::area& lines, const line_env& e);
void quantity_left(table::area& lines, const line_env& e);
void rate_left(table::area& lines, const line_env& e);
// The line calculator's result left on "SIZE / DETAIL": the rate under `zvo`, the
// quantity under `salvond` or `tobrane`; 0 changes nothing.
void calculator_result(table::area& lines, const line_env& e, const base::decimal& result);
// After the rate cell: the next line, a blank one appended after the last.
void next_line(table::area& lines);

// The unit cell's letters ("K" -> "KGS"); other text as typed, trimmed.
std::string note_unit(std::string_view typed);

struct line_totals {
  base::decimal qty, amt, tax;
};
// The sums over the visible lines; the current row stays.
line_totals totals_of(table::area& lines);

// The earlier-rates panel: `lastrate` made anew with the srdata lines of the item to
// the party (tag idccic), the highest document number first (none read for an empty
// item). Returns its row count.
int earlier_rates(table::session& s, std::string_view item, std::string_view party);

// The description list: the distinct non-empty earlier descriptions of the item,
// from mr_trn (tag mrticdt) when the company keeps stock, else billdata (idicdt),
// each padded to 35 characters.
std::vector<std::string> descriptions(table::session& s, std::string_view item, bool stock_kept);

// The lines of sale bill kind+series+num of billdata (tag idvrnum) into `lines`,
// emptied first: the shared columns, id_tax the sum of the rates, and, unless the
// rates include tax, the tax amount and cess rate. Returns the lines brought in.
int import_bill(table::session& s, table::area& lines, std::string_view kind,
                std::string_view series, long num, bool incl);

// The party's pending challans into `tmpchl` (made anew): chlmst rows of the party
// (tag imccode) whose inv_ok is not "Y".
int pending_challans(table::session& s, std::string_view party);
// The challan rates of the sale type: its older tax and surcharge rates.
struct challan_rates {
  base::decimal tax_rt, sur_per;
  bool mul_tax = false;  // printset.mul_tax
};
// The kind-"C" lines of each challan marked "Y" in `tmpchl`, in list order, appended
// to `lines` (emptied before the list opened).
int import_challans(table::session& s, table::area& lines, const line_env& e,
                    const challan_rates& r);

}  // namespace vemo::gst::notes
