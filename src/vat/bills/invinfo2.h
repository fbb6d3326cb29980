#pragma once
// The multi-tax calculation of a VAT sale bill (`invinfo2`), without windows:
// the lines of tmpbill grouped by their rate into `taxcalc` with the special
// discount (a percentage per line, or a lump amount off the first rate), the
// surcharge on the tax of the rates that bear it, the charges and the net
// (`invcalc1`), and the short despatch half. The form moves values between its
// fields and this record; the posting `invpost2` stores it.
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"
#include "vat/bills/invinfo.h"
#include "vat/bills/rate_table.h"

namespace vemo::vat {

struct vat_bill;

// The fields of `invinfo2` by the names of `invinfo_record` (disc1 "Spl.Disc",
// disc1amt its amount), with the rate rows and what the net keeps besides.
struct invinfo2_record : invinfo_record {
  std::vector<rate_row> taxcalc;
  base::decimal schg_base;  // the tax that bears the surcharge
  // With nothing taxable, the gross less the special discount, which every
  // net then keeps (0 otherwise).
  base::decimal untaxed;
};

struct invinfo2_opening {
  invinfo2_record record;
  invinfo_settings settings;
  base::decimal ttqty;    // the quantity of the lines kept
  bool pack_open = true;  // the packing field (closed at 0 when packing is taxed)
};

// The opening computation: drops the lines whose id_qty + id_free is 0, takes
// the special discount of the header record (IM_DISC1, IM_DIS1AMT), the stored
// charges and despatch values of a changed bill (billmst on it), the surcharge
// rate of the sale type and, for a new bill, the party's usual transporter.
// `org_tin` is the company's TIN: "03..." keeps its 5 % goods out of the surcharge.
invinfo2_opening open_invinfo2(table::session& s, const std::string& org_tin, const vat_bill& bill,
                               table::area& tmpbill);

// The net and round-off after a change of a charge: the taxable amount, packing,
// tax, surcharge, postage and freight (and `untaxed`), rounded to rupees with
// the sale type's round_inv, else to the paisa.
void invcalc1(const invinfo_settings& set, invinfo2_record& r);

// Leaving "S.Chg%": 0 clears the surcharge, another rate leaves the amount; then invcalc1.
void invinfo2_schg_left(const invinfo_settings& set, invinfo2_record& r);

// Leaving the special discount's rate (`rate` true) or amount: a rate of 0 only
// clears IM_DISC1; otherwise the amount (from a rate: of the gross, to whole
// rupees) and the rate go into the header record, the opening runs again
// (which also returns the charges, surcharge rate and despatch values to their
// opening values) and then invcalc1. True when the opening ran.
bool invinfo2_discount_left(table::session& s, const std::string& org_tin, vat_bill& bill,
                            table::area& tmpbill, bool rate, invinfo2_opening& o);

}  // namespace vemo::vat
