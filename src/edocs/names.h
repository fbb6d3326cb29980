#pragma once
// The names that the e-invoices and e-way bills register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::edocs::names {

using platform::name;

}  // namespace vemo::edocs::names
