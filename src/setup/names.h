#pragma once
// The names that the setups register.
#include "platform/name.h"

namespace vemo::setup::names {

using platform::name;

// "GST INVOICE UPDATE Module", the GST setup generator's screen.
inline constexpr name<> gstupdt{"gstupdt"};

}  // namespace vemo::setup::names
