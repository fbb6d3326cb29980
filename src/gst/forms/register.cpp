#include "gst/forms/register.h"

#include "gst/menu/forms/gstform.h"
#include "gst/names.h"

namespace vemo::gst {

void register_names(platform::program& prog, platform::services& sv) {
  // The GST module menu.
  table::session& s = sv.session;
  prog.forms().add_form(names::gstform, [&s](platform::program& p) { return new gstform(p, s); });
}

}  // namespace vemo::gst
