#pragma once
// The names that the pick lists register, and those they open that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::common::names {

using platform::name;

// The account list, started on a typed text (empty for none).
inline constexpr name<std::string> actlst{"actlst"};

// --- registered elsewhere
inline constexpr name<> actadm{"actadm"}, notepad1{"notepad1"}, editact{"editact"};

}  // namespace vemo::common::names
