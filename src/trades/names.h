#pragma once
// The names the trade modules register beside the billing menu's targets
// (startup/names.h): the rice mill's list dialogs and pass prints.
#include "platform/name.h"

namespace vemo::trades::names {

using platform::name;

// The period lists of the inward and outward passes and the milling register.
inline constexpr name<> gtinlist{"gtinlist"}, gtotlist{"gtotlist"}, millreg{"millreg"};
// The print of one inward or outward pass.
inline constexpr name<> gateprn1{"gateprn1"}, gateprn2{"gateprn2"};
// The asset register's entry list and stock list.
inline constexpr name<> asslist{"asslist"}, asstock{"asstock"};

}  // namespace vemo::trades::names
