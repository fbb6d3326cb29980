#pragma once
// The earlier rates of a line's item beside the sale line grid: the cursors
// `lastrate` (earlier sale lines of the item to the party) and `lastpur`
// (earlier purchase lines of the item), and the average purchase rate. This
// year's lines come from `billdata` (tag idccic) and `purdata` (tag idicdt);
// when fewer than 2 rows were found, last year's tables of the folder
// last_year_folder() are read as well. Last year's tables are opened read-only
// for the reading and closed again.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::dialogs {

// Makes the two cursors empty (replacing those of the same names).
void create_earlier_cursors(table::session& s);

// "<org_code>\<first year - 1>\" of the year chosen; empty when `org_fy` holds no year.
std::string last_year_folder(const runtime::context& ctx);

// Last year's table `name` of `folder` opened under `alias` for `fn`,
// and closed again (the selected area put back); false when it does not exist.
bool with_last_year(table::session& s, const std::string& folder, const char* name,
                    const char* alias, const std::function<void(table::area&)>& fn);

// Fills `lastrate` with the sale lines of item `icode` to party `pcode`, newest
// first; the number of rows.
size_t fill_lastrate(table::session& s, std::string_view icode, std::string_view pcode,
                     const std::string& last_year);
// Fills `lastpur` with the purchase lines of item `icode`, newest first, the
// supplier's name from the accounts; the number of rows.
size_t fill_lastpur(table::session& s, std::string_view icode, const std::string& last_year);
// "Avt.Pur " and the average purchase rate of this year's lines (sum of amounts /
// sum of quantities, 2 decimals), or "Avt.Pur " alone when the quantities sum to 0.
std::string average_purchase(table::session& s, std::string_view icode);

}  // namespace vemo::gst::dialogs
