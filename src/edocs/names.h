#pragma once
// The names that the e-invoices and e-way bills register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::edocs::names {

using platform::name;

// The QR picture of the current billmst (myirn) or srmst (myirn1) row's IRN.
inline constexpr name<> myirn{"myirn"};
inline constexpr name<> myirn1{"myirn1"};
// E-invoice of the sale bill current in billmst: the form, and the provider form
// it opens with `ewayin` (1: the JSON carried the e-way part).
inline constexpr name<> einv{"einv"};
inline constexpr name<int> einvapi{"einvapi"};

// E-invoice of the sale credit or debit note current in srmst, and its provider
// form with `ewayin`.
inline constexpr name<> einvcr{"einvcr"};
inline constexpr name<int> crapi{"crapi"};

// E-way bill of the sale invoice current in billmst, and its provider form.
inline constexpr name<> eway{"eway"}, ewayapi{"ewayapi"};

// E-way bill of the sale credit or debit note current in srmst, and its
// provider form.
inline constexpr name<> ewaycr{"ewaycr"}, cndnapi{"cndnapi"};

// E-way bill of the purchase debit note current in prmst, and its provider form.
inline constexpr name<> ewaydeb{"ewaydeb"}, pnoteapi{"pnoteapi"};

// E-way bill of the challan current in chlmst (opened by the challan form), and
// its provider form.
inline constexpr name<> ewaychl{"ewaychl"}, chlapi{"chlapi"};

// The bulk e-way bill selection of a day's sale bills into the cursor `eway`.
inline constexpr name<> bulkeway{"bulkeway"};

// The e-invoice list ("List of E-Invoice & Eway" of the billing menu).
inline constexpr name<> einvrep{"einvrep"};

// --- registered elsewhere (or not yet built)
inline constexpr name<> err{"err"};            // the error list over the cursor `alert`
inline constexpr name<> getgstin{"getgstin"};  // the GSTIN lookup of `gstno`

}  // namespace vemo::edocs::names
