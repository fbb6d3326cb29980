#pragma once
// The discount report `discrep`: the bills of a period that carry bill
// discount rates, party by party (parties in name order, then code), each with
// its net amount, its sale of discountable items (of one item group, or all),
// the rates and the discount they give in turn, with party totals and a grand
// total, as the text report SPL_DISC.PRN. Bills are read along imcdedt and
// their lines in one pass.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "salesreports/frame/text_road.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct discrep_request {
  base::date dt, dt1;
  bool screen = true;  // psf 1, else the printer's codes
  std::string grpcd;   // one item group (grp 1), or all when empty
  std::string grpnm;   // its name, for the page header
};

// SPL_DISC.PRN, 100 wide in the viewer at font 11; a page breaks above line 58.
frame::text_road discrep_road();

// Writes the report over the open tables (billmst, billdata, items, actmst);
// its path.
std::filesystem::path discrep_report(table::session& s, const runtime::context& ctx,
                                     const discrep_request& r);

}  // namespace vemo::salesreports::sale
