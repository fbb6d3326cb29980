#pragma once
// The names that the e-invoices and e-way bills register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::edocs::names {

using platform::name;

// The QR picture of the current billmst (myirn) or srmst (myirn1) row's IRN.
inline constexpr name<> myirn{"myirn"};
inline constexpr name<> myirn1{"myirn1"};

}  // namespace vemo::edocs::names
