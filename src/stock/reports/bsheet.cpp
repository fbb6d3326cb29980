/*
 * Writes a stock total, rounded to two decimals, into one row of bsheet, then selects again the
 * area that was current on entry.
 */
#include "stock/reports/bsheet.h"

#include "base/decimal.h"
#include "data/open.h"
#include "table/record_hold.h"

namespace vemo::stock::reports {

bool send_to_bsheet(table::session& s, const base::decimal& total) {
  table::area* was = s.current_or_none();
  const std::string back = was ? was->alias() : std::string();
  table::area* b = s.find("bsheet");
  if (!b) b = data::open_if_exists(s, "bsheet");
  bool done = false;
  // A bsheet without the column bstk counts as not found and gives false.
  if (b && b->column("bstk") >= 0) {
    if (b->eof() || b->deleted()) b->go_top();
    if (!b->eof()) {
      const uint32_t r = b->recno();
      const table::record_hold held(*b, r);
      b->go(r);
      b->replace("bstk", table::value(base::round(total, 2)));
      done = true;
    }
  }
  // An empty alias means that no area was current on entry, so none is selected.
  if (!back.empty()) s.select(back);
  return done;
}

}  // namespace vemo::stock::reports
