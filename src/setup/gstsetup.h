#pragma once
// The rules of the GST tax row grid `gstsetup`, without windows.
#include <optional>
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "table/area.h"

namespace vemo::setup {

inline constexpr const char* enter_s_or_p = "Enter S or P";
inline constexpr const char* enter_y_or_n_cell = "Enter Y or N";

// "Sgst%": a whole GST rate typed there is split (18 gives 9 and 9, 12 gives 6,
// 5 gives 2.5, 28 gives 14); a half rate (9, 6, 2.5, 14) is copied into CGST;
// any other rate leaves CGST as it was. The new CGST rate.
base::decimal cgst_after_sgst(const base::decimal& typed, const base::decimal& cgst);
// The SGST rate stored for what was typed.
base::decimal sgst_after_sgst(const base::decimal& typed);

// "Type": the entry's first letter must be S or P in either case.
bool type_ok(std::string_view typed);
// "Sale" for an entry beginning with S (s), "Purc" for P (p); otherwise as typed.
// A lone letter or the whole word is made so at once, others on leaving.
std::string type_stored(std::string_view typed);
std::string type_on_exit(std::string_view stored);

// "R/Off Tax" and "Info": y and n made capitals; nullopt for anything but Y, N or blank.
std::optional<std::string> yn_cell(std::string_view typed);

// "EXIT": the GST rows (those the area's filter shows) without an account code
// are deleted; then, from the first, types are made "Sale" or "Purc" and the first
// row with an account but no type or no category stops the walk. The warning
// ("Type Empty for " or "Group Empty for " and the trimmed account name), or
// nullopt.
std::optional<std::string> exit_cleanup(table::area& vatsetup);

}  // namespace vemo::setup
