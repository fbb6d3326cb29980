#pragma once
// The previous-year pass of the sales reports: the previous year's folder
// ("<org_code>\<first year - 1>\", gst::dialogs::last_year_folder) and whether
// it holds the sale lines.
#include <set>
#include <string>

#include "runtime/context.h"
#include "table/session.h"

namespace vemo::salesreports::frame {

inline constexpr const char* last_year_missing = "Last Year Not Found...";

// The folder, or empty when it holds no billdata.dbf (or org_fy holds no year).
std::string last_year(const runtime::context& ctx, const table::session& s);
// The open year's folder "<org_code>\<first year>\".
std::string this_year(const runtime::context& ctx);

// The user's selection as the masters' marks hold it, by code: groups (grp_mst's
// grp_yn), items (items' it_sel) and parties (actmst's select) marked "Y".
struct marks {
  std::set<std::string> groups, items, parties;
};
// The marks of the masters found on the session's path (a master or mark
// column that is missing gives none).
marks read_marks(table::session& s);
// Every mark of those masters made `m`'s: "Y" for a code in it, else blank;
// only the rows whose mark changes are written.
void put_marks(table::session& s, const marks& m);

}  // namespace vemo::salesreports::frame
