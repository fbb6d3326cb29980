#pragma once
// The date boxes of the report screens (output/forms/report_dates.h).
#include "output/forms/report_dates.h"

namespace vemo::gst {

using output::show_date;
using output::today_within;
using output::typed_date;

}  // namespace vemo::gst
