#pragma once
// The account code rule and the search key of `actmst`, with no dependency
// beyond the table engine, so that every creator of accounts (the account
// master, the schema upgrade, the year-end carry) numbers them alike.
//
// Code rule. Blank prefix: the largest numeric value of all codes (the number
// its leading digits form, 0 for a code beginning with a letter) plus one, in
// four digits ("0001" for an empty table). A prefix letter: the largest value
// of characters 2 to 4 among the codes beginning with that letter, plus one,
// after the letter in three digits ("A001"). Deleted rows do not count; the
// area's filter is ignored. After 9999 (the letter and 999) there is no code.
#include <optional>
#include <string>
#include <string_view>

#include "table/area.h"
#include "table/session.h"

namespace vemo::data {

// The numeric value of a code: its leading digits (leading blanks skipped); 0
// when it begins with anything else.
long code_value(std::string_view code);

// The next code, or nullopt when the rule has none left. `prefix` is
// `act_alpha` of `setup2`; blank for four-digit codes. Reads every row and
// leaves the area after its last row, without a filter.
std::optional<std::string> propose_code(table::area& actmst, std::string_view prefix);

// The message of an exhausted code rule.
inline constexpr const char* codes_exhausted = "No further account code is free";

// `act_alpha` of `setup2` (opened when it is not open; blank when the table or
// the column is missing).
std::string act_alpha(table::session& s);

// The search key `am_ptynew`: the trimmed name without blanks, ".", "&", "\"
// and "/".
std::string search_key(std::string_view name);

}  // namespace vemo::data
