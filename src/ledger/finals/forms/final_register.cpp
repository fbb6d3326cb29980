#include "ledger/finals/forms/final_register.h"

#include "ledger/finals/final_names.h"
#include "ledger/finals/forms/bclosed.h"
#include "ledger/finals/forms/bsheet.h"

namespace vemo::ledger::finals {

void register_final_accounts(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_form(names::bsheet, [&sv](platform::program& p) { return new bsheet(p, sv); });
  r.add_form(names::trading, [&sv](platform::program& p) { return new trading(p, sv); });
  r.add_form(names::bclosed, [&sv](platform::program& p) { return new bclosed(p, sv); });
}

}  // namespace vemo::ledger::finals
