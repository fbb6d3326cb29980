#pragma once
// The calculations of the totals form over the record it hands the posting:
// the lines' totals, the GST of the packing and freight charges, TCS, the net
// amount with its round-off and the export totals. Qt-free; the form runs each
// step when the field that triggers it is left.
#include <string>

#include "base/decimal.h"
#include "gst/sales/sale_totals.h"
#include "table/area.h"

namespace vemo::gst {

// What the calculations read of printset and of the bill's sale type.
struct totals_rules {
  bool ticket = false;        // printset ticket: add the service charge's SGST and CGST
  bool tcs = false;           // printset tcs
  bool tcs_on_whole = false;  // printset tcstxb "W": TCS on taxable + the taxes, else taxable only
  bool dis_clm = false;       // printset dis_clm: scheme claim
  bool pavrun = false;        // printset pavrun: the scheme leaves out the trade discount
  bool round_tax = false;     // sale type round_tax
  bool round_inv = false;     // sale type round_inv
  bool rev_chg = false;       // sale type rev_chg: no SGST, CGST or IGST on the bill
  base::decimal comm_sgst, comm_cgst;  // the ticket service charge's SGST and CGST
  bool outside = false;                // sale type sc "O": a sale outside India (export)
  bool outside_igst = false;           // and its igst_yn "Y": exported with IGST
  bool whole_charge_gst = false;       // a charge's GST on the whole charge, to whole rupees
  int dcm() const { return round_tax ? 0 : 2; }
};

// Deletes the lines whose id_qty + id_free is 0.
void drop_empty_lines(table::area& tmpbill);

// The sums over the lines: gross, discount, taxable, the taxes, the cesses, NCCD,
// the foreign-currency gross and the scheme amount; the ticket's taxes, and
// reverse charge clearing SGST, CGST and IGST. Sets `dcm`.
void total_lines(table::area& tmpbill, const totals_rules& r, sale_totals& t);

// TCS at its rate, on the base printset tcstxb names (at opening and on leaving
// the TCS rate). 0 when TCS is off.
void tcs_by_rate(const totals_rules& r, sale_totals& t);
// TCS on leaving the NCCD rate: the charges' GST enters the base.
void tcs_with_charges(const totals_rules& r, sale_totals& t);

// The GST rates a charge may carry.
bool charge_rate_allowed(const base::decimal& rate);
inline constexpr const char* charge_rate_message = "Enter GST@ 0,3,5,12,18,28";
// A bill of net 0 is not posted; its save says so and the bill stays on the screen.
inline constexpr const char* zero_bill_message =
    "Net Amount is 0.00: the Bill is Not Saved. Enter the Quantity and Rate of a Line "
    "(Back to Invoice), or Exit Without Save";
// A charge's GST: halves within the state, one rounding between states. On a
// sale outside India the charges follow the lines: IGST when exported with
// IGST, none without. With whole_charge_gst: amount x rate / 100 to whole rupees.
base::decimal charge_gst(const totals_rules& r, const sale_totals& t, const base::decimal& amount,
                         const base::decimal& rate);

// The net amount and the round-off from the fields as they stand.
void net_amount(const totals_rules& r, sale_totals& t);
// The export net: gross + freight + insurance, to 2 decimals.
void export_net(sale_totals& t);

}  // namespace vemo::gst
