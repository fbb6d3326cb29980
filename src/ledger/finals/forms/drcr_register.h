#pragma once
// Registers the balance lists (ledger/finals/zoom_names.h) over the services'
// session: the forms `zoom` and `drcr` and the routine `bsdrcr`.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger::finals {

void register_lists(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger::finals
