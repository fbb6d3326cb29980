#pragma once
// The TCS and TDS reports of bills, each filling the cursor `tcsrep` (rebuilt
// on every run) and ordered by party name (tag pname; equal names keep the
// order made: bills before notes, each table in its imvrnum order):
//   tcsrep  TCS on sales (billmst, then the credit "C" and debit "D" notes of
//           srmst, a credit note counting negative) or on purchases (purmst);
//   tdsrep  TDS deducted on purchase bills (purmst, im_tdsamt not 0).
// A document counts when dated dt1..dt2 (both included) and its tax is not 0;
// cancelled bills and notes (im_cancel "Y") are left out, purchase bills are
// taken whatever their mark. A summary has one row per party code, a detail one
// row per document. Each header table is read once along imvrnum; party fields
// come from actmst by act_code.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat::taxes {

enum class tax_kind { tcs, tds };

struct tcs_request {
  base::date dt1, dt2;
  int sp = 1;     // 1 sale, 2 purchase (tdsrep: always purchase)
  int det = 1;    // 1 summary, 2 bill-wise detail
  int ontxb = 1;  // tcsrep: 1 basis on taxable value, 2 with GST
};

table::area& tcsrep(table::session& s, const tcs_request& r);
table::area& tdsrep(table::session& s, const tcs_request& r);

// The report heading hdr1: "SUMMARY OF TCS ON SALE FROM dd/mm/yyyy To dd/mm/yyyy", ...
std::string tax_heading(tax_kind k, const tcs_request& r);
// The layout, which is also the stem of its files in \xlsfile\: tcsrep1,
// tcsrep2, tdsrep1, tdsrep2.
std::string tax_layout(tax_kind k, const tcs_request& r);

}  // namespace vemo::vat::taxes
