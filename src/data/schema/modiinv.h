#pragma once
// modiinv: the billing side's start upgrade of the open year folder.
//
// In order: closes all tables; makes the export folder \xlsfile\ when missing;
// makes printset with its first row when missing; adds `sheller` ("N") to setup;
// in a single-user installation (`lan` of stamp false) packs vou_trn, vou_mst,
// billdata, billmst and mr_trn; adds `up_inv` (0) to setup; runs update1 and
// newfile; then the ladder's blocks from level 13 on.
//
// Packing: a table is packed only when it holds a row marked deleted, so packing
// writes nothing otherwise; a table that cannot be had exclusively (another user
// has it open) is left unpacked and the start goes on.
//
// A printset made in a folder whose counter is already above 0 gets at once the
// columns and first values that the levels passed would have given it. A printset
// found without its row (a creation that stopped) gets its first row.
//
// Failures of the other steps are the table engine's errors; what was done stays
// done, and the level in progress runs again at the next start.
#include <vector>

#include "data/schema/ladder.h"

namespace vemo::data {

void modiinv(upgrade& u);

// The ladder's blocks from level 13 on, in order.
std::vector<level_block> levels_13_18();
std::vector<level_block> levels_19_24();
const std::vector<const level_block*>& ladder_blocks();
// Every block of the schema levels, update1's first.
const std::vector<const level_block*>& schema_blocks();

// printset's columns as made here, and its first values.
std::vector<column> printset_columns();
table::changes printset_defaults();

}  // namespace vemo::data
