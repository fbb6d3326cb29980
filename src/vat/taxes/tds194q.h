#pragma once
// The TDS liability under section 194Q for one month M of the open year, into
// the cursor `tdsded` (one row per party, by name, numbered into srn):
// purchases (purmst along imvrnum, taxable value im_txb_amt) of the months
// before M in the year (April first) and of M; with `less_notes`, the notes
// and returns of prmst (record order) subtracted in the same way. A row of
// January to March is skipped when M is April to December; a row of a later
// month still gives its party a row. Purchase orders (kind "O"), cancelled
// notes and rows without a date count for nothing. Liable: the month's purchases when the earlier ones
// reach 5000000, else what earlier and current together pass it by; the tax is
// 0.1 % of that in whole rupees; rows not liable are dropped.
#include <string>

#include "table/area.h"
#include "table/session.h"

namespace vemo::vat::taxes {

struct q194_request {
  int month = 4;  // calendar month 1..12
  bool less_notes = false;
  std::string fy;  // org_fy, "2024-2025"
};

// The month labels of the layout: p2 the month before M (blank for April), p3 M.
struct q194_labels {
  std::string p2, p3;
};
q194_labels q194_months(const q194_request& r);

table::area& tds194q(table::session& s, const q194_request& r);

// The position of a calendar month in the financial year: April 0 .. March 11.
inline int fy_place(int month) { return (month + 8) % 12; }

}  // namespace vemo::vat::taxes
