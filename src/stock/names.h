#pragma once
// The names that the stock side registers.
#include <optional>

#include "platform/name.h"
#include "stock/entry/stkin.h"

namespace vemo::stock::names {

using platform::name;

// The pop-up "Stock Detail" of the voucher on which vou_mst stands (stkshow.h);
// nothing when the company keeps no stock.
inline constexpr name<> stkshow{"stkshow"};
// The rebuild of the item stock from mr_trn, which the billing menus run.
inline constexpr name<> stkupdt{"stkupdt"};
// The stock in/out entry "F. Stock Rec./Issue", its challan import from another
// folder, its print and its list.
inline constexpr name<> stkin{"stkin"}, printin{"printin"}, inlist{"inlist"};
inline constexpr name<platform::no_args, std::optional<entry::challan>> imchl{"imchl"};

}  // namespace vemo::stock::names
