#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>
#include <vector>

#include "platform/name.h"

namespace vemo::gst {
struct sale_bill;
}

namespace vemo::gst::names {

using platform::name;

// The sale posting, run on the bill on screen (mode in its addmod).
inline constexpr name<sale_bill*> gstpost1{"gstpost1"};
// Opened by the sale posting when registered: the mail routine (sender, password,
// recipient, subject, body, attachment, option) and the SMS form ("S").
inline constexpr name<std::vector<std::string>> yahoomail{"yahoomail"};
inline constexpr name<std::string> sendsms{"sendsms"};

}  // namespace vemo::gst::names
