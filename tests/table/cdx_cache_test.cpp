/*
 * Runs the same random operations on a page_map and a std::map and compares them as it goes, then
 * page by page at the end. Each page carries the number of the step that stored it, so an outdated
 * page under the right offset is noticed too.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "table/format/cdx_cache.h"

namespace vemo::table::cdx_detail {
namespace {

// Random adds, drops and sweeps against a map: every page is found under its
// offset, also after the moves that erasing and growing make.
TEST(cdx_cache, page_map_keeps_what_a_map_keeps) {
  std::mt19937 g(3);
  page_map pages;
  std::map<uint32_t, uint32_t> model;
  auto page = [](uint32_t recno) {
    auto n = std::make_shared<node>();
    n->recs.push_back(recno);
    return n;
  };
  for (int op = 0; op < 200000; ++op) {
    // Only 5000 offsets are possible, so 200000 steps keep meeting pages already stored or erased.
    uint32_t off = 1024 + 512 * static_cast<uint32_t>(g() % 5000);
    switch (g() % 8) {
      case 0:
      case 1:
      case 2:
      case 3: {
        bool fresh;
        pages.get(off, fresh).n = page(static_cast<uint32_t>(op));
        // Has to come before the model is updated, or the offset would always count as known.
        ASSERT_EQ(fresh, !model.count(off));
        model[off] = static_cast<uint32_t>(op);
        break;
      }
      case 4:
      case 5:
        pages.erase(off);
        model.erase(off);
        break;
      case 6: {
        cached_page* p = pages.find(off);
        ASSERT_EQ(p != nullptr, model.count(off) == 1);
        if (p) {
          ASSERT_EQ(p->n->recs[0], model[off]);
        }
        break;
      }
      default:
        if (op % 1000 == 7) {
          // 1536 is three steps of 512, so a sweep takes every third offset: 1536 and 3072, but
          // not 1024.
          pages.drop_if([&](uint32_t at, const cached_page&) { return at % 1536 == 0; });
          std::erase_if(model, [](auto& e) { return e.first % 1536 == 0; });
        }
    }
    ASSERT_EQ(pages.size(), model.size());
  }
  for (auto& [off, rec] : model) {
    ASSERT_NE(pages.find(off), nullptr);
    EXPECT_EQ(pages.find(off)->n->recs[0], rec);
  }
  pages.clear();
  EXPECT_EQ(pages.find(1024), nullptr);
}

}  // namespace
}  // namespace vemo::table::cdx_detail
