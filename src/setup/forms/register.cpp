#include "setup/forms/register.h"

#include "setup/forms/gstupdt.h"
#include "setup/names.h"

namespace vemo::setup {

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  prog.forms().add_form(names::gstupdt,
                        [&s](platform::program& p) { return new gstupdt(p, s); });
}

}  // namespace vemo::setup
