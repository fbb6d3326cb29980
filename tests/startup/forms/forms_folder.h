#pragma once
// An installed program folder for the start-up forms: the forms harness over the
// folder, with the services the start-up forms take.
#include <optional>

#include "../program_folder.h"
#include "startup/forms/services.h"
#include "support/harness.h"

namespace vemo::startup::testing {

class forms_folder_test : public installed_folder<vemo::testing::harness> {
 protected:
  services sv{ses, cred, {std::nullopt, platform::hash_cost::minimal}};
};

}  // namespace vemo::startup::testing
