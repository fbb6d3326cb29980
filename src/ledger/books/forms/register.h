#pragma once
// Registers the cash books (ledger/books/names.h): the forms `cb` and `cashrpt`
// and the program `cbrpt`, over the services' session.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger::books {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger::books
