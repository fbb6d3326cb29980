#pragma once
// Registers the tax reports of the billing menu: tcsrep, tdsrep, tds194q,
// tcsbill, rgreg and exmon; and the service tax screens servtax and serrep of
// the tax menu.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat::taxes {

void register_taxes(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat::taxes
