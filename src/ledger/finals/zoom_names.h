#pragma once
// The names that the balance lists register, and those they open.
#include <string>

#include "base/date.h"
#include "data/names.h"
#include "platform/name.h"

namespace vemo::ledger::finals::names {

using platform::name;

// --- registered here
// The balance list "ZOOM IN BALANCE" and the options "DR/CR List".
inline constexpr name<> zoom{"zoom"}, drcr{"drcr"};
// The debtors ("D") or creditors ("C") as on a date into the viewer's cursor detail.
struct bsdrcr_args {
  std::string side;
  base::date on;
};
inline constexpr name<bsdrcr_args> bsdrcr{"bsdrcr"};

// --- registered elsewhere: the account statement (ledger), the list viewer
// "Display Report" over vattmp1 (output), the picker search1 (common).
using data::names::account_period;
using data::names::actdet;
inline constexpr name<> display{"display"};

}  // namespace vemo::ledger::finals::names
