#pragma once
// The registration of the forms around a bill: the despatch dialog and the
// party and export details.
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::gst::side {

void register_side(platform::program& prog, table::session& s);

}  // namespace vemo::gst::side
