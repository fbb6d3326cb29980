#pragma once
// The names the receipts register, and those of higher subsystems they open.
#include <string>
#include <utility>

#include "output/names.h"
#include "platform/name.h"

namespace vemo::ledger::receipts::names {

using platform::name;

// --- registered here: the receipt and payment form, which the quick menu opens;
// its print (the kind and number of the entry shown), advice setup, lists and
// pending list; the bill-wise cash receipts of the billing menu and their lot print.
inline constexpr name<> receipt{"receipt"};
inline constexpr name<std::pair<std::string, long long>> recprn{"recprn"};
inline constexpr name<> advsetup{"advsetup"}, reclist{"reclist"}, reclist2{"reclist2"},
    pendbtb{"pendbtb"}, billrec{"billrec"}, reclot{"reclot"};

// --- registered elsewhere: the quick menu and the quick find of vouchers
// (startup), the account picker, SMS, the WhatsApp setting and the text viewer
// (output).
inline constexpr name<> menu{"menu"}, qcfind{"qcfind"};
using output::names::actlst;
using output::names::sendsms;
using output::names::showdet;
using output::names::watset;

}  // namespace vemo::ledger::receipts::names
