#pragma once
// The names that the ledger registers, and those it opens that other subsystems
// register, with their arguments.
#include "data/names.h"
#include "platform/name.h"

namespace vemo::ledger::names {

using platform::name;

// --- registered here
// The screen ledger of one account over a period (data/names.h).
using data::names::account_period;
using data::names::actdet;
// Rolls back the postings a stopped program left in the year just opened.
inline constexpr name<> postrecover{"postrecover"};

// --- registered elsewhere: the voucher of a statement line (entry).
using data::names::voucher;
using data::names::voucher_key;

}  // namespace vemo::ledger::names
