#include "edocs/forms/register.h"

#include "edocs/einvoice/forms/qr_png.h"
#include "edocs/einvoice/qr.h"
#include "edocs/names.h"

namespace vemo::edocs {

void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  // QR pictures of the IRN, over the open billmst and srmst.
  r.add_routine(names::myirn, [&sv](platform::program& p, QWidget*) {
    myirn(sv.session.select("billmst"), p.ctx(), write_qr_png);
  });
  r.add_routine(names::myirn1, [&sv](platform::program& p, QWidget*) {
    myirn1(sv.session.select("srmst"), p.ctx(), write_qr_png);
  });
}

}  // namespace vemo::edocs
