#pragma once
// The exception boundary of one event: every handler that the forms layer
// runs for an event (a click, a key, a Valid, a timer tick) runs through
// guarded(). What the handler throws is shown through the messages interface
// (a base::failure's what() is the user's message) and goes no further, so no
// failure is silent and none ends the program.
#include <functional>

#include "runtime/messages.h"

namespace vemo::platform {

// Runs `handler`; returns false when it threw (after showing what it threw).
bool guarded(runtime::messages& msg, const std::function<void()>& handler);

}  // namespace vemo::platform
