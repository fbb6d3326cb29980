#pragma once
// The searches of the item, group and agent pick lists, as settings of the
// pick-list protocol (picklist.h).
//
// `itemlst` (items): not hidden (`item_hide` other than "Y"). The start text
// is sought in the search key, name, HSN, code, short name, group name and
// size; a typed text in code, HSN, search key, name, short name and size, so
// the group name counts at opening only. The prefix seek opens by name (tag
// `item_desc`) and types by name, or by short name (tag `item_short`) when
// `short_srch` of `printset` is "Y". The placeholder is the row whose name
// begins with a lower-case "a"; the mark is `it_sel`, blanked at opening on
// the admitted rows.
// `itemlst1`: as `itemlst`, also with stock (`item_cls` other than 0, negative
// stock included); neither text is sought in the search key.
// `grplist` (grp_mst): the prefix seek by group name only, no placeholder; the
// mark `grp_yn` is not blanked at opening.
// `agentlst` (agtmst): opens by a near seek on the name (tag `agt_name`) with
// no filter; a typed text is sought in the registration number and name, the
// create-new row "0000" always shown; the mark `agt_yn` is not blanked.
#include "common/picklist.h"

namespace vemo::common {

inline constexpr const char* item_placeholder_name = "a.<<CREATE NEW ITEMS>>";
inline constexpr const char* agent_create_code = "0000";

picklist_def itemsearch(bool short_srch);
picklist_def itemsearch1(bool short_srch);
picklist_def grpsearch();
picklist_def agtsearch();

}  // namespace vemo::common
