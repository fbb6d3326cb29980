#pragma once
// The bill totals of a VAT-era sale bill, recomputed over the fields of its
// totals form `invinfo1`: the discounts, abatement, excise duty or service tax
// with their cesses, the taxable amount, VAT with its partial-value share and
// surcharge, TCS, the round-off and the net amount. Qt-free: the form passes
// its fields as one record and takes back what the routine writes.
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::gst {

// The fields of the VAT-era totals form that the routine reads and writes,
// named as the form's fields (amounts in rupees, rates in per cent).
struct invinfo_fields {
  base::decimal grsamt;                                  // gross amount
  base::decimal disc1amt, disc2amt, disc3amt, disc4amt;  // the four bill discounts
  base::decimal abate;                                   // abatement rate
  base::decimal exrt, examt;                             // excise duty (or service tax)
  base::decimal edurt, eduamt;                           // education cess
  base::decimal shrt, shamt;                             // secondary and higher education cess
  base::decimal sbper, sbamt;                            // Swachh Bharat cess
  base::decimal krcess, kramt;                           // Krishi Kalyan cess
  base::decimal packtax;                                 // taxable packing
  base::decimal packamt;                                 // packing outside the taxable amount
  base::decimal postamt, focamt;                         // postage, freight/cartage (+ or -)
  base::decimal txbamt;                                  // taxable amount (written)
  base::decimal vaton;                                   // share of the taxable amount taxed
  base::decimal tax, taxamt;                             // VAT
  base::decimal schg, schgamt;                           // surcharge on VAT
  base::decimal tcsrt, tcsamt;                           // TCS
  base::decimal roff, netamt;                            // written
  base::decimal ttamt;                                   // the lines' gross, set at opening
  int dcm = 2;                                           // decimals of the tax amounts
};

// What the routine reads of printset and of the bill's sale type.
struct invcalc_settings {
  bool excise = false, sertax = false, tcs = false;             // printset
  bool pack_tax = false, round_tax = false, round_inv = false;  // sale type
  // The sale return's roundings: excise to `excise_dec` decimals, each cess to
  // 2 and then raised to the next whole rupee, TCS to 2.
  bool cess_up = false;
  int excise_dec = 2;
};

// printset's switches and those of the current row of `invsetup`.
invcalc_settings invcalc_settings_of(table::session& s);

// Recomputes the written fields of `f`.
void invcalc(const invcalc_settings& set, invinfo_fields& f);

}  // namespace vemo::gst
