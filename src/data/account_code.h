#pragma once
// The code of the next new account in actmst, as the account master proposes it:
// with no prefix letter (`act_alpha` of setup2 empty or missing), the highest code
// read as a number (a code that begins with a letter counts as 0) plus one, in
// four digits with leading zeros; with a prefix letter, that letter and the
// highest number in characters 2 to 4 among the codes that begin with it, plus
// one, in three digits. Throws table_error when no code is left.
#include <string>
#include <string_view>
#include <vector>

#include "table/session.h"

namespace vemo::data {

std::string next_account_code(table::session& s);
// The same rule over a list of codes and a prefix (blank for none).
std::string next_account_code(const std::vector<std::string>& codes, std::string_view prefix);

}  // namespace vemo::data
