#pragma once
// Registers the stock reports (stock/names.h): stkrep, stklgr, stksum,
// stklgr1, the routine stkrep4 with the form itemlgr, and the sub-menu stock.
#include "output/forms/report_outputs.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::stock::reports {

void register_names(platform::program& prog, platform::services& sv);

// The platform's outputs of the stock reports and lists: the preview window,
// the PDF writer and the desktop's opener.
output::report_outputs outputs(platform::services& sv);

}  // namespace vemo::stock::reports
