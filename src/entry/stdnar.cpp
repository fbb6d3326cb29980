/*
 * Record numbers of the rows with an empty code are gathered in a first pass and deleted in a
 * second, so no deletion disturbs the walk.
 */
#include "entry/stdnar.h"

#include <vector>

#include "base/text.h"

namespace vemo::entry {

int drop_empty_codes(table::area& stdnar) {
  std::vector<uint32_t> empty;
  for (stdnar.go_top(); !stdnar.eof(); stdnar.skip())
    if (base::alltrim(stdnar.get("sn_code").text()).empty()) empty.push_back(stdnar.recno());
  for (uint32_t r : empty) {
    stdnar.go(r);
    stdnar.delete_row();
  }
  stdnar.go_top();
  return static_cast<int>(empty.size());
}

}  // namespace vemo::entry
