#pragma once
// Registers the VAT proforma's forms: `performa`, its totals form `perinfo1`,
// its print `print3` and its list `prnlist`.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::vat {

void register_proformas(platform::program& prog, platform::services& sv);

}  // namespace vemo::vat
