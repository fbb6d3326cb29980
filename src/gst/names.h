#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::gst::names {

using platform::name;

}  // namespace vemo::gst::names
