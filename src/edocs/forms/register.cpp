#include "edocs/forms/register.h"

#include "edocs/einvoice/forms/einv.h"
#include "edocs/einvoice/forms/einvapi.h"
#include "edocs/names.h"

namespace vemo::edocs {

void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  // E-invoice of the sale bill current in billmst.
  r.add_form(names::einv, [&sv](platform::program& p) { return new einv(p, sv); });
  r.add_form(names::einvapi,
             [&sv](platform::program& p, const int& ewayin) { return new einvapi(p, sv, ewayin); });
}

}  // namespace vemo::edocs
