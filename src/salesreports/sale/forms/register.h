#pragma once
// Registers the sales reports (salesreports/names.h): itmlist and the four month-wise
// sale reports, each modal.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::salesreports {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::salesreports
