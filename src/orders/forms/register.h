#pragma once
// Registers the forms of challans, orders and counter sale over the services'
// session; the counter forms' prints go to `out` (register_names: the preview).
#include "orders/counter/forms/counter.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::orders {

void register_names(platform::program& prog, platform::services& sv);
// The challan entry `chlad` and its find, copy and weight forms.
void register_challan(platform::program& prog, table::session& s);
void register_counter(platform::program& prog, table::session& s, counter::counter_outputs out);

}  // namespace vemo::orders
