#pragma once
// Registers the simple sale's forms: `sale`, its print `saleprn` and its bill
// list `detail`.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat {

void register_simple_sale(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat
