#pragma once
// Registers the ledger's routines over the services' session: `postrecover`
// (ledger/names.h), the rollback of the postings a stopped program left in the
// year just opened, the screen ledger `actdet`, the cash books
// (books/forms/register.h) and the balance lists (finals/forms/drcr_register.h).
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger
