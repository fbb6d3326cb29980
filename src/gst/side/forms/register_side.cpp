#include "gst/side/forms/register_side.h"

#include "common/names.h"
#include "gst/names.h"
#include "gst/side/forms/party_forms.h"
#include "gst/side/forms/tptinfo.h"

namespace vemo::gst::side {

void register_side(platform::program& prog, table::session& s) {
  prog.forms().add_form(names::tptinfo, [&s](platform::program& p, sale_bill* const& b) {
    return new tptinfo(p, s, *b);
  });
  prog.forms().add_form(names::expinfo, [&s](platform::program& p, sale_bill* const& b) {
    return new expinfo(p, s, *b);
  });
  prog.forms().add_form(names::custinfo, [&s](platform::program& p, sale_bill* const& b) {
    return new custinfo(p, s, *b);
  });
  prog.forms().add_form(common::names::notepad1,
                        [&s](platform::program& p) { return new notepad1(p, s); });
}

}  // namespace vemo::gst::side
