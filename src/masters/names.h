#pragma once
// The names that the masters open and other subsystems register (or will).
#include "platform/name.h"

namespace vemo::masters::names {

using platform::name;

inline constexpr name<> actprn{"actprn"};

}  // namespace vemo::masters::names
