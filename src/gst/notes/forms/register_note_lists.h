#pragma once
// Registers the removal and the lists of the notes: `delcr`, `cancr`, `cannote`,
// `finddeb`, `crlist` and `deblist`, over the services' session; the lists print
// through `out`.
#include "gst/print/forms/gprint1.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst::notes {

void register_note_lists(platform::program& prog, platform::services& sv, print_outputs out);

}  // namespace vemo::gst::notes
