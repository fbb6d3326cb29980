#pragma once
// Registers `form403`, the Form 403 dialog of the VAT sales bill on screen.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat::billtools {

void register_form403(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat::billtools
