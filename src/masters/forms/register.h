#pragma once
// Registers the masters' forms over the services' session: `actadm`
// (common/names.h).
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::masters {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::masters
