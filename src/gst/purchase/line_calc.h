#pragma once
// The line calculation of a GST purchase: rates of a line by purchase type and bill
// date, the amounts of a line from its quantity, rates and discounts, the amount
// typed on a line, and the running totals over the lines. No tables, no widgets:
// values in, values out, exact decimals rounded half away from zero.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::gst::purchase {

using base::decimal;

// The purchase types, within the state (SGST + CGST) and between states (IGST).
bool within_state(const std::string& sltype);  // PSR PSU SSR SSU PCS
bool inter_state(const std::string& sltype);   // PCR PCU SCR SCU PCC PIM
bool known_type(const std::string& sltype);

// The columns of a `purtmp` line the calculation reads and writes.
struct line {
  decimal qty, basic, tdrt, cdrt, td, cd, discrs, rate, amt;
  decimal ptax, psgrt, pcgrt, pigrt, pagrt, gst_ro;
  decimal psgamt, pcgamt, pigamt, ptaxamt, pagamt, extcess, netamt;
};

// What the calculation needs of the line's item.
struct line_item {
  decimal cess_mts;  // cess per tonne; 0 when none
  decimal pack;      // item_pack
  decimal adl_tax;   // the item's cess rate, for the MRP-valued cess
  decimal mrp;       // item_mrp
};

// The item's rates as the item master holds them, current and earlier.
struct item_rates {
  decimal sgst, cgst, igst, adl_tax;
  decimal osgst, ocgst, oigst, oadl_tax;
};

// What the header decides.
struct line_terms {
  std::string sltype;        // PSR, PCR, ...
  bool reverse = false;      // "Reverse Chg." Y
  bool composition = false;  // the supplier's gst_rc is "C"
  bool barbill = false;      // printset.barbill Y
};

// The last bill date that takes the earlier rates.
base::date rates_cutoff();

// Sets the line's GST, SGST, CGST, IGST and cess rates for an item by the type and
// the supplier's bill date (empty or up to the cut-off: the earlier rates).
void set_rates(line& l, const item_rates& it, const line_terms& t, base::date bill_date);

// The line calculation: rates, discounts, amount, taxes, cess and net amount.
void calc(line& l, const line_item& it, const line_terms& t);

// An amount typed on the line: below -1 it includes GST and cess; the rate follows
// from it when the quantity is not 0 (an empty basic rate too). Then calc().
void amount_typed(line& l, const line_item& it, const line_terms& t);

// The running totals over the lines.
struct running_totals {
  decimal qty, amt, tax, cess, igst, sgst_cgst, line_net, net;
};
running_totals totals(const std::vector<line>& lines, bool reverse);

// The line dialogs' figures.
// "Disc.Calculation": the net rate from the rebate, trade discount and handling
// charge per unit less CD%, and the amount at that rate. A quantity of 0 keeps the
// rate as it is and gives an amount of 0.
struct hpc_figures {
  decimal qty, basic, reb, gtd, hc, cdrt;
};
struct hpc_result {
  std::optional<decimal> rate;
  decimal amt;
};
hpc_result hpc_net(const hpc_figures& f);
// "Packing Detail": the quantity of bags x packing when both are not 0.
std::optional<decimal> bag_qty(const decimal& bags, const decimal& pack);
// "Milk Rate calc": the rate of fat x rate per fat when both are above 0.
std::optional<decimal> milk_rate(const decimal& fat, const decimal& per_fat);

}  // namespace vemo::gst::purchase
