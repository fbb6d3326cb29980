#include "data/update1.h"

#include "data/newfile.h"

namespace vemo::data {

const std::vector<const level_block*>& update1_blocks() {
  static const std::vector<level_block> blocks = [] {
    auto all = levels_0_6();
    for (auto& b : levels_7_13()) all.push_back(std::move(b));
    return all;
  }();
  static const std::vector<const level_block*> order = [] {
    std::vector<const level_block*> out;
    for (const auto& b : blocks) out.push_back(&b);
    return out;
  }();
  return order;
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
