#include "ledger/receipts/forms/register.h"

#include "ledger/receipts/forms/receipt.h"
#include "ledger/receipts/names.h"

namespace vemo::ledger::receipts {

void register_names(platform::program& prog, platform::services& sv) {
  prog.forms().add_form(names::receipt,
                        [&sv](platform::program& p) { return new receipt_form(p, sv); });
}

}  // namespace vemo::ledger::receipts
