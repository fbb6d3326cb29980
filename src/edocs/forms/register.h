#pragma once
// Registers the e-invoice and e-way bill forms and routines over the services' session.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::edocs {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::edocs
