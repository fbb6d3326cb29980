#pragma once
// The route-wise pick-up table of one day: the bags of the bills of one route
// (agent im_agcode) laid out in at most 40 columns, into `tmppick`.
//   by_bill  rows are items, columns the route's bills by party, kind, series
//            and number, each headed by its party's name (25 characters);
//   by_item  rows are parties, columns the items sold on the route in code
//            order, each headed by its short name or the first 15 characters
//            of its name.
// Rows of no bags go; the rest by name, numbered into srn. A cancelled bill
// takes no column and adds no bags (V6 of the sales reports' frame). What lies
// beyond the 40th column is counted in `left_out`.
#include <array>
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

enum class pick_arrangement { by_bill = 1, by_item = 2 };
inline constexpr size_t pick_columns = 40;

inline constexpr const char* pick_day_message = "Day Gap Not Exceed Then 1 days";
// Whether the period spans more than the one day a run may take.
bool pick_days_too_many(base::date from, base::date to);

struct pickup_result {
  table::area* cursor = nullptr;             // null when the period was refused
  std::array<std::string, pick_columns> ad;  // headings, 35 blanks where no column
  long left_out = 0;                         // bills (by_bill) or items (by_item) beyond the 40th
};
pickup_result route_pickup(table::session& s, base::date dt, base::date dt1,
                           const std::string& agent, pick_arrangement how);
// Our note after the preview when columns were left out; empty when none.
std::string pick_left_out_message(const pickup_result& r, pick_arrangement how);

}  // namespace vemo::salesreports::analysis
