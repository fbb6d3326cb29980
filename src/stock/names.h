#pragma once
// The names that the stock side registers.
#include "platform/name.h"

namespace vemo::stock::names {

using platform::name;

// The pop-up "Stock Detail" of the voucher on which vou_mst stands (stkshow.h);
// nothing when the company keeps no stock.
inline constexpr name<> stkshow{"stkshow"};
// The rebuild of the item stock from mr_trn, which the billing menus run.
inline constexpr name<> stkupdt{"stkupdt"};

}  // namespace vemo::stock::names
