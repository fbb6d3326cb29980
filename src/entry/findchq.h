#pragma once
// The cheque find of the cheque issue form: chqdet positioned on a cheque number.
#include "table/area.h"

namespace vemo::entry {

inline constexpr const char* cheque_not_found = "This Cheque No. Not Found";

// 0 leaves `chqdet` where it is and gives false. Otherwise the first row from the
// top whose pchqno is `no`: true on it, or false past the last row.
bool find_cheque(table::area& chqdet, long long no);

}  // namespace vemo::entry
