#pragma once
// The transient message line over the program's messages, for the progress of
// a long routine: shows a text at most every tenth of a second, and always the
// first and the "Complet..." ones.
#include <functional>
#include <string_view>

namespace vemo::platform {

class program;

std::function<void(std::string_view)> message_line(program& prog);

}  // namespace vemo::platform
