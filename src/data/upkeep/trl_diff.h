#pragma once
// Trial difference: what keeps the trial balance from agreeing, as a text list.
//
// Blocks, in order: the opening difference (only when the opening debits and
// credits differ); every voucher dated from `from` to `to` whose debits and credits
// differ or that has a line with an empty or unknown account code, by type, date
// and number; every voucher dated outside the year, with the same figures. Written
// to `path` (diff.prn of the program folder) and loaded into the cursor `cb`
// (narr C(120)) for the viewer. Opens actmst and vou_trn shared when they are not
// open.
#include <string>
#include <vector>

#include "base/date.h"
#include "data/upkeep/indexing.h"

namespace vemo::data {

// The lines of the list (the file holds each preceded by a line end).
std::vector<std::string> trl_diff_lines(table::session& s, base::date from, base::date to,
                                        table::filesystem& fs = table::disk());

void trl_diff(table::session& s, base::date from, base::date to, const std::string& path,
              table::filesystem& fs = table::disk());

}  // namespace vemo::data
