#pragma once
// Registers the setups' forms over the services' session: `prnstyle`, `setup`, `gstupdt`,
// `gstinvset`, `gstsetup`, `gsal_gp`, `gpur_gp`.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::setup {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::setup
