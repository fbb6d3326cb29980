#pragma once
// The registration of the forms around a bill: the despatch dialog and the
// party and export details,
// copying and challans, the printed documents.
#include "platform/forms/program.h"
#include "gst/side/forms/documents_forms.h"
#include "table/session.h"

namespace vemo::gst::side {

// `out`: the outputs of the printed documents.
void register_side(platform::program& prog, table::session& s, doc_outputs out = {});

}  // namespace vemo::gst::side
