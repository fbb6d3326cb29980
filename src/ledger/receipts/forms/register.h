#pragma once
// Registers the receipt and payment form under `receipt` (startup/names.h).
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger::receipts {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger::receipts
