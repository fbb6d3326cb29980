#pragma once
// Registers the setups' forms over the services' session: `gstupdt`.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::setup {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::setup
