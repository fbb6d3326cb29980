#pragma once
// Registers the GST documents' forms and routines over the services' session.
#include "gst/print/forms/gprint1.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst {

// The platform's preview, PDF writer, printer and file opener for the print forms.
print_outputs platform_outputs(platform::services& sv);

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::gst
