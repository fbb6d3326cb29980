#pragma once
// An installed program folder for the start-up forms: the forms harness over the
// folder, with the services the start-up forms take.
#include <optional>

#include "../program_folder.h"
#include "platform/services.h"
#include "startup/forms/register.h"
#include "startup/forms/services.h"
#include "support/harness.h"
#include "support/paced_clock.h"

namespace vemo::startup::testing {

class forms_folder_test : public installed_folder<vemo::testing::harness> {
 protected:
  vemo::testing::paced_clock paced;
  services sv{ses, cred, {std::nullopt, platform::hash_cost::minimal, paced.clock()}};
  // The program's services over the same session and credentials; a test sets
  // the host hooks it watches.
  platform::services program_sv{ses, cred};

  // Registers start-up's names as the program of `kind` does, passwords hashed
  // at the cost of `sv`.
  void register_startup(platform::program_kind kind = platform::program_kind::accounting) {
    program_sv.kind = kind;
    program_sv.password_cost = sv.passwords.cost;
    register_names(prog, program_sv);
  }
};

}  // namespace vemo::startup::testing
