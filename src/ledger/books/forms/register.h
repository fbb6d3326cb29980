#pragma once
// Registers the books (ledger/books/names.h): the forms `cb`, `cashrpt`,
// `recon`, `recstat` and `chqreg` and the program `cbrpt`; the screen ledger
// `actdet`, the statement of account `act_stat`, the other-year ledger `mulyear`,
// the bill forms' statement `bactstat` with `mulstat`, the quick statement
// `quickac`, the statement of any company and year `anyact` with its pick
// list `lastlst`, and the hook `vtmod`; over the services' session.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::ledger::books {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::ledger::books
