#pragma once
// Voucher header rebuild: makes vou_mst agree with the voucher lines again. Every
// header is marked deleted; lines without a number or with a zero amount are marked
// deleted; journal lines ("JV") get vou_tct "T"; every distinct date, type and
// number of the live lines gets one header. Numbers are not changed. Both tables
// are opened shared and changed row by row; they stay open.
#include "data/upkeep/indexing.h"

namespace vemo::data {

void renumber(table::session& s, const progress& show = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::data
