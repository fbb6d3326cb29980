#pragma once
// The lines of a purchase-side note in `purtmp`, without windows: the GST rates of
// a line by purchase type and date, the line calculation from the basic rate and
// discounts, an amount typed (a gross amount below -1 taken off its tax), the
// running totals over the lines, the item taken into a line, the earlier rates of
// an item from the party, and the posting heads a line may name.
//
// Values take their column's decimals, rounded half away from zero. The rules
// work on the line values of the GST purchase (purchase::line); the table parts
// read prdata by idccic.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/purchase/line_calc.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

// What the line rules read of the header.
struct debit_terms {
  std::string sltype;  // "Type"
  bool reverse = false;
  base::date dt;     // note date
  base::date refdt;  // "Dt." of "Agt.Bno." (empty: none)
};

// The four tax groups of the purchase types.
enum class debit_group { local, central, local_unregd, central_unregd, none };
debit_group group_of(std::string_view sltype);

// The rates of an item for a line (step 2 of taking an item): by the type, the
// previous rates up to 21/09/2025 by the against-bill date when given, else the
// note date; current rates for PSU/SSU under reverse charge and for PCU/SCU.
void debit_rates(purchase::line& l, const purchase::item_rates& it, const debit_terms& t);

// The line calculation: the rate from the basic rate less TD% and CD%, the amount
// less "Disc.Rs.", the tax by group with the adjustment, and the cess. A basic rate
// of 0 leaves amount and tax.
void debit_calc(purchase::line& l, const debit_terms& t);
// "Amount (Rs.)" left: a gross amount below -1 taken off its rates, the basic rate
// from the amount for a line without one, and the tax of the amount.
void debit_amount(purchase::line& l, const debit_terms& t);
// "Rate" left: the amount of quantity and rate, then the calculation.
void debit_rate_left(purchase::line& l, const debit_terms& t);

// The running totals of the header boxes.
struct debit_running {
  base::decimal qty, amt, cess, gst;   // "TOTAL" quantity, amount, GST (with cess); "Addl.Cess"
  base::decimal sgst_cgst, igst, net;  // "SGST+CGST", "Igst", "Net Amt."
};
debit_running debit_running_totals(const std::vector<purchase::line>& lines, bool reverse);

// The line of the current row of `purtmp`, and back.
purchase::line line_of(const table::area& purtmp);
void store_line(table::area& purtmp, const purchase::line& l);
// The visible lines of `purtmp`; the current row stays.
std::vector<purchase::line> lines_of(table::area& purtmp);

// Takes the item `items` stands on into the current row of `purtmp`: code, name,
// packing, the rates; a new item (other than `tmpicode`) its HSN, unit, MRP,
// purchase rate and size; then the calculation and `tmpicode`.
void take_debit_item(table::area& purtmp, const table::area& items, const debit_terms& t);
// The "Stock " caption of the item `items` stands on.
std::string stock_caption(const table::area& items);

// The earlier-rates panel: `lastrate` made anew with the prdata lines of the item
// from the party (tag idccic), of both kinds, the highest note number first.
// Returns its row count.
int earlier_debit_rates(table::session& s, std::string_view item, std::string_view party);

// The natures of account a posting head may have.
bool posting_head_nature(std::string_view am_type);
inline constexpr const char* head_nature =
    "Only Fixed Asset,Expenses,Trading,Sales,Purchase Can Be Used";

}  // namespace vemo::gst::notes
