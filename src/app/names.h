#pragma once
// Every form and routine of both programs, registered by name.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::app {

// Registers every subsystem's names, lowest subsystem first, as both programs do.
void register_all(platform::program& prog, platform::services& sv);

}  // namespace vemo::app
