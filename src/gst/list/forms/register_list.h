#pragma once
// The sale list, its dialogs and the bill changes under their names.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst {

void register_list_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::gst
