#pragma once
// Registers the stock lists (stock/names.h): stkgpit, grpsetup, stkgpit1,
// grpmlstk, itemxcol, stkmon, minstk, itmpf1 and pcsstk, each modal.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::stock::lists {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::stock::lists
