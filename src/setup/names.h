#pragma once
// The names that the setups register.
#include <string>

#include "platform/name.h"

namespace vemo::setup::names {

using platform::name;

// "GST INVOICE UPDATE Module", the GST setup generator's screen.
inline constexpr name<> gstupdt{"gstupdt"};
// The print style picker over the cursor bstyle (styles.h): the code taken, `stl`,
// or empty.
inline constexpr name<platform::no_args, std::string> prnstyle{"prnstyle"};
// "PARAMETER SETUP".
inline constexpr name<> setup{"setup"};
// "GST Invoice Setup", the GST sale types.
inline constexpr name<> gstinvset{"gstinvset"};
// "GST Setup", the GST tax row grid.
inline constexpr name<> gstsetup{"gstsetup"};
// The GST sale and purchase category pop-ups over the current row of vatsetup.
inline constexpr name<> gsal_gp{"gsal_gp"}, gpur_gp{"gpur_gp"};
// The four small masters edited in place: ledger order, service tax,
// transporters, party groups.
inline constexpr name<> lgrsetup{"lgrsetup"}, sertax{"sertax"}, tptmast{"tptmast"},
    gpmast{"gpmast"};

}  // namespace vemo::setup::names
