/*
 * Builds the start-up services and billing state from the platform's settings, then registers the
 * form groups over them. The program kind decides whether "main" starts an invoice or the
 * accounting forms are added.
 */
#include "startup/forms/register.h"

#include <QString>

#include "startup/billing/forms/billing.h"
#include "startup/forms/groups.h"
#include "startup/names.h"

namespace vemo::startup {

void register_names(platform::program& prog, platform::services& ps) {
  password_settings passwords;
  passwords.cost = ps.password_cost;
  passwords.cred = &ps.cred;
  if (ps.ini.contains("login/scramble_offset"))
    passwords.scramble_offset =
        QString::fromStdString(ps.ini.text("login/scramble_offset")).toInt();
  // Kept by ps, because the registered functions hold references to both objects long after this
  // call returns.
  services& sv = ps.keep<services>(ps.session, ps.cred, passwords, ps.ini);
  billing& b = ps.keep<billing>(sv, billing_settings_from(ps.ini));

  detail::add_company_names(prog, sv);
  detail::add_upkeep_names(prog, sv, ps.host);
  detail::add_billing_names(prog, b);
  if (ps.kind == platform::program_kind::billing)
    prog.forms().add_routine(names::main,
                             [&b](platform::program& p, QWidget*) { start_invoice(p, b); });
  else
    detail::add_accounting_names(prog, sv);
}

}  // namespace vemo::startup
