#pragma once
// The dispatch details of a saved sale-side note (`gcrtpt`): its heading and the
// save of the screen's columns straight into the note's row of `srmst`. Nothing
// is posted again.
#include <string>
#include <string_view>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

// "Num C12 DT 05/08/2024".
std::string dispatch_heading(std::string_view kind, long num, const base::date& d);

// Writes `fields` (by upper-case column name), "Supply To" (IM_DSPATCH) also as
// IM_DESTI, into row `at` of srmst in one write through the document posting; every
// other column keeps what is stored, whoever wrote it. False, writing nothing,
// when the row is gone.
bool save_note_dispatch(table::session& s, uint32_t at, const table::row& fields);

// A stored IRN or acknowledgement number belongs to the e-invoice: only
// ADMINISTRATOR changes or clears it.
bool irn_editable(std::string_view user, std::string_view stored);

}  // namespace vemo::gst::notes
