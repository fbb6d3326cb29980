/*
 * Puts factories for the tax screens into the program's form list. No form is built here: each
 * lambda makes its form when it is called. The factories hold references to the session and, for
 * the report forms, the services, so both must outlive the form list.
 */
#include "vat/taxes/forms/register.h"

#include "platform/forms/registry.h"
#include "startup/names.h"
#include "stock/reports/forms/register.h"
#include "vat/taxes/forms/excise.h"
#include "vat/taxes/forms/servtax.h"
#include "vat/taxes/forms/tcsbill.h"
#include "vat/taxes/forms/tcsrep.h"
#include "vat/taxes/forms/tds194q.h"

namespace vemo::vat::taxes {

void register_taxes(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  namespace n = startup::names;
  // One form class serves both names; `k = k` copies the kind into the factory, because the loop's
  // own variables are gone by the time the form is made.
  for (auto [name, k] : {std::pair{n::tcsrep, tax_kind::tcs}, {n::tdsrep, tax_kind::tds}})
    prog.forms().add_form(name, [&s, &sv, k = k](platform::program& p) {
      return new tcsrep_form(p, s, stock::reports::outputs(sv), k);
    });
  prog.forms().add_form(n::tds194q, [&s, &sv](platform::program& p) {
    return new tds194q_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(n::tcsbill, [&s, &sv](platform::program& p) {
    return new tcsbill_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(n::servtax, [&s](platform::program& p) { return new servtax_form(p, s); });
  prog.forms().add_form(n::serrep, [&s, &sv](platform::program& p) {
    return new serrep_form(p, s, stock::reports::outputs(sv));
  });
  using r = excise_form::report;
  for (auto [name, k] : {std::pair{n::rgreg, r::rgreg}, {n::exmon, r::exmon}})
    prog.forms().add_form(name, [&s, &sv, k = k](platform::program& p) {
      return new excise_form(p, s, stock::reports::outputs(sv), k);
    });
}

}  // namespace vemo::vat::taxes
