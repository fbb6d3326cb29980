#pragma once
// The names that the stock side registers besides those of start-up.
#include "platform/name.h"

namespace vemo::stock::names {

using platform::name;

// The pop-up "Stock Detail" of the voucher on which vou_mst stands (stkshow.h);
// nothing when the company keeps no stock.
inline constexpr name<> stkshow{"stkshow"};

}  // namespace vemo::stock::names
