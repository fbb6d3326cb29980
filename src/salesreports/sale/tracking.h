#pragma once
// The sale tracking workbooks `tracking`, by the item column setting exl_col:
//   the bill workbook: the period's bills that are not cancelled (imvrnum
//   order; kind and number make a bill, the series takes no part), their
//   lines of tracked items summed per bill and column letter, the bills with
//   a quantity in date order, into a copy of tracking.xlsx, sheet "tracking",
//   from row 8 (rows past the 55 prepared ones in row 8's styles);
//   the party workbook (qestrun "Y"): every line of the period of a bill that
//   is not cancelled, summed per party and column number, quantity and value
//   (V1, then the bill's im_tax and its surcharge, rupees), the parties with a
//   quantity in name order, into a copy of monreport.xlsx, sheet "format-2",
//   from row 5 (past the 10 prepared rows in row 5's styles).
// A setting that names no cell (not one or two letters for the bill
// workbook, not a whole number of at least 1 for the party workbook) leaves
// its item out of that workbook; the items are named afterwards.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct tracking_cell {
  std::string col;  // exl_col as set
  base::decimal qty, amt;
};

struct tracking_bill {
  std::string vr, pname, ptown;
  long num = 0;
  base::date date;
  std::vector<tracking_cell> cells;  // in the order made
};

struct tracking_party {
  std::string code, name, town;
  std::vector<tracking_cell> cells;
};

struct tracking_book {
  std::vector<tracking_bill> bills;     // with a quantity, in date order
  std::vector<tracking_party> parties;  // with a quantity, in name order (party workbook)
  std::vector<std::string> unplaced;    // "ITEM (setting)" of the settings left out
};

// From the open billmst, billdata, items and actmst; the party rows only with
// `parties`.
tracking_book tracking_report(table::session& s, base::date from, base::date to, bool parties);

// The templates tracking.xlsx and monreport.xlsx of the layouts folder.
std::string tracking_template();
std::string monreport_template();

// The workbooks, each a copy of its template saved as `out`. Throw base::failure
// naming a missing template or a copy that cannot be written.
void tracking_bill_workbook(const tracking_book& b, const runtime::context& ctx, base::date from,
                            const std::string& template_file, const std::string& out);
void tracking_party_workbook(const tracking_book& b, const std::string& template_file,
                             const std::string& out);

// The message naming the settings left out; empty when none.
std::string unplaced_message(const tracking_book& b);

}  // namespace vemo::salesreports::sale
