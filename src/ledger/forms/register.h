#pragma once
// Registers the ledger's routines over the services' session: `postrecover`
// (ledger/names.h), the rollback of the postings a stopped program left in the
// year just opened, the books (books/forms/register.h): the cash books, the
// screen ledger `actdet` and the statements, and the balance lists and final
// accounts (finals/forms).
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger
