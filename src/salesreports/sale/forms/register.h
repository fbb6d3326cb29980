#pragma once
// Registers the sales reports (salesreports/names.h): itmlist, the month-wise,
// bill-wise, town-wise, beat-wise, day-wise and party-wise reports, the sale text
// reports and the discount lists.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::salesreports {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::salesreports
