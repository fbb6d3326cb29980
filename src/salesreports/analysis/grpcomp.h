#pragma once
// The month sale comparisons into the cursor `grpcomp` (no tag: rows in the
// order added). For a month m, the month set is the documents of calendar
// month m and the up-to set the months of the year from April to m; a month
// outside 1 to 12 has neither.
//   group  every live line (id_cancel not "Y") of billdata read once and filed
//          under its item's group (a line of a missing item under none); the
//          groups of grp_mst in name order get a row when month amount, up-to
//          amount and up-to quantity are not all 0.
//   party  every live bill (im_cancel not "Y") of billmst read once, its
//          im_net_amt summed per party; the accounts of actmst in name order
//          get a row when month and up-to amounts are not both 0; the
//          quantities stay 0.
// The previous year, when its folder is given, is read the same way from the
// tables opened beside the open ones (lgrp_mst, litems, lbilldata or lactmst,
// lbillmst); a row of it (month and up-to amounts not both 0) goes into the
// row whose trimmed grpnm equals its trimmed name, or a new one after all
// others, taking its code and name.
#include <optional>
#include <string>

#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

enum class comparison { group, party };

// Whether a date of calendar month `of` falls in the month set and the up-to
// set of the chosen month `m`.
bool in_month(int of, int m);
bool in_upto(int of, int m);

// The headings: "JAN-2025" and "JAN-2024" for month 1 of 2024-2025; nullopt
// for a month outside 1 to 12 (or an org_fy without a year).
struct month_heading {
  std::string monnm, lmonnm;
};
std::optional<month_heading> heading_of(int month, const std::string& org_fy);

// The cursor made anew and empty.
table::area& create_grpcomp(table::session& s);

// The previous year's tables of `kind` opened shared beside the open ones from
// `folder` ("<org_code>\<year>\"), copies of those names closed first.
void open_last_year(table::session& s, comparison kind, const std::string& folder);

struct comparison_request {
  comparison kind = comparison::group;
  int month = 0;
  std::string last_year;  // the previous year's folder; empty when there is none
};
// The cursor emptied and filled; on its first row.
table::area& month_comparison(table::session& s, const comparison_request& r);

}  // namespace vemo::salesreports::analysis
