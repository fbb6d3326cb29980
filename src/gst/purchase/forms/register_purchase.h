#pragma once
// The registration of the purchase list, its credit-days report, the purchase
// print and the purchase entry form's tools (HSN summary, stickers, heads check).
#include "gst/print/forms/gprint1.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst::purchase {

void register_purchase_outputs(platform::program& prog, platform::services& sv);

// The HSN summary for the back of the bill: the print choice, then the layout
// `billsump` to preview, "\xlsfile\billsump.pdf" (shown) or that file mailed.
void hsn_summary_print(platform::program& p, QWidget* caller, table::session& s,
                       const print_outputs& out);

}  // namespace vemo::gst::purchase
