#pragma once
// The names that the masters open and other subsystems register (or will).
#include <string>
#include <vector>

#include "platform/name.h"
#include "runtime/mail_fields.h"

namespace vemo::masters::names {

using platform::name;

inline constexpr name<> actprn{"actprn"};
// The item rate grid and the sticker form, opened by the item master.
inline constexpr name<> itemrate{"itemrate"}, barcode{"barcode"};
// The print choice (the choice shown first; the one taken: 1 Preview, 2 PDF,
// 3 Email, 4 Excel, 0 Close).
inline constexpr name<int, int> psf{"psf"};
// The mail form (registered by the output subsystem).
inline constexpr name<runtime::mail_fields> sendmail{"sendmail"};

// The GSTIN lookup of the context's `gstin.gstno`; the other information form.
inline constexpr name<> getgstin{"getgstin"}, actinfo{"actinfo"};

// The public search pages in the default browser: the TIN search of a TIN and
// the GSTIN search of a GSTIN; the commodity list on `tmpcomm` with the typed text.
inline constexpr name<std::string> tinverfy{"tinverfy"}, gstverify{"gstverify"},
    commlst{"commlst"};
// The opening balances with their edit dialog, the account code transfer,
// the agent links and the party credit limits.
inline constexpr name<> op_bal{"op_bal"}, opform{"opform"}, act_trf{"act_trf"}, agtlink{"agtlink"},
    ptylimit{"ptylimit"};

// The agent list print and the canteen member list, opened by the agent master's
// "List" (the member list in the member mode).
inline constexpr name<> agtlist{"agtlist"}, qmclist{"qmclist"};
// The party-wise rates of the billing menu, the rate change of the current
// item (F8 of the bill forms), and the HSN reference documents ("A" hsn.pdf,
// any other hsn2.pdf).
inline constexpr name<> ptyrate{"ptyrate"}, itmrate{"itmrate"};
inline constexpr name<std::string> pdfview{"pdfview"};

}  // namespace vemo::masters::names
