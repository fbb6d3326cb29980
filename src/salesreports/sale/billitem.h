#pragma once
// The bill-wise listings of the sale lines of a period, one row per line, into
// the cursor `billitem` (tag bdtsrnum: bill date as yyyymmdd, bsr, bno in five
// characters), numbered into srn in that order (the lines of one bill in the
// order read):
//   billitem  amounts, taxes, discounts and the bill's net amount on its first
//             row (the row of a bill-wise line: kind, series and number);
//   salewgt   each line's quantity, weight per unit and net weight.
// Both read billdata once in kind, number and date order, leaving out lines
// outside the period and lines marked id_cancel "Y", and narrow them by item
// group, party and item. A line whose item or party is missing has blank names
// and is dropped by a Selective item or party choice.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "salesreports/frame/values.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

enum class billwise { billitem, salewgt };

// The family's calling contract: the period, the one group (salewgt: blank for
// all groups), the mode letter, the party and item choices (1 all, 2 marked)
// and the group choice of billitem (2: groups marked grp_yn "Y").
struct billwise_request {
  base::date dt, dt1;
  std::string grpcd, grpnm;
  char mode = 'P';
  int choice1 = 1, choice2 = 1, choice3 = 1;
  base::decimal td1, cd1;     // claim2's "TD%" and "CD%": 0 for any rate
  std::string cash = "0001";  // org_cc, the cash account (ratediff)
};

// The masters of a family's line, each read once by code (trimmed).
struct bill_item {
  std::string name, short_name, grpcd, sel, rem, unit;
  base::decimal mrp, wgt;
};
struct bill_party {
  std::string name, add1, add2, town, gstin, select;
};
std::unordered_map<std::string, bill_item> read_items(table::session& s);
std::unordered_map<std::string, bill_party> read_parties(table::session& s);
// grp_yn of each group code, the first row of a code kept.
std::unordered_map<std::string, std::string> read_group_marks(table::session& s);

// A sale line of the family's walk with what was found for it.
struct bill_line {
  const frame::sale_line& l;
  const frame::doc_header* header;  // by kind, series and number; null when missing
  const bill_item* item;            // null when missing
  const bill_party* party;          // null when missing
  bool first;                       // the first line taken of its bill
};

// A row of a bill-wise listing with its sort key (bill date as yyyymmdd, bsr,
// number): the bill-wise row's values (V8; rem whole), and the columns a
// member adds.
struct bill_row {
  std::string key, bsr, iname, pty, gstin, rem;
  long bno = 0;
  base::date bdt;
  base::decimal mrp, rate, qty, frqty, amt, wtaxamt, tdrt, td, cdrt, cd, discrs, netamt;
  base::decimal wgt, netwgt, sp1rt, sp1amt, sp2rt, sp2amt;
};

// The bill-wise row of a line (V8): number, kind and series, date, the bill's
// net amount on its first row, MRP, item and party texts, quantities, amounts
// and discounts.
bill_row v8_row(const bill_line& b);

// The family's walk of the sale lines: billdata once along idvrnumdt; lines
// outside the period or marked id_cancel "Y" left out, then those `first`
// refuses (a member's own tests; none when empty); `progress` told the date of
// each line left; then the group (marks with choice3 2, one group when grpcd is
// not blank), item and party choices. `fn` gets each line taken.
void bill_lines(table::session& s, const billwise_request& r,
                const std::function<bool(const frame::sale_line&)>& first,
                const std::function<void(const bill_line&)>& fn,
                const std::function<void(base::date)>& progress);

// `rows` ordered by key (equal keys as made) into `out`, emptied first; srn
// numbered 1, 2, ...; `put` gives the other columns of a row, by name; on
// the cursor's first row in its order `tag`.
void write_bill_rows(table::area& out, const std::vector<bill_row>& rows, const char* tag,
                     const std::function<void(const bill_row&, table::changes&)>& put);

// The form's cursor `billitem` of the report, made anew and empty.
table::area& create_billitem(table::session& s, billwise k);
// The report program: the cursor (made when missing) emptied, filled from the
// open tables (items, grp_mst, actmst, billdata, billmst) and numbered; on its
// first row. `progress` is told each line's date taken.
table::area& billwise_report(table::session& s, billwise k, const billwise_request& r,
                             const std::function<void(base::date)>& progress = {});

// The layout of the report, which is also its file name in \xlsfile\.
const char* billwise_name(billwise k);

}  // namespace vemo::salesreports::sale
