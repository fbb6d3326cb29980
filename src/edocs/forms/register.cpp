#include "edocs/forms/register.h"

#include "edocs/einvoice/forms/einv.h"
#include "edocs/einvoice/forms/einvapi.h"
#include "edocs/einvoice/forms/qr_png.h"
#include "edocs/einvoice/qr.h"
#include "edocs/eway/forms/eway.h"
#include "edocs/eway/forms/ewayapi.h"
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
  // E-invoice of the sale bill current in billmst.
  r.add_form(names::einv, [&sv](platform::program& p) { return new einv(p, sv); });
  r.add_form(names::einvapi,
             [&sv](platform::program& p, const int& ewayin) { return new einvapi(p, sv, ewayin); });
  // E-way bill of the sale invoice current in billmst.
  r.add_form(names::eway, [&sv](platform::program& p) { return new eway(p, sv); });
  r.add_form(names::ewayapi, [&sv](platform::program& p) { return new ewayapi(p, sv); });
}

}  // namespace vemo::edocs
