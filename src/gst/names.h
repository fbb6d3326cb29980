#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::gst::names {

using platform::name;

// The GST invoice print form, and what it opens that others register (or will):
// the IRN's QR picture, WhatsApp sending and the export workbook.
inline constexpr name<> gprint1{"gprint1"};
inline constexpr name<> myirn{"myirn"};
inline constexpr name<> whatsapp{"whatsapp"};
inline constexpr name<> expxls{"expxls"};

}  // namespace vemo::gst::names
