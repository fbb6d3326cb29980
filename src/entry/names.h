#pragma once
// The names that voucher entry registers, and those it opens that other
// subsystems register.
#include <string>

#include "data/names.h"
#include "platform/name.h"

namespace vemo::entry::names {

using platform::name;

// The voucher entry form on a voucher by its key (data/names.h).
using data::names::voucher;
using data::names::voucher_key;
// The accounting debit ("D") and credit ("C") notes.
inline constexpr name<std::string> cdnote{"cdnote"};

// "Quick Cash Module", "Quiclk Journal Module" and "Quick Sale-Purchase Module",
// over the menu's cursor qctmp.
inline constexpr name<> qccash{"qccash"}, qcjrnl{"qcjrnl"}, qcslpr{"qcslpr"};

// "STANDARD NARRATION", the editor of stdnar.
inline constexpr name<> narr{"narr"};

// Opened by the voucher entry form, registered by the dialogs of voucher entry
// (the form leaves a label or step off while a name is not registered): the
// zoom list, the quick find, the copy of the shown voucher, its quick print,
// and the print dialog of a new voucher when `prnvn` of setup is "Y".
inline constexpr name<> zoomvou{"zoomvou"}, qcfind{"qcfind"}, copyvou{"copyvou"},
    vouquick{"vouquick"};
inline constexpr name<voucher_key> vouprn{"vouprn"};

// The print dialog whose voucher may be changed (the documents' "Print Voucher").
inline constexpr name<voucher_key> vouprn1{"vouprn1"};

// The cheque find of the cheque issue form: chqdet on the cheque typed.
inline constexpr name<> findchq{"findchq"};

// The line dialogs of voucher entry, opened by the voucher entry form on its
// current line (bagwgt by the stock dialog on its current row).
inline constexpr name<> voutpt{"voutpt"}, tdsinfo{"tdsinfo"}, custnm{"custnm"}, suppnm{"suppnm"},
    voustock{"voustock"}, exinfo{"exinfo"}, btbinfo{"btbinfo"}, taxincl{"taxincl"},
    tdsded{"tdsded"}, bagwgt{"bagwgt"}, vatcomm{"vatcomm"}, inclamt{"inclamt"};

// The print dialog of the accounting notes, opened by cdnote with the kind
// ("D" or "C").
inline constexpr name<std::string> cdntprn{"cdntprn"};

// --- registered elsewhere: the account statement of a line's account (ledger).
using data::names::account_period;
using data::names::actdet;

}  // namespace vemo::entry::names
