#pragma once
// The GST reports under their names: the ITC-04 return `gsttc4`, the item and
// HSN reports `itemgst` and `stkhsn`, and the export workbook `expxls` of the
// print form.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::gst {

void register_report_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::gst
