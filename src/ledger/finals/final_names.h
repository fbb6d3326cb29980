#pragma once
// The names the final accounts register, and the forms they open.
#include "platform/name.h"

namespace vemo::ledger::finals::names {

using platform::name;

// --- registered here: the balance-sheet and trading-account options, book closing.
inline constexpr name<> bsheet{"bsheet"}, trading{"trading"}, bclosed{"bclosed"};

// --- registered elsewhere: the two-sided viewer over `bshdet`, the note list
// over `alert`, the viewer of cursor cb.
inline constexpr name<> bshview{"bshview"}, err{"err"};
inline constexpr name<int> showdet{"showdet"};

}  // namespace vemo::ledger::finals::names
