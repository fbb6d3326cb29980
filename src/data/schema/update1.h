#pragma once
// update1: the schema levels 0 to 13 of the billing side (ladder.h).
//
// It works while the counter is at most 13: level 0 runs at a counter of 0 or
// below, every later block when the counter equals its level, and newfile runs
// between levels 1 and 2. So a folder at level 0 climbs to 13 in one run, and a
// run that stopped inside a level (counter 1 to 13) is finished by the next start
// from that level's first step. At 13 the block of level 13 repeats its tests
// (it stores 13) and finds its work done; above 13 nothing runs.
#include <vector>

#include "data/schema/ladder.h"

namespace vemo::data {

std::vector<level_block> levels_0_6();
std::vector<level_block> levels_7_13();
// Every block of update1, in order.
const std::vector<const level_block*>& update1_blocks();

void update1(upgrade& u);

}  // namespace vemo::data
