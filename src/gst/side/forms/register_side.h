#pragma once
// The registration of the forms around a bill: the despatch dialog, the party
// and export details, copying and challans, the printed documents and letters,
// the export packing list and the goods return; the challan print and the
// purchase order look-up.
#include "gst/side/forms/documents_forms.h"
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::gst::side {

// `out`: the outputs of the printed documents.
void register_side(platform::program& prog, table::session& s, doc_outputs out = {});

}  // namespace vemo::gst::side
