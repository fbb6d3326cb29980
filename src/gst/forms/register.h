#pragma once
// Registers the GST documents' forms and routines over the services' session.
#include "gst/print/forms/gprint1.h"
#include "gst/sales/gstpost1.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst {

// The platform's preview, PDF writer, printer and file opener for the print forms.
print_outputs platform_outputs(platform::services& sv);

// The closing steps of a sale posting run from `caller`: the summary mail, silent
// (kind 4), and the SMS form when it is registered.
post_hooks sale_post_hooks(platform::program& p, platform::services& sv, QWidget* caller);

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::gst
