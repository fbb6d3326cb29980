#pragma once
// The names that the setups register.
#include "platform/name.h"

namespace vemo::setup::names {

using platform::name;

// "GST INVOICE UPDATE Module", the GST setup generator's screen.
inline constexpr name<> gstupdt{"gstupdt"};
// "PARAMETER SETUP".
inline constexpr name<> setup{"setup"};
// "GST Invoice Setup", the GST sale types.
inline constexpr name<> gstinvset{"gstinvset"};
// "GST Setup", the GST tax row grid.
inline constexpr name<> gstsetup{"gstsetup"};
// The GST sale and purchase category pop-ups over the current row of vatsetup.
inline constexpr name<> gsal_gp{"gsal_gp"}, gpur_gp{"gpur_gp"};

}  // namespace vemo::setup::names
