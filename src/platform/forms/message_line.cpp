#include "platform/forms/message_line.h"

#include <QCoreApplication>
#include <chrono>
#include <memory>

#include "platform/forms/program.h"

namespace vemo::platform {

std::function<void(std::string_view)> message_line(program& prog) {
  auto last = std::make_shared<std::chrono::steady_clock::time_point>();
  return [&prog, last](std::string_view text) {
    auto now = std::chrono::steady_clock::now();
    bool final = text.rfind("Complet", 0) == 0;
    if (!final && *last != std::chrono::steady_clock::time_point() &&
        now - *last < std::chrono::milliseconds(100))
      return;
    *last = now;
    prog.msg().wait(text);
    QCoreApplication::processEvents();
  };
}

}  // namespace vemo::platform
