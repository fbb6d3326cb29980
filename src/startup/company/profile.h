#pragma once
// The open company's profile around a year's backup and restore: its row of
// table company goes into the archive, and a restore offers the archived row
// back when this program folder's differs from it.
#include <optional>
#include <string>

#include "data/upkeep/profile.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::startup {

// The open company's row (by org_code) as the archive keeps it; empty when the
// program folder has no row of that code.
std::string company_profile_text(table::session& s, const runtime::context& ctx);

enum class profile_outcome { none, same, added, taken, kept };

// After a year was restored: the archived profile `p` of the open company. A
// missing row is added from it; a row that differs is changed to it when the
// user agrees. Either way the company globals follow the row.
profile_outcome take_profile(table::session& s, runtime::context& ctx,
                             const std::optional<data::company_profile>& p, runtime::messages& m);

}  // namespace vemo::startup
