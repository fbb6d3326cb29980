#pragma once
// The party-wise bill-wise group lists: what one item group gave to each sale
// bill of a period, party by party (accounts in the order the master stands),
// bill by bill (kind, number and date), into the cursor `ptyit`. The group
// sale list `pitlist1` sums free quantity, quantity, MRP value and the amount
// net of line discounts; the group discount list `pitlist2` the lines with a
// trade discount: quantities, amount, trade discount and its rate, cash
// discount and the bill's net amount. Bills are read once along imcdedt and
// their lines in one pass.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

enum class group_list { sale, discount };

struct pitlist1_request {
  base::date dt, dt1;
  group_list kind = group_list::sale;
  bool party_marks = false;  // choice1 2: accounts with select "Y"
  bool item_marks = false;   // choice2 2: items with it_sel "Y"
  std::string grpcd, grpnm;
};

// Fills ptyit anew from the open actmst, items, billmst and billdata; a
// selective run then clears the marks it used. On its first row.
table::area& pitlist1_pass(table::session& s, const pitlist1_request& r);

}  // namespace vemo::salesreports::analysis
