#include "vat/forms/register.h"

#include "startup/names.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {

void register_names(platform::program& prog, platform::services& sv) {
  prog.forms().add_form(startup::names::vatbill,
                        [&sv](platform::program& p) { return new vatbill(p, sv.session); });
}

}  // namespace vemo::vat
