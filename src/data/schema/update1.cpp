#include "data/schema/update1.h"

#include "data/schema/newfile.h"

namespace vemo::data {

const std::vector<const level_block*>& update1_blocks() {
  static const block_list l = join_blocks(levels_0_6(), levels_7_13());
  return l.order;
}

void update1(upgrade& u) {
  if (stored_level(u.s) > 13) return;
  u.s.close_all();
  for (const auto* b : update1_blocks()) {
    // newfile runs after level 1, before level 2 changes the tables it makes.
    if (b->level == 2 && stored_level(u.s) == 2) newfile(u);
    run_block(u, *b);
  }
  u.s.close_all();
}

}  // namespace vemo::data
