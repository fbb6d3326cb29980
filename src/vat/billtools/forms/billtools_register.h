#pragma once
// Registers the bill-side tools: the missing number list `misnum`, the
// drill-down routines `editinv` and `editpur` of the ledger viewer, and the
// bulk invoice PDF form `bulkpdf` of the sale list.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat::billtools {

void register_billtools(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat::billtools
