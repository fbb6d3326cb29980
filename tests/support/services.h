#pragma once
// Registration services over a test's session, with the credential key in a
// folder of its own (removed with the fixture).
#include <filesystem>
#include <string>

#include "platform/credentials.h"
#include "platform/services.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::testing {

class with_services {
 protected:
  explicit with_services(table::session& s, const std::string& prefix = "vemo_key")
      : key_folder(fresh_folder(prefix)), cred(platform::credentials::open(key_folder)), sv{s, cred} {}
  ~with_services() { std::filesystem::remove_all(key_folder); }

  std::filesystem::path key_folder;
  platform::credentials cred;
  platform::services sv;
};

}  // namespace vemo::testing
