#pragma once
// Registers the trade modules' forms over the services' session: the rice
// mill's masters, passes, milling entries, lists and pass prints, the asset
// register with its two lists, and the item composition setup.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::trades {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::trades
