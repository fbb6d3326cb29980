#pragma once
// The one-group pick of the sale text reports: a pop-up "Group Master" of the
// group names in name order; the group highlighted at Enter, left the current
// row of grp_mst.
#include <optional>

#include "platform/forms/form.h"
#include "salesreports/frame/forms/option_part.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

std::optional<frame::picked> pick_group(platform::form& f, table::session& s);

}  // namespace vemo::salesreports::sale
