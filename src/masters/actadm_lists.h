#pragma once
// The lists the account master builds when it loads, as cursors that the
// field checks show as pop-up lists: `state1` (column `state`, 38 states and
// territories), `distt` (`distnm`, the 23 districts of Punjab), `country`
// (`cont_name`, 128 countries) and `lsc` (`lsc_cnt`, `lsc_name`: 121 land
// customs stations by country). Rebuilt at every call; the selected area stays.
#include "table/session.h"

namespace vemo::masters {

void build_lists(table::session& s);

}  // namespace vemo::masters
