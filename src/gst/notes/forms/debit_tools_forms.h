#pragma once
// The registration of the purchase-side note print `debprn` and of the note
// form's tools (gst/notes/debit_tools.h), each on the note gstdnote shows.
#include "gst/print/forms/gprint1.h"
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::gst::notes {

void register_debit_tools(platform::program& prog, table::session& s, const print_outputs& out);

}  // namespace vemo::gst::notes
