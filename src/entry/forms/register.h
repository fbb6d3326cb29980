#pragma once
// Registers the voucher entry forms over the services' session.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::entry {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::entry
