#pragma once
// The previous-year pass of the sales reports: the previous year's folder
// ("<org_code>\<first year - 1>\", gst::dialogs::last_year_folder) and whether
// it holds the sale lines.
#include <string>

#include "runtime/context.h"
#include "table/session.h"

namespace vemo::salesreports::frame {

inline constexpr const char* last_year_missing = "Last Year Not Found...";

// The folder, or empty when it holds no billdata.dbf (or org_fy holds no year).
std::string last_year(const runtime::context& ctx, const table::session& s);
// The open year's folder "<org_code>\<first year>\".
std::string this_year(const runtime::context& ctx);

}  // namespace vemo::salesreports::frame
