#pragma once
// Registers the final accounts' forms under their names.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger::finals {

void register_final_accounts(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger::finals
