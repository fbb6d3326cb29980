#include "startup/forms/register.h"

#include <QString>

#include "startup/billing/forms/billing.h"
#include "startup/accounting/forms/main.h"
#include "startup/names.h"
#include "startup/accounting/forms/upkeep.h"

namespace vemo::startup {

void register_names(platform::program& prog, platform::services& ps) {
  password_settings passwords;
  passwords.cost = ps.password_cost;
  if (ps.ini.contains("login/scramble_offset"))
    passwords.scramble_offset =
        QString::fromStdString(ps.ini.text("login/scramble_offset")).toInt();
  services& sv = ps.keep<services>(ps.session, ps.cred, passwords, ps.ini);
  billing& b = ps.keep<billing>(sv, billing_settings_from(ps.ini));

  register_forms(prog, sv);
  register_upkeep(prog, sv);
  register_billing(prog, b);
  if (ps.kind == platform::program_kind::billing)
    prog.forms().add_routine(names::main,
                             [&b](platform::program& p, QWidget*) { start_invoice(p, b); });
  else
    register_accounting(prog, sv);
}

}  // namespace vemo::startup
