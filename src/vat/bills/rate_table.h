#pragma once
// The per-rate table `taxcalc` of a bill whose lines carry their own tax rate,
// shared by the multi-tax bill's calculation and print and the multi-tax sale
// return: the lines grouped by rate, each line less its special discount (a
// percentage per line, rounded to whole rupees), backed out to its taxable
// value when rates include tax, and the tax of each rate; the tax that bears
// the surcharge is gathered beside it. And the VAT row of vatsetup that lends
// a rate its sale and tax accounts. Exact decimals, halves away from zero.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

// One row of `taxcalc`: the taxable value of a rate, the rate and its tax.
struct rate_row {
  base::decimal sale, tax, taxamt;
};

// What a line brings: its rate, its quantity (the rates come from the lines
// whose quantity is not 0; every line of such a rate counts) and its amount.
struct rate_line {
  base::decimal tax, qty, amt;
};

struct rate_rules {
  base::decimal disc1;    // the special discount per line, percent
  base::decimal lump;     // a lump discount taken off the first row's value (not its tax)
  bool incl_tax = false;  // the amounts include tax and surcharge
  base::decimal sur_per;  // the sale type's surcharge percent
  int dcm = 2;            // decimals of the taxes
  // A company whose TIN begins with "03": its 5 % goods bear no surcharge.
  bool tin03 = false;
  base::date date;  // the bill's; up to 19/04/2011 only the rates above `early_above` bore it
  base::decimal early_above = 4;
};

struct rate_table {
  std::vector<rate_row> rows;  // ascending rate, rates of value 0 left out
  base::decimal discount;      // the lines' discounts
  base::decimal sale, tax;     // sums of the rows
  base::decimal schg_base;     // the tax that bears the surcharge
};

rate_table per_rate(const std::vector<rate_line>& lines, const rate_rules& rules);

// The lines of a cursor in tmpbill's layout (id_tax, id_qty, id_amt).
std::vector<rate_line> rate_lines(table::area& lines);

// The first VAT row of vatsetup (vatgst1 "V" where the column exists) in
// category `group` (of `rate` when given): its sale account `ac_code` and tax
// account `vat_code`; nullopt when there is none.
struct rate_accounts {
  std::string sale_ac, vat_ac;
};
std::optional<rate_accounts> vat_rate_accounts(table::session& s,
                                               const std::optional<base::decimal>& rate,
                                               const std::string& group,
                                               table::filesystem& fs = table::disk());
// The row's name in a refusal: "the STX VAT row of 12.50% (Sale A/c Not Found For Tax 12.50%)".
std::string rate_row_name(const std::string& group, const base::decimal& rate);
inline constexpr const char* rate_not_found = "Sale A/c Not Found For Tax ";

}  // namespace vemo::vat
