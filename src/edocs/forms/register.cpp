#include "edocs/forms/register.h"

namespace vemo::edocs {

void register_names(platform::program& prog, platform::services& sv) {
  (void)prog;
  (void)sv;
}

}  // namespace vemo::edocs
