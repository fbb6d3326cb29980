#include "startup/billing/forms/billing.h"

#include <any>

#include "data/schema/ladder.h"
#include "data/schema/modiinv.h"
#include "platform/forms/program.h"
#include "platform/forms/registry.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/menu.h"
#include "startup/tools/forms/tabtool.h"
#include "startup/tools/forms/verlist.h"

namespace vemo::startup {

billing_settings billing_settings_from(const QSettings& ini) {
  billing_settings s;
  s.update_endpoint = ini.value("update/endpoint").toString().toStdString();
  s.maker_site = ini.value("links/maker_site").toString().toStdString();
  s.tax_site = ini.value("links/tax_site").toString().toStdString();
  return s;
}

void register_billing(platform::program& prog, billing& b) {
  auto& r = prog.forms();
  using args = platform::registry::args;
  r.add_routine("modiinv", [&b](platform::program& p, QWidget*, const args&) {
    data::upgrade u{b.sv.session, p.ctx(), {}};
    data::modiinv(u);
  });
  r.add_routine("vemoinv",
                [&b](platform::program& p, QWidget*, const args&) { start_invoice(p, b); });
  r.add_form("invoice", [&b](platform::program& p, const args&) { return new invoice(p, b); });
  r.add_form("menu", [&b](platform::program& p, const args&) { return new menu(p, b); });
  r.add_form("newaddi",
             [&b](platform::program& p, const args&) { return new newaddi(p, b.sv.session); });
  r.add_routine("foxhelp", [&b](platform::program& p, QWidget* caller, const args& a) {
    int code = a.empty() ? 0 : std::any_cast<int>(a[0]);
    std::string name = a.size() > 1 ? std::any_cast<std::string>(a[1]) : std::string();
    foxhelp(p, b.sv.session, code, name, caller);
  });
}

}  // namespace vemo::startup
