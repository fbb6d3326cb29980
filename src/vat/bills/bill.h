#pragma once
// The VAT sale bill on screen: the GST sale's typed record (header row of
// `billmst`, mode, `savebtn`, consignee, the control values) with what the VAT
// form keeps besides (the sale type and transport values before an Add or
// Modify). The form `billing` owns one; the calculation forms and the posting
// take it by value and hand it back.
#include <string>

#include "base/decimal.h"
#include "gst/sales/bill.h"
#include "gst/sales/bills.h"
#include "ledger/document.h"
#include "vat/bills/invinfo.h"

namespace vemo::vat {

struct vat_bill {
  gst::sale_bill sale;
  std::string oldsltype;                      // sale type of the bill before Add or Modify
  std::string oldtpt, oldveh, olddrv, oldrem;  // proposed by the challan import
  int chkrate = 0;
  base::decimal ttqty;  // quantity of the lines shown
  invinfo_record calc;  // the single-tax calculation form's fields at saving
  bool stock_rows_stay = false;  // a delete leaves the stock rows (bulk deletion without stock)
  ledger::totals_later* totals_later = nullptr;  // a bulk run's one balance and stock update
};

// The tables of the VAT sale bill: billmst and billdata, the party's TIN, and
// the series part of a bill's identity only when `mul_sr` of printset is "Y".
inline gst::doc_tables vat_docs(bool mul_sr) {
  gst::doc_tables t;
  t.by_series = mul_sr;
  t.party_tin = "am_tin";
  return t;
}

}  // namespace vemo::vat
