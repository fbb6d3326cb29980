#pragma once
// The company's profile in a year's archive: its row of the program folder's
// table company, kept as the member company.profile so that a restore into
// another program folder can bring back the GSTIN, the address and the switches
// the year's forms read.
//
// The text is one "column=value" line per column, the values as the table holds
// them (its code page, blanks kept). The protected e-filing password travels as
// it is stored: without this installation's key it reads empty and is asked for
// again.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "table/area.h"

namespace vemo::data {

inline constexpr const char* profile_member = "company.profile";

using company_profile = std::map<std::string, std::string>;  // column (lower case) -> value

// The current row of `company` as the archive keeps it.
std::string profile_text(const table::area& company);
// The columns of a profile text; lines that are no "column=value" are passed over.
company_profile parse_profile(const std::string& text);
// The profile kept in `archive`, nullopt when it holds none. Throws base::failure
// when the archive cannot be read.
std::optional<company_profile> archived_profile(const std::string& archive);

// The columns whose values differ between the current row of `company` and
// `p` (blanks at the right ignored; the protected password, which another
// installation cannot read, is not compared). Columns the table lacks are left out.
std::vector<std::string> profile_changes(const table::area& company, const company_profile& p);
// Writes `p` into the current row of `company`, every column the table has but
// org_code, which names the company's folder and stays as it is.
void apply_profile(table::area& company, const company_profile& p);

}  // namespace vemo::data
