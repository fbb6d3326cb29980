#pragma once
// Registers the tax deposit screens: the VAT challan `vatchl`, the TDS list,
// deposit feed and certificate screens (`tdslist`, `tdsfeed`, `form16a`) and
// the tax challans `tdschl`, `itdepchl` and `serchl`.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat::challans {

void register_challans(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat::challans
