#pragma once
// An installed program folder per test, on the shared harness: its folder holds
// the installation (the administrator's password "admin"), the session works on
// it, and the services the start-up forms take are made over both.
#include <filesystem>
#include <optional>

#include "data/installation.h"
#include "platform/credentials.h"
#include "startup/services.h"
#include "support/harness.h"

namespace vemo::startup::testing {

class program_folder_test : public vemo::testing::harness {
 protected:
  program_folder_test() : harness("vemo_pf"), cred(installed(dir)) {}

  const std::filesystem::path& root = dir;
  table::session* const s = &ses;  // the session, as the start-up tests reach it
  platform::credentials cred;
  services sv{ses, cred, {std::nullopt, platform::hash_cost::minimal}};

 private:
  // Installs the program folder and opens its credentials.
  static platform::credentials installed(const std::filesystem::path& root) {
    data::install(root, platform::hash_password("admin", platform::hash_cost::minimal),
                  data::template_level::base);
    return platform::credentials::open(root);
  }
};

}  // namespace vemo::startup::testing
