#pragma once
// The names that the pick lists register, and those they open that other
// subsystems register (or will), with their arguments.
#include <string>

#include "common/search_list.h"
#include "data/names.h"
#include "platform/name.h"

namespace vemo::common::names {

using platform::name;

// The account list, started on a typed text (empty for none).
inline constexpr name<std::string> actlst{"actlst"};
// The item lists (`itemlst1`: items with stock), the group and agent lists,
// each started on a typed text.
inline constexpr name<std::string> itemlst{"itemlst"}, itemlst1{"itemlst1"}, grplist{"grplist"},
    agentlst{"agentlst"};

// The one-column search lists, opened with the row expression and the start
// text; the find dialog; the selection toggle of the current row's `sel`.
inline constexpr name<search_args> search1{"search1"}, grplst{"grplst"}, agtlst{"agtlst"};
inline constexpr name<> findnm{"findnm"}, selbar{"selbar"};
// The calculators and line notes (`evalval`, `calcval`; the current line of `tmpbill`).
inline constexpr name<> calc{"calc"}, textile{"textile"}, notepad{"notepad"}, pklist{"pklist"};
// The error list over the cursor `alert`.
inline constexpr name<> err{"err"};
// The item group master behind "CREATE NEW GROUP" is `group` below.

// --- registered elsewhere
inline constexpr name<> actadm{"actadm"}, notepad1{"notepad1"}, editact{"editact"};
// The item master, the group master and the agent master.
inline constexpr name<> items{"items"}, group{"group"}, agtmst{"agtmst"};
// The account statement of the highlighted account (ledger).
using data::names::actdet;

}  // namespace vemo::common::names
