/*
 * Reads the billing settings and registers the billing routines and forms by name. Registering
 * builds no form: the lambdas run later and hold the billing object by reference, so it and the
 * services it refers to must outlive any call made through the registry.
 */
#include "startup/billing/forms/billing.h"

#include "data/schema/ladder.h"
#include "data/schema/modiinv.h"
#include "platform/forms/program.h"
#include "platform/forms/registry.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/menu.h"
#include "startup/forms/groups.h"
#include "startup/names.h"
#include "startup/tools/forms/tabtool.h"
#include "startup/tools/forms/verlist.h"


namespace vemo::startup {

billing_settings billing_settings_from(const platform::settings& ini) {
  billing_settings s;
  s.update_endpoint = ini.text("update/endpoint");
  s.maker_site = ini.text("links/maker_site");
  s.tax_site = ini.text("links/tax_site");
  return s;
}

void detail::add_billing_names(platform::program& prog, billing& b) {
  auto& r = prog.forms();
  r.add_routine(names::modiinv, [&b](platform::program& p, QWidget*) {
    data::upgrade u{b.sv.session, p.ctx(), {}};
    data::modiinv(u);
  });
  r.add_routine(names::vemoinv, [&b](platform::program& p, QWidget*) { start_invoice(p, b); });
  r.add_form(names::invoice, [&b](platform::program& p) { return new invoice(p, b); });
  r.add_form(names::menu, [&b](platform::program& p) { return new menu(p, b); });
  r.add_form(names::newaddi, [&b](platform::program& p) { return new newaddi(p, b.sv.session); });
  // The lambda's third parameter fixes what a caller has to pass, a names::table_choice; its code
  // goes to the tool ahead of its table.
  r.add_routine(names::foxhelp,
                [&b](platform::program& p, QWidget* caller, const names::table_choice& a) {
                  foxhelp(p, b.sv.session, a.code, a.table, caller);
                });
}

}  // namespace vemo::startup
