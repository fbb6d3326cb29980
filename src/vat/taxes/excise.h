#pragma once
// The excise figures of one item group (the items whose item_grpcd is grpcd,
// taken in one pass over items). A receipt is an inward stock row, less an
// outward one of a type other than "SL"; an issue is a bill line (billdata),
// so a sale counts once. Each item's stock rows are one run of mrt_icode in
// mrticdt, its bill lines one run of idicdt; the days and months are summed
// from those runs.
//   rgreg  the daily register dt..dt1 into the cursor `rgreg`: a row for each
//          day with a receipt or an issue (the first row taking the opening at
//          the start of dt; one row of dt when nothing moves), the day's excise
//          bills (billmst by imdate, im_examt not 0, of every item) giving the
//          assessable value and duties, and the running balance.
//   exmon  the monthly report into the cursor `rgreg` (tag iname active): per
//          item "OPENING" and the months April to March, each month's receipts,
//          their value, issues and their value.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat::taxes {

struct rgreg_request {
  std::string grpcd;
  base::date dt, dt1;
};

table::area& rgreg(table::session& s, const rgreg_request& r);

// fy is org_fy ("2024-2025"): the first year labels April to December, the
// second January to March.
table::area& exmon(table::session& s, const std::string& grpcd, const std::string& fy);

}  // namespace vemo::vat::taxes
