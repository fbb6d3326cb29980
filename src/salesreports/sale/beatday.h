#pragma once
// The beat-wise and the day-wise sale over the bill headers of a period.
//   beatwise  one pass of billmst along imvrnum, each party looked up by code:
//             the bills of the salesman's parties (am_grp), of one beat day
//             (am_tour, 0 every day), credit (im_bc "B"), cash ("C") or both,
//             not cancelled; rows of net 0 dropped, the rest by date, kind and
//             number, numbered into sn; into `tmpexp`.
//   daysale   one pass of the period's headers summed per party and day: a row
//             per party that has a bill in the period (cancelled bills too),
//             the net amounts of its live bills in day1 to day31, by name,
//             rows of 0 dropped, numbered into srn; into `tmpcomm`, with the
//             column headings `ad`. At most 31 days.
// Bills of every kind and series count; returns are not subtracted.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

enum class bill_type { credit = 1, cash, both };

struct beat_request {
  base::date dt, dt1;
  std::string salesman;  // slcode
  long tday = 0;         // the beat day; 0 every day
  bill_type type = bill_type::credit;
};

// `tmpexp` in its final order, on its first row.
table::area& beat_sale(table::session& s, const beat_request& r);
// The salesmen: gp_name of gp_mast from its first row, trimmed.
std::vector<std::string> salesmen(table::session& s);

inline constexpr const char* day_gap_message = "Day Gap Not Exceed Then 31 days";
// Whether the period is longer than the 31 days a day-wise run may take.
bool day_gap_too_long(base::date from, base::date to);

struct day_result {
  table::area* cursor = nullptr;
  std::array<std::string, 31> ad;  // "dd/mm/yyyy" for the days of the period, else 12 blanks
};
// `tmpcomm` on its first row and the headings; nothing is run when the
// period is longer than 31 days (cursor null).
day_result day_sale(table::session& s, base::date dt, base::date dt1);

}  // namespace vemo::salesreports::sale
