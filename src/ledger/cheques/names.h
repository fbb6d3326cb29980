#pragma once
// The names the cheque module registers, and those of higher subsystems it opens.
#include "output/names.h"
#include "platform/name.h"

namespace vemo::ledger::cheques::names {

using platform::name;

// --- registered here: the launcher (the quick menu's "Cheque Printing"), the bank
// setup, the cheque issue and its prints (the back side print is made by the
// cheque issue on its cheque's payee).
inline constexpr name<> chqprn{"chqprn"}, chqsetup{"chqsetup"}, chqiss{"chqiss"},
    mulchprn{"mulchprn"}, chqlist{"chqlist"};

// --- registered elsewhere: the find by cheque number (entry), the account picker.
inline constexpr name<> findchq{"findchq"};
using output::names::actlst;

}  // namespace vemo::ledger::cheques::names
