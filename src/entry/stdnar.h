#pragma once
// The standard narrations of `stdnar` (sn_code, sn_name): what the editor `narr`
// leaves behind it. The expansion in voucher entry is std_narration (vouproc.h).
#include "table/area.h"

namespace vemo::entry {

// Deletes every row of `stdnar` whose code is empty; the area's order stays and
// it is left at its first row. Returns how many were deleted.
int drop_empty_codes(table::area& stdnar);

}  // namespace vemo::entry
