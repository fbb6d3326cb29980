#pragma once
// The one balance of an account (data/balance.h), under the ledger's names.
#include "data/balance.h"

namespace vemo::ledger {

using data::balance_of;
using data::balance_reader;
using data::balance_to;
using data::closing_legs;
using data::period;
using data::period_balance;

}  // namespace vemo::ledger
