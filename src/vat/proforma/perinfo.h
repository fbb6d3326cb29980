#pragma once
// The totals of a VAT proforma (`perinfo1`), without windows: the form's fields
// as one record (the bill's single-tax record: discounts, duties, tax,
// surcharge, charges, round-off and the despatch half, with the agent), the
// opening over the entry's header and lines, `percalc` and what leaving a
// field recomputes. The figures are the bill's invcalc with no abatement, no
// taxed share, no TCS and the duties always to 2 decimals; the header columns
// a proforma stores come from `perinfo_columns`.
#include <string>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"
#include "vat/bills/invinfo.h"

namespace vemo::vat {

struct perinfo_record : invinfo_record {
  std::string agtcode, agtnm;  // im_agcode and the agent's name
};

// What the opening leaves to the form besides the record.
struct perinfo_opening {
  perinfo_record record;
  invinfo_settings settings;
  bool excise_block = false;               // the six excise fields shown
  bool pack_tax = false;                   // "Taxable Packing" open, the plain packing closed
  std::string pck_prn, post_prn, foc_prn;  // the charge captions, trimmed
};

// The opening: drops the lines of `tmpbill` whose quantity is 0, sums the rest
// (backing the tax out for an inclusive sale type of `sltype`), takes the
// stored values of `stored` (saleret's row being changed; empty when adding),
// the sale type's rates where the stored ones are 0, the discounts from their
// percentages, and recomputes.
perinfo_opening open_perinfo(table::session& s, const std::string& sltype, const table::row& stored,
                             table::area& tmpbill);

// `percalc`: the taxable amount, duties, tax, surcharge, round-off and net.
void percalc(const invinfo_settings& set, perinfo_record& r);

// The fields whose leaving recomputes: a discount rate (1 to 3), any amount or
// the tax and surcharge rates, or a duty rate.
enum class per_field { disc1, disc2, disc3, amount, exrt, edurt, shrt };
void perinfo_left(const invinfo_settings& set, per_field f, perinfo_record& r);

// The header columns the totals form stores (upper-case names).
table::row perinfo_columns(const invinfo_settings& set, const perinfo_record& r);

}  // namespace vemo::vat
