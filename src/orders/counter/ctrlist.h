#pragma once
// The memo list `ctrlist` and the find `ctrfind` of a counter, without windows.
// The list walks the kind's part of imvrnum and keeps the memos dated within the
// period (no test of the dates against the year or each other: From after To
// gives an empty list); serials count up in ascending number order.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::orders::counter {

// A row of the cursor `ctrlist`.
struct list_row {
  long sn = 0;
  std::string sr;  // the kind letter
  long cnum = 0;
  base::date cdate;
  base::decimal cgrsamt, cdiscamt, ctxbamt, ctaxamt, cschg, cnetamt;
};

struct memo_list {
  std::vector<list_row> rows;  // ascending number order
  list_row total;              // the six sums (sn, cnum 0)
};

memo_list build_list(table::area& billmst, const std::string& kind, base::date from, base::date to);

// The list's date boxes: an empty box becomes today, or the year's last day when
// today is later.
base::date list_date(base::date box, base::date today, base::date year_end);

// Find by number: 0 or less does nothing (billmst unmoved); a memo of the kind
// found leaves billmst on it; otherwise billmst goes to the last memo of the kind
// (unmoved when there is none) and "Invoice Not Found" is due.
struct find_result {
  bool found = false;
  bool not_found = false;
  long num = 0;  // the memo billmst stands on afterwards (0: none)
};
find_result find_memo(table::area& billmst, const std::string& kind, long num);

}  // namespace vemo::orders::counter
