#pragma once
// Registers the stock routines over the services' session: `stkupdt` and
// `stkshow` (stock/names.h).
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::stock {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::stock
