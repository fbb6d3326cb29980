#pragma once
// Where the report forms send what they make (output/forms/report_outputs.h).
#include "output/forms/report_outputs.h"

namespace vemo::gst {

using output::report_outputs;

}  // namespace vemo::gst
