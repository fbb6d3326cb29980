#pragma once
// The entry of the accounting program: on an empty program folder the first
// start (the administrator's password, then the installation), the protection
// of credentials an earlier program stored in clear, the login, and the start
// form (registered by register_names).
#include "platform/forms/program.h"
#include "platform/services.h"
#include "startup/forms/services.h"

namespace vemo::startup {

class entry {
 public:
  entry(platform::program& prog, services& sv) : prog_(prog), sv_(sv) {}
  entry(const entry&) = delete;
  entry& operator=(const entry&) = delete;

  // Runs the steps up to the open start form; false when the user left the
  // first start or the login. Throws base::failure when the folder cannot be used,
  // among them a damaged folder (folder_state.h), before anything is written.
  bool open();

 private:
  platform::program& prog_;
  services& sv_;
};

// The entry over the start-up services that register_names keeps in `sv`.
bool enter(platform::program& prog, platform::services& sv);

}  // namespace vemo::startup
