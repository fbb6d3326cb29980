#pragma once
// Registers the forms of the pick lists and common routines under their
// names, over the session the program works on: `actlst` (argument: the
// start text as std::string, none for empty) and `err`.
#include "platform/forms/registry.h"
#include "table/session.h"

namespace vemo::common {

void register_forms(platform::registry& r, table::session& s);

}  // namespace vemo::common
