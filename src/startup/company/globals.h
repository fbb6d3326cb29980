#pragma once
// The context members that stand for the columns of company and sysinfo.ini.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/context.h"

namespace vemo::startup {

// The member of the company column `name` (case-insensitive); nullptr for a column
// the context has no member for.
std::string* company_global(runtime::context& ctx, std::string_view name);
// The member of the rights column `name`; nullptr when none.
std::string* right_global(runtime::context& ctx, std::string_view name);

}  // namespace vemo::startup
