#pragma once
// The agent list and the canteen member list without windows: the agents
// numbered in name order (qmc_no), the list cursor tmpagt and its layout run
// (agtlist, or qmclist in the member mode); and the member list's month check
// of the bills against each member's limit.
#include <string>

#include "base/decimal.h"
#include "platform/report_render.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* month_refusal = "Enter 1-12 For Jan-Dec";

// Whether `qmc` of printset is "Y" (the rows of agtmst are canteen members).
bool member_mode(table::session& s);

// Sets agtmst to name order (tag agt_name) and numbers the rows its filter lets
// through from 1 into qmc_no; the others keep their numbers. The area is left in
// name order on its first row.
void number_agents(table::area& agtmst);

// The cursor tmpagt: every column of agtmst for the rows of the whole table
// (whatever its filter) whose name begins neither with "a" nor "[", whose code is
// not "0000" and whose qmc_sr is not "X", in name order.
table::area& make_tmpagt(table::session& s, table::area& agtmst);

// What the list prints besides the rows: the company's name, and the month of the
// member list's last check (lmtmnt 0 and lmtmonth empty before one).
struct agent_list_values {
  std::string org_name;
  std::string lmtmonth;
  int lmtmnt = 0;
};
// number_agents, make_tmpagt, then the layout agtlist (qmclist for `members`) of
// `layout_folder` over tmpagt from its first row. agtmst is left in name order.
// Throws std::runtime_error when the layout is missing.
platform::report_document agent_list(table::session& s, table::area& agtmst, bool members,
                                     const agent_list_values& v, const std::string& layout_folder);
// The files of the modes "D" and "E": \xlsfile\agtlist.pdf, \xlsfile\qmclist.xlsx, ...
std::string agent_list_file(bool members, bool pdf);

// "MAY-2024" for month 5 of the year "2024-2025", "FEB-2025" for month 2;
// empty for a month outside 1 to 12.
std::string limit_month(int month, const std::string& org_fy);

// The month check: for every row the filter of agtmst lets through, qmc_avail =
// the sum of im_net_amt of the bills (billmst, every kind) with its code as
// im_agcode, dated in `month` and not cancelled (im_cancel "Y"), and qmc_bal =
// qmc_limit less that. The area's current row stays.
void check_limits(table::session& s, table::area& agtmst, int month);
// qmc_avail and qmc_bal set to 0 on every row the filter lets through.
void clear_limits(table::area& agtmst);

}  // namespace vemo::masters
