#pragma once
// The names that voucher entry registers besides `voucher` (startup/names.h).
#include "platform/name.h"

namespace vemo::entry::names {

using platform::name;

// "STANDARD NARRATION", the editor of stdnar.
inline constexpr name<> narr{"narr"};

}  // namespace vemo::entry::names
