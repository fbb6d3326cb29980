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
// The same opened on the GST sale type `sl_code` for Modify, in the account
// field `column` with its look-up run (a bill refused for a missing account).
struct sale_type_field {
  std::string sl_code, column;
};
inline constexpr name<sale_type_field> gstinvset_on{"gstinvset_on"};
// "GST Setup", the GST tax row grid.
inline constexpr name<> gstsetup{"gstsetup"};
// The GST sale and purchase category pop-ups over the current row of vatsetup.
inline constexpr name<> gsal_gp{"gsal_gp"}, gpur_gp{"gpur_gp"};
// The four small masters edited in place: ledger order, service tax,
// transporters, party groups.
inline constexpr name<> lgrsetup{"lgrsetup"}, sertax{"sertax"}, tptmast{"tptmast"},
    gpmast{"gpmast"};
// "Invoice Print Style", the print and feature switches of `printset`.
inline constexpr name<> printset{"printset"};

// "Billing Column Setup", the column and feature switches of `printset`.
inline constexpr name<> billset{"billset"};
// The commodity pick list over the caller's `tmpcomm`, opened with a start text;
// "Add New Commodity"; "Item Link With Commodity".
inline constexpr name<std::string> commlst{"commlst"};
inline constexpr name<> addcomm{"addcomm"}, commlink{"commlink"};
// The VAT sale and purchase category pop-ups over the current row of vatsetup.
inline constexpr name<> sal_gp{"sal_gp"}, pur_gp{"pur_gp"};
// "VAT SETUP MODULE", the VAT tax row grid; "Invoice Setup", the VAT sale types.
inline constexpr name<> vatsetup{"vatsetup"}, invsetup{"invsetup"};

}  // namespace vemo::setup::names
