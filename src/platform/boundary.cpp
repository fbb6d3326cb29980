#include "platform/boundary.h"

#include <exception>

#include "base/failure.h"

namespace vemo::platform {

bool guarded(runtime::messages& msg, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const base::failure& e) {
    msg.alert(e.what());
  } catch (const std::exception& e) {
    msg.alert(e.what());
  } catch (...) {
    msg.alert("Unexpected error");
  }
  return false;
}

}  // namespace vemo::platform
