#pragma once
// Moving a master form through its table one row at a time.
#include "table/area.h"

namespace vemo::masters {

// One row forward (`by` > 0) or back, staying on the last or the first row at
// the ends.
inline void step(table::area& a, int by) {
  if (!a.eof()) a.skip(by);
  if (by > 0 && a.eof()) a.go_bottom();
  if (by < 0 && a.bof()) a.go_top();
}

}  // namespace vemo::masters
