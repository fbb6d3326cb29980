#pragma once
// The totals of a VAT-era sale return, without windows: `retinfo1` (one tax
// rate: the single-tax calculation with the return's roundings) and `retinfo2`
// (a rate per line: the sale and tax of each line rate in `taxcalc`). The
// opening drops the lines of tmpbill whose quantity is 0, totals the rest and
// takes the stored values of the return in the header record (empty on Add)
// or the defaults of the sale type; the recalculations are `invcalcr` and
// `invcalcr1`. The forms move values between their fields and the record.
#include "table/area.h"
#include "table/session.h"
#include "vat/bills/invinfo.h"
#include "vat/salereturns/sale_return.h"

namespace vemo::vat {

struct retinfo_opening {
  retinfo_record record;
  invinfo_settings settings;
  bool excise_shown = false, tcs_shown = false;
  std::string ex_caption;  // "Excise%" or "Sr.Tax%"
};

retinfo_opening open_retinfo1(table::session& s, const vat_return& r, table::area& tmpbill);
retinfo_opening open_retinfo2(table::session& s, const vat_return& r, table::area& tmpbill);

// The single-tax recalculation after a change of `retinfo1`.
void invcalcr(const invinfo_settings& set, retinfo_record& r);
// What leaving a discount rate of `retinfo1` does (which: 1 to 3): a rate of 0
// leaves a typed amount, another computes the amount, then invcalcr.
void retinfo1_discount_left(const invinfo_settings& set, int which, retinfo_record& r);

// The net of `retinfo2` after a change of packing, postage or freight.
void invcalcr1(const invinfo_settings& set, retinfo_record& r);
// Leaving "S.Chg%" of `retinfo2`: the surcharge of the % now in the field.
void retinfo2_schg_left(const invinfo_settings& set, retinfo_record& r);

}  // namespace vemo::vat
