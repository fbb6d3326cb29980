#pragma once
// What Get Data does over the lines an annexure's builder left: each line's
// category ("Nature"), TINs, districts and states made uniform, the tax checked
// against the rate, and the totals the VAT-15 stage, the pages and the prints
// read. Plain values; no tables.
#include <string>
#include <string_view>
#include <vector>

#include "vat/quarterly/record.h"

namespace vemo::vat::quarterly {

// The state a TIN's first two characters name; empty for none. `all` takes the
// codes 36 and 37 too (VAT-19 and goods in transit).
std::string tin_state(std::string_view tin, bool all);
// The 37 names kept for the builders: the states and "Outside India".
const std::vector<std::string>& state_names();
// The 22 districts.
const std::vector<std::string>& district_names();

// The tax a line's rate gives: taxable x rate / 100 in whole rupees, and 10 % of
// that when the line carries surcharge.
decimal required_tax(const party_line& l);
// True when the line's VAT + surcharge is off its required tax by more than 5.
bool tax_off(const party_line& l);

// The steps after each builder. `distt` is the company's district, `retailcomm`
// stamp's switch ("N" blanks trade and commodity of retail lines).
void settle_vat23(return_record& r, std::string_view distt, std::string_view retailcomm);
void settle_vat24(return_record& r, std::string_view distt);
void settle_vat18(return_record& r);
void settle_vat19(return_record& r);
void settle_transit(return_record& r);

// A summary line of VAT-18 or VAT-19: the 20-character title and the amount
// 13 wide with 2 decimals, or empty when the amount is 0.
std::string summary_line(std::string_view title, const decimal& amount);

// The day after `to` to the last day of its month.
struct month_span {
  date from, to;
};
month_span transit_month(date to);

// The filter of an annexure page: the list of a code ("S23", "S24", "S18", "S19"
// are 0 to 3; -1 for any other), the values offered for a field (ascending; for
// the party of VAT-23 and VAT-24 the name shown and the code matched, each pair
// once), setting a filter (the lines that pass numbered 1, 2, ... in the list's
// order, the others keeping theirs), removing it, and whether a line passes.
// Trade and commodity are offered on VAT-23 and VAT-24 only.
int filter_list(std::string_view code);
struct filter_value {
  std::string shown, key;
};
std::vector<filter_value> filter_values(const return_record& r, int list, filter_field f);
void set_filter(return_record& r, int list, filter_field f, const std::string& key);
void clear_filter(return_record& r, int list);
bool passes(const return_record& r, int list, size_t line);
// The lines of a list that pass its filter, in order.
std::vector<size_t> shown_lines(const return_record& r, int list);

}  // namespace vemo::vat::quarterly
