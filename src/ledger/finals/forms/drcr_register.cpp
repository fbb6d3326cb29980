/*
 * Adds the two list forms and one routine to the program's registry; each entry holds the services
 * by reference, so sv must outlive them.
 */
#include "ledger/finals/forms/drcr_register.h"

#include "ledger/finals/bsdrcr.h"
#include "ledger/finals/forms/drcr.h"
#include "ledger/finals/forms/zoom.h"
#include "ledger/finals/zoom_names.h"

namespace vemo::ledger::finals {

void register_lists(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_form(names::zoom, [&sv](platform::program& p) { return new zoom(p, sv); });
  r.add_form(names::drcr, [&sv](platform::program& p) { return new drcr(p, sv); });
  // Opens no form itself; the detail switch is read at each call, not at registration.
  r.add_routine(names::bsdrcr, [&sv](platform::program& p, QWidget*, const names::bsdrcr_args& a) {
    bsdrcr(sv.session, a.side, a.on, p.ctx().doc.showdet);
  });
}

}  // namespace vemo::ledger::finals
