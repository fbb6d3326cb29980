// A walk over a tag's entries gives, in one pass, what stepping entry by entry gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "table/area.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"
#include "table/index.h"
#include "table/order.h"

namespace vemo::table {
namespace {

using entries = std::vector<std::pair<std::string, uint32_t>>;

// Record number 0 sorts before every real row, so the start is the first entry whose key is not
// below `from`, including the lowest row of a repeated key. The limit is tested before an entry is
// taken.
entries stepped(const tag_store& t, const std::string& from, size_t most) {
  entries out;
  for (auto e = t.lower_bound({from, 0}); e && out.size() < most; e = t.after(*e))
    out.emplace_back(e->key, e->recno);
  return out;
}

// Here the limit is tested after an entry is taken, so `most` must be at least 1 for the result to
// match stepped().
entries walked(const tag_store& t, const std::string& from, size_t most) {
  entries out;
  t.walk({from, 0}, [&](std::string_view k, uint32_t r) {
    out.emplace_back(std::string(k), r);
    return out.size() < most;
  });
  return out;
}

TEST(tag_walk, gives_the_entries_stepping_gives_and_stops_when_told) {
  memfs fs;
  structure s;
  s.add("CODE", 'C', 6);
  {
    auto a = std::make_unique<area>("t", dbf_store::create(fs, "t.dbf", s, table_format::vfp));
    // Keys of three letters over many leaf pages, with repeats.
    for (int i = 0; i < 3000; ++i)
      a->append({{"CODE", value(std::string(1, "ABC"[i % 3]) + std::to_string(1000 + i % 997))}});
    // The letter and the number repeat together after 3 * 997 = 2991 rows, so the last nine rows
    // repeat the keys of the first nine: A1000 is held by rows 1 and 2992.
    index_on(*a, fs, {"code", "CODE"});
  }
  auto memory = memory_tags();
  for (bool exclusive : {false, true}) {
    auto a = std::make_unique<area>("t", dbf_store::open(fs, "t.dbf", exclusive));
    open_cdx_orders(*a, fs);
    order& o = *a->find_order("code");
    if (!exclusive) {
      std::vector<tag_entry> all;
      for (auto e = o.entries().first(); e; e = o.entries().after(*e)) all.push_back(*e);
      // Filled on the shared pass only; the exclusive pass compares the same entries again, as no
      // row changes between them.
      memory->load(all);
    }
    struct walk_case {
      const char* from;
      size_t most;
    };
    // The starts cover the whole tag, a key prefix, a stop partway, the last entry (C1996, row
    // 2991 alone), a start past the end, and a stop at the first entry.
    for (const tag_store* t : {&o.entries(), memory.get()})
      for (const walk_case& c : {walk_case{"", 5000}, walk_case{"B", 5000}, walk_case{"B1500", 40},
                                 walk_case{"C1996", 5000}, walk_case{"Z", 10}, walk_case{"A", 1}})
        EXPECT_EQ(walked(*t, c.from, c.most), stepped(*t, c.from, c.most))
            << c.from << (exclusive ? " exclusive" : " shared");
    // Equal results could both lack entries; the count rules that out.
    EXPECT_EQ(walked(o.entries(), "", 5000).size(), 3000u);
  }
}

TEST(tag_walk, sees_rows_another_user_appended) {
  memfs fs;
  structure s;
  s.add("CODE", 'C', 6);
  {
    auto a = std::make_unique<area>("t", dbf_store::create(fs, "t.dbf", s, table_format::vfp));
    // Each of K0 to K49 gets ten rows; K7 has rows 8, 58, up to 458.
    for (int i = 0; i < 500; ++i) a->append({{"CODE", value("K" + std::to_string(i % 50))}});
    index_on(*a, fs, {"code", "CODE"});
  }
  auto open = [&] {
    auto a = std::make_unique<area>("t", dbf_store::open(fs, "t.dbf", false));
    open_cdx_orders(*a, fs);
    return a;
  };
  auto mine = open();
  auto other = open();
  const tag_store& t = mine->find_order("code")->entries();
  auto of_k7 = [&] {
    std::vector<uint32_t> out;
    // Keys are padded to the column's six characters, so both the start and the comparison carry
    // the blanks.
    t.walk({"K7    ", 0}, [&](std::string_view k, uint32_t r) {
      if (k != "K7    ") return false;
      out.push_back(r);
      return true;
    });
    return out;
  };
  // This walk also makes `mine` read the tag before the other handle changes it.
  EXPECT_EQ(of_k7().size(), 10u);
  other->append({{"CODE", value("K7")}});
  const std::vector<uint32_t> seen = of_k7();
  ASSERT_EQ(seen.size(), 11u);
  // Entries of equal key follow record order, so the new row 501 comes last.
  EXPECT_EQ(seen.back(), 501u);
}

}  // namespace
}  // namespace vemo::table
