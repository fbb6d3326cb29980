#pragma once
// Registers the abstract, the account-wise registers and the balance lists of
// the tax menu.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat::registers {

void register_registers(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat::registers
