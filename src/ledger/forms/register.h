#pragma once
// Registers the ledger's routines over the services' session: `postrecover`
// (ledger/names.h), the rollback of the postings a stopped program left in the
// year just opened, and the books (books/forms/register.h): the cash books, the
// screen ledger `actdet` and the statements.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger
