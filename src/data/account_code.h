#pragma once
// The code rule of accounts and items and the search key of their names, with no
// dependency beyond the table engine, so that every creator of accounts and items
// (the account master, the schema upgrade, the structure check, the year-end
// carry) numbers and keys them alike.
//
// Code rule. Blank prefix: the largest numeric value of all codes (the number
// its leading digits form, 0 for a code beginning with a letter) plus one, in
// four digits ("0001" for an empty table). A prefix of one or two letters: the
// largest value of the characters after it among the codes beginning with the
// prefix, plus one, after the prefix in the digits left ("A001", "AB01").
// Deleted rows do not count; the area's filter is ignored. After 9999 (the
// letter and 999, two letters and 99) there is no code.
#include <optional>
#include <string>
#include <string_view>

#include "table/area.h"
#include "table/session.h"

namespace vemo::data {

// The numeric value of a code: its leading digits (leading blanks skipped); 0
// when it begins with anything else.
long code_value(std::string_view code);

// The next code of the code column `column` (`am_code` of actmst, `item_code` of
// items), or nullopt when the rule has none left. `prefix` is `act_alpha` of
// `setup2` or `item_alpha` of `printset`, trimmed, in capitals and cut to
// `prefix_len` letters (at most 2); blank for four-digit codes. Reads every row
// and leaves the area after its last row, without a filter, its order kept.
// Throws table_error when the area lacks the column.
std::optional<std::string> propose_code(table::area& a, std::string_view prefix,
                                        std::string_view column = "am_code", size_t prefix_len = 1);

// The messages of an exhausted code rule.
inline constexpr const char* codes_exhausted = "No further account code is free";
inline constexpr const char* item_codes_exhausted = "No further item code is free";

// `act_alpha` of `setup2`: setting(s, "setup2", "act_alpha") (settings.h).
std::string act_alpha(table::session& s);

// The search key of a name (`am_ptynew` of an account, `desc_new` of an item): the
// trimmed name without blanks, ".", "&", "\" and "/" ("M/S. A & B TRADERS" gives
// "MSABTRADERS").
std::string search_key(std::string_view name);

}  // namespace vemo::data
