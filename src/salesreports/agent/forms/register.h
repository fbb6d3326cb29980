#pragma once
// Registers the agent reports and the bag return entry (salesreports/names.h).
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::salesreports::agent {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::salesreports::agent
