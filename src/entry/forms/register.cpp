#include "entry/forms/register.h"

namespace vemo::entry {

void register_names(platform::program& prog, platform::services& sv) {
  (void)prog;
  (void)sv;
}

}  // namespace vemo::entry
