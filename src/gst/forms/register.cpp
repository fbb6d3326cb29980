#include "gst/forms/register.h"

#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "gst/purchase/forms/line_dialogs.h"

namespace vemo::gst {

void register_names(platform::program& prog, platform::services& sv) {
  // The GST module menu.
  table::session& s = sv.session;
  prog.forms().add_form(names::gstform, [&s](platform::program& p) { return new gstform(p, s); });
  // GST purchases: the line dialogs.
  prog.forms().add_form(names::hpccalc,
                        [&s](platform::program& p) { return new purchase::hpccalc(p, s); });
  prog.forms().add_form(names::purbag,
                        [&s](platform::program& p) { return new purchase::purbag(p, s); });
  prog.forms().add_form(names::milkcalc,
                        [&s](platform::program& p) { return new purchase::milkcalc(p, s); });
  prog.forms().add_form(names::pbatch,
                        [&s](platform::program& p) { return new purchase::pbatch(p, s); });
  prog.forms().add_form(
      names::gstpinfo2,
      [&s](platform::program& p, const purchase::purchase_save& ps, purchase::totals_result& out) {
        return new purchase::gstpinfo2(p, s, ps, out);
      });
  prog.forms().add_form(names::filhsn,
                        [&s](platform::program& p) { return new purchase::filhsn(p, s); });
}

}  // namespace vemo::gst
