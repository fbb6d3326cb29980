#pragma once
// Registers the GST documents' forms and routines over the services' session.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::gst
