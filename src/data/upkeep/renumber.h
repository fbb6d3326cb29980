#pragma once
// Voucher header rebuild: makes vou_mst agree with the voucher lines again. Lines
// without a number or with a zero amount are marked deleted; journal lines ("JV")
// get vou_tct "T"; every distinct date, type and number of the live lines has one
// live header after it (a matching header is kept, a missing one appended before
// the stale and doubled ones are marked deleted). Numbers are not changed. Both
// tables are opened shared and changed row by row under the posting hold
// (books_hold.h); they stay open.
#include "data/upkeep/indexing.h"

namespace vemo::data {

void renumber(table::session& s, const progress& show = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::data
