#pragma once
// The names the receipts register, and those of higher subsystems they open.
#include "output/names.h"
#include "platform/name.h"

namespace vemo::ledger::receipts::names {

using platform::name;

// --- registered here: the receipt and payment form, which the quick menu opens.
inline constexpr name<> receipt{"receipt"};

// --- registered elsewhere: the quick menu and the quick find of vouchers
// (startup), the account picker, SMS and the WhatsApp setting (output).
inline constexpr name<> menu{"menu"}, qcfind{"qcfind"};
using output::names::actlst;
using output::names::sendsms;
using output::names::watset;

}  // namespace vemo::ledger::receipts::names
