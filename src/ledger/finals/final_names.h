#pragma once
// The names the final accounts register, and the forms they open.
#include "base/date.h"
#include "base/decimal.h"
#include "platform/name.h"

namespace vemo::ledger::finals::names {

using platform::name;

// --- registered here: the balance-sheet and trading-account options, book closing.
inline constexpr name<> bsheet{"bsheet"}, trading{"trading"}, bclosed{"bclosed"};
// The two-sided viewer over `bshdet` of a run as on `dt` that used the closing stock `bstk`.
struct sheet_run {
  base::date dt;
  base::decimal bstk;
};
inline constexpr name<sheet_run> bshview{"bshview"};
// The depreciation chart's options and the chart as on a date.
inline constexpr name<> fin_dep{"fin_dep"};
inline constexpr name<base::date> depchart{"depchart"};

// The monthly trading and a month's account over bstrada, bstradl and fintmp's
// current row; the multiple trading accounts' setup grid and options.
inline constexpr name<> tradmon{"tradmon"}, traddet{"traddet"}, tradset{"tradset"},
    multrad{"multrad"};

// --- registered elsewhere: the note list over `alert`, the viewer of cursor cb,
// the detail list over cursor `detail`.
inline constexpr name<> err{"err"}, detshow{"detshow"};
inline constexpr name<int> showdet{"showdet"};

}  // namespace vemo::ledger::finals::names
