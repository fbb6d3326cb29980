#pragma once
// Registers the line dialogs (gst/names.h) on the session's line cursors.
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::gst::dialogs {

void register_dialogs(platform::program& prog, table::session& s);

}  // namespace vemo::gst::dialogs
