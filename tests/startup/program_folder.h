#pragma once
// An installed program folder per test: its folder holds the installation as it
// installs (the top level; the administrator's password "admin"), the session works
// on it and the credentials are opened over it. program_folder_test builds on the folder harness (no
// windows); the forms tests build the same on the forms harness.
#include <filesystem>

#include "platform/credentials.h"
#include "support/folder.h"
#include "support/installed_copy.h"

namespace vemo::startup::testing {

template <class base>
class installed_folder : public base {
 protected:
  installed_folder() : base("vemo_pf"), cred(installed(this->dir)) {}

  const std::filesystem::path& root = this->dir;
  table::session* const s = &this->ses;  // the session, as the start-up tests reach it
  platform::credentials cred;

 private:
  // Installs the program folder and opens its credentials.
  static platform::credentials installed(const std::filesystem::path& root) {
    vemo::testing::install_copy(root, "admin");
    return platform::credentials::open(root);
  }
};

using program_folder_test = installed_folder<vemo::testing::folder_harness>;

}  // namespace vemo::startup::testing
