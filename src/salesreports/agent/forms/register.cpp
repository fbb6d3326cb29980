/*
 * Enters the agent windows in the program's form registry under their names. Each entry is a
 * factory, so a window is built only when its name is opened, on the program passed in at that
 * moment. The factories keep references to the services and their session, so both must live as
 * long as the registry can call them. One name is a routine that produces its report without a
 * window of its own.
 */
#include "salesreports/agent/forms/register.h"

#include "output/forms/report_road.h"
#include "platform/forms/registry.h"
#include "salesreports/agent/forms/agent_text.h"
#include "salesreports/agent/forms/agentrep.h"
#include "salesreports/agent/forms/bagretn.h"
#include "salesreports/agent/forms/pending.h"
#include "salesreports/agent/unlink.h"
#include "salesreports/names.h"
#include "stock/reports/forms/register.h"

namespace vemo::salesreports::agent {

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  prog.forms().add_form(names::agentrep, [&s, &sv](platform::program& p) {
    return new agentrep_form(p, s, stock::reports::outputs(sv));
  });
  // Same window class as the entry above; the extra true is what sets this one apart.
  prog.forms().add_form(names::hyporep, [&s, &sv](platform::program& p) {
    return new agentrep_form(p, s, stock::reports::outputs(sv), true);
  });
  prog.forms().add_form(names::agtcomm, [&s, &sv](platform::program& p) {
    return new agtcomm_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::agtsale, [&s, &sv](platform::program& p) {
    return new agtsale_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::agtbill, [&s, &sv](platform::program& p) {
    return new agtbill_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::ptyagt, [&s, &sv](platform::program& p) {
    return new ptyagt_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::bagretn,
                        [&s](platform::program& p) { return new bagretn_form(p, s); });
  // One class serves all six names and the second value selects the report. It is copied into the
  // factory because the loop variable is gone by the time the factory runs.
  for (auto [n, k] : {std::pair{names::agtrep2, agent_text::agtrep2},
                      {names::agtrep3, agent_text::agtrep3},
                      {names::agtrep4, agent_text::agtrep4},
                      {names::agtrep5, agent_text::agtrep5},
                      {names::agtrep6, agent_text::agtrep6},
                      {names::agtrep7, agent_text::agtrep7}})
    prog.forms().add_form(
        n, [&s, k = k](platform::program& p) { return new agent_text_form(p, s, k); });
  // A null result means there is nothing to list, so the user gets a message; otherwise the list
  // goes straight to preview.
  prog.forms().add_routine(names::unlink, [&s, &sv](platform::program& p, QWidget*) {
    table::area* bills = unlinked_bills(s);
    if (!bills) {
      p.msg().alert(all_linked, " ");
      return;
    }
    output::send_report(output::report_to::preview, *bills, p.ctx(), stock::reports::outputs(sv),
                        {"unlink", "unlink.pdf", "unlink.xls", "Invoice Un-Linked With Agent"});
  });
}

}  // namespace vemo::salesreports::agent
