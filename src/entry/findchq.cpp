/*
 * Scans chqdet row by row from the top; a missing pchqno column gives false without moving the
 * row.
 */
#include "entry/findchq.h"

namespace vemo::entry {

bool find_cheque(table::area& chqdet, long long no) {
  if (no == 0) return false;
  const int c = chqdet.column("pchqno");
  if (c < 0) return false;
  const base::decimal want(no);
  for (chqdet.go_top(); !chqdet.eof(); chqdet.skip())
    if (chqdet.get(c).number() == want) return true;
  return false;
}

}  // namespace vemo::entry
