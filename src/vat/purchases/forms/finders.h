#pragma once
// The find dialogs of the VAT-era purchase documents, through the purchase-side
// note's find dialog: `findpr` "Find Purchase Return" (prmst on the debit note of
// the number typed, vat/purchases/entry.h's find_return) and `findpv` "Find
// Invoice " (purmst on the purchase bill of the supplier's bill number, a pick
// list "List of Purchase" when several suppliers share it).
#include "gst/notes/forms/note_dialogs.h"
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::vat::purchases {

gst::notes::find_source findpr_source(platform::program& prog, table::session& s);
gst::notes::find_source findpv_source(platform::program& prog, table::session& s);

}  // namespace vemo::vat::purchases
