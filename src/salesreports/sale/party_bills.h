#pragma once
// A party's bill headers along imcdedt (party code, then date): the first
// of the code found by a near seek, whatever the session's exact setting,
// and read while the code holds.
#include <string>

#include "table/area.h"

namespace vemo::salesreports::sale {

// fn(area&) on each visible header of `code` of `bm`, which stands in imcdedt order.
template <class F>
void each_bill_of(table::area& bm, const std::string& code, F&& fn) {
  if (code.empty()) return;
  bm.seek(table::value(code), true);
  if (bm.eof()) return;
  bm.scan([&](table::area& a) { fn(a); }, {},
          [&](const table::area& a) { return a.text("im_ccode", table::trimmed::right) == code; }, true);
}

}  // namespace vemo::salesreports::sale
