#pragma once
// The VAT-era sale return on screen (kind S, the VAT sale return, or L, the
// retail one): the header record of `srmst` in the sale's typed record (kind,
// mode `addmod`, header values by upper-case column name), and the totals
// form's fields at saving. `multi` says which totals form and posting serve it:
// `retinfo2`/`retpost2` (a rate per line) or `retinfo1`/`retpost1`.
#include <vector>

#include "base/decimal.h"
#include "gst/sales/bill.h"
#include "gst/sales/bills.h"
#include "vat/bills/invinfo.h"
#include "vat/bills/rate_table.h"

namespace vemo::vat {

// One row of `taxcalc`: the sale of a line rate and its tax.
using return_rate = rate_row;

// The fields of `retinfo1` and `retinfo2`, named as the forms'; `retinfo2`
// keeps besides its rate rows and the tax that bears the surcharge.
struct retinfo_record : invinfo_record {
  std::vector<return_rate> taxcalc;
  base::decimal schg_base;
  std::string agtcode, agtnm;  // im_agcode and the agent's name
};

// The return store: srmst and srdata, numbered by kind without series.
inline gst::doc_tables return_docs() {
  gst::doc_tables t{"srmst", "srdata"};
  t.dates_in_order = false;
  t.by_series = false;
  t.party_tin = "am_tin";
  return t;
}

struct vat_return {
  gst::sale_bill sale;  // header: srmst columns; kind "S" or "L"
  retinfo_record calc;
  bool multi = false;
};

}  // namespace vemo::vat
