#pragma once
// Registers the forms of the VAT billing side over the services' session.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat
