#pragma once
// The entry of the accounting program: on an empty program folder the first
// start (the administrator's password, then the installation), the protection
// of credentials an earlier program stored in clear, the login, and the start
// form. What it sets up lives as long as the run.
#include <filesystem>
#include <memory>

#include "platform/credentials.h"
#include "platform/forms/program.h"
#include "startup/forms/services.h"
#include "table/session.h"

namespace vemo::startup {

class entry {
 public:
  // Opens (or makes) the installation key of `home`; throws credential_error.
  entry(platform::program& prog, const std::filesystem::path& home, password_settings passwords);
  entry(const entry&) = delete;
  entry& operator=(const entry&) = delete;

  // Runs the steps up to the open start form; false when the user left the
  // first start or the login. Throws table_error when the folder cannot be used.
  bool open();
  services& forms_services() { return sv_; }

 private:
  platform::program& prog_;
  std::filesystem::path home_;
  platform::credentials cred_;
  table::session session_;
  services sv_;
};

}  // namespace vemo::startup
