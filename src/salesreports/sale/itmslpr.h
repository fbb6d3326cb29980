#pragma once
// The item-wise party-wise sale and purchase list `itmslpr`: per item (items
// in name order, one group or all), per party and document, the quantity, the
// last line's rate and the stored amounts of the period's bills (cancelled
// bills and lines left out, foreign-currency bills converted) or purchases (orders too), with
// the item's average rate written on the row of its last line of each pass.
// Each pass reads the headers once in imvrnum order and the lines once, filed
// by item; rows of two passes stay apart. The cursor tmpexp (tag iddtnum:
// item name, date, party name) receives them in the order they were made.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct itmslpr_request {
  base::date dt, dt1;
  bool purchase = false;  // "Purchase", else "Sale"
  std::string grpcd;      // "Selective": that group's items alone
};

struct itmslpr_row {
  std::string icode, iname, pcode, pname, ptown, num;
  base::date date;
  base::decimal qty, rate, amount, avgrate;
};

// One pass over the open items, actmst, printset and billmst/billdata (or
// purmst/purdata), its rows appended to `rows`.
void itmslpr_pass(table::session& s, const itmslpr_request& r, std::vector<itmslpr_row>& rows);

// The cursor tmpexp made anew and filled with `rows`, in iddtnum order, on its
// first row.
table::area& write_itmslpr(table::session& s, const std::vector<itmslpr_row>& rows);

// "SALE REPORT FROM dd/mm/yyyy TO dd/mm/yyyy" (or "PURCHASE ...").
std::string itmslpr_heading(const itmslpr_request& r);

}  // namespace vemo::salesreports::sale
