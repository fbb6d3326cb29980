#pragma once
// The bulk e-way bill selection: sale bills of one date gathered into the cursor
// `eway` (gst/menu/cursors.h create_bulk_eway), one row per bill, with the values
// its e-way bill needs beyond the bill, for correction in a grid. It writes no
// file and changes no table.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "table/session.h"

namespace vemo::edocs {

// The place-of-supply list of the grid: 38 rows, without 28 and 38.
const std::vector<std::string>& bulk_states();

struct bulk_bill {
  uint32_t recno = 0;  // of billmst
  std::string line;    // the row of the popup "Invoice List "
};
// The bills of `day` in `billmst` (by its tag imdate when it has it), in the order
// of kind, series and number.
std::vector<bulk_bill> bills_of_day(table::session& s, const base::date& day);

// Adds the bill at `recno` of billmst to `eway`: the bill's values, its party's
// (`actmst` by im_ccode), "URP" for a party without GSTIN, then the export rule
// (a sale type of `invsetup` with `sc` "O": PIN "999999", "URP" and "99-OTHER
// COUNTRIES"). A value longer than its column is cut. A bill already listed is
// refused with "This invoice Already Entered" and its row stays as it is; the
// message, or empty when added.
std::string add_bulk_bill(table::session& s, uint32_t recno);

// The check of a "Pin Code" cell: the message, or empty when accepted.
std::string bulk_pin_check(const std::string& text);

// The transporters of `tpt_mast` with a name, in name order: name and GSTIN.
std::vector<std::pair<std::string, std::string>> transporters(table::session& s);

}  // namespace vemo::edocs
