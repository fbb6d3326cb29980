#pragma once
// The rows behind the print form `printin` and the list `inlist` of stock
// in/out entries, without widgets.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::stock::entry {

inline constexpr const char* number_not_found = "Number Not Found";

// printin: empties `tmpstk` and fills it with the lines of entry `num` in their
// stored order (short name and item name from items); false when there is no
// such entry.
bool fill_print(table::session& s, table::area& tmpstk, long num,
                table::filesystem& fs = table::disk());
// The amounts split for output: stk_iamt on lines with an inward quantity,
// stk_oamt on the others.
void split_amounts(table::area& tmpstk);

struct list_choice {
  base::date from, to;
  std::string party;  // blank: all parties
  std::string item;   // blank: all items
};
struct list_totals {
  base::decimal in, out, amount;
};
// inlist "Screen": empties `tmplist` and fills it entry by entry in serial order,
// each listed entry's header row followed by its lines (only the chosen item's
// when one is chosen). An entry whose stored net amount is 0 gets its lines'
// total stored, all such entries in one posting; the list shows the 0 it read.
list_totals fill_list(table::session& s, table::area& tmplist, const list_choice& c,
                      table::filesystem& fs = table::disk());

}  // namespace vemo::stock::entry
