#pragma once
// Registers the forms of the pick lists and common routines over the services'
// session (common/names.h): `actlst` (argument: the start text, empty for none)
// and `err`.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::common {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::common
