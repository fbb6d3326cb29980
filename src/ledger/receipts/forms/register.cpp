/*
 * Binds each form name of this subsystem to a factory in the program's form registry, so a form is
 * built only when its name is opened. The factories capture `sv` by reference, so the services
 * object must outlive the registry. Forms that print also receive outputs made from `sv` at each
 * opening.
 */
#include "ledger/receipts/forms/register.h"

#include "ledger/receipts/forms/billrec.h"
#include "ledger/receipts/forms/prints.h"
#include "ledger/receipts/forms/receipt.h"
#include "ledger/receipts/names.h"

namespace vemo::ledger::receipts {

void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_form(names::receipt, [&sv](platform::program& p) { return new receipt_form(p, sv); });
  // The pair carries kind and number; an empty kind falls back to "R", while the number is passed
  // on unchanged.
  r.add_form(names::recprn,
             [&sv](platform::program& p, const std::pair<std::string, long long>& e) {
               return new recprn_form(p, sv, platform_outputs(sv),
                                      e.first.empty() ? "R" : e.first, e.second);
             });
  r.add_form(names::advsetup, [&sv](platform::program& p) { return new advsetup(p, sv); });
  r.add_form(names::reclist,
             [&sv](platform::program& p) { return new reclist(p, sv, platform_outputs(sv)); });
  r.add_form(names::reclist2,
             [&sv](platform::program& p) { return new reclist2(p, sv, platform_outputs(sv)); });
  r.add_form(names::pendbtb, [&sv](platform::program& p) { return new pendbtb(p, sv); });
  r.add_form(names::billrec, [&sv](platform::program& p) { return new billrec(p, sv); });
  r.add_form(names::reclot,
             [&sv](platform::program& p) { return new reclot(p, sv, platform_outputs(sv)); });
}

}  // namespace vemo::ledger::receipts
