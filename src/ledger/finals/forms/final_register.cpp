/*
 * Ties each form name of the final accounts to a function that builds the form, so that other code
 * can open it by name through prog.forms(). Nothing is built here; the functions run when a form
 * is opened and hold the services by reference, so sv must outlive the registrations.
 */
#include "ledger/finals/forms/final_register.h"

#include "ledger/finals/final_names.h"
#include "ledger/finals/forms/bclosed.h"
#include "ledger/finals/forms/bsheet.h"
#include "ledger/finals/forms/bshview.h"
#include "ledger/finals/forms/depchart.h"
#include "ledger/finals/forms/fin_dep.h"
#include "ledger/finals/forms/multrad.h"
#include "ledger/finals/forms/tradmon.h"

namespace vemo::ledger::finals {

void register_final_accounts(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_form(names::bsheet, [&sv](platform::program& p) { return new bsheet(p, sv); });
  r.add_form(names::trading, [&sv](platform::program& p) { return new trading(p, sv); });
  r.add_form(names::bclosed, [&sv](platform::program& p) { return new bclosed(p, sv); });
  // A parameter after the program is what the opener has to pass along, here the sheet_run of the
  // finished run.
  r.add_form(names::bshview, [&sv](platform::program& p, const names::sheet_run& run) {
    return new bshview(p, sv, run);
  });
  r.add_form(names::fin_dep, [&sv](platform::program& p) { return new fin_dep(p, sv); });
  // The opener passes the chart's date, as fin_dep does with the date of its run.
  r.add_form(names::depchart,
             [&sv](platform::program& p, const base::date& dt) { return new depchart(p, sv, dt); });
  r.add_form(names::tradmon, [&sv](platform::program& p) { return new tradmon(p, sv); });
  r.add_form(names::traddet, [&sv](platform::program& p) { return new traddet(p, sv); });
  r.add_form(names::tradset, [&sv](platform::program& p) { return new tradset(p, sv); });
  r.add_form(names::multrad, [&sv](platform::program& p) { return new multrad(p, sv); });
}

}  // namespace vemo::ledger::finals
