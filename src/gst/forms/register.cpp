#include "gst/forms/register.h"

namespace vemo::gst {

void register_names(platform::program& prog, platform::services& sv) {
  (void)prog;
  (void)sv;
}

}  // namespace vemo::gst
