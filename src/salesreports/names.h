#pragma once
// The names that the sales reports register.
#include "platform/name.h"

namespace vemo::salesreports::names {

using platform::name;

// The item-wise sale list "Item Wise Sale List".
inline constexpr name<> itmlist{"itmlist"};
// The month-wise sale reports: item-wise amounts, party-wise amounts, item-wise
// quantities, party-wise quantities.
inline constexpr name<> monlisti{"monlisti"}, monpamt{"monpamt"}, monlist{"monlist"},
    monpqty{"monpqty"};

// The bill-wise item-wise sale and the bill-wise weight-wise sale.
inline constexpr name<> billitem{"billitem"}, salewgt{"salewgt"};

// The town-wise, beat-wise and day-wise sales, and the party-wise bill and
// month-quantity lists.
inline constexpr name<> citysale{"citysale"}, statsale{"statsale"}, beatwise{"beatwise"},
    daysale{"daysale"}, ptysale{"ptysale"}, ptyqty{"ptyqty"};

}  // namespace vemo::salesreports::names
