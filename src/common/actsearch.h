#pragma once
// The account pick list's search: `actmst` by name (tag `act_name`) or, for a
// text beginning with "*", by town and name (tag `amtamn`); the contains
// search looks in the search key, name, code, short name, TIN, mobile and
// town (the start text in the nick name in place of TIN and mobile when
// `sec_serv` of `setup` is "Y"; after Backspace the short name comes before
// the code). The placeholder row is the one of nature "NONE"; the mark is
// `select`.
#include "common/picklist.h"

namespace vemo::common {

inline constexpr const char* account_placeholder_name = "a.<<Create New Account >>";

picklist_def actsearch(bool sec_serv);

}  // namespace vemo::common
