#pragma once
// Registers the cash books and the bank books (ledger/books/names.h): the forms
// `cb`, `cashrpt`, `recon`, `recstat` and `chqreg` and the program `cbrpt`, over
// the services' session.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger::books {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger::books
