// Keys so wide that an interior page holds two entries (a stock row's item, date,
// direction and 150-character narration): thousands of rows added in any order
// keep a tree that every user can still walk and seek.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <cstdio>
#include <string>
#include <vector>

#include "table/format/dbf.h"
#include "table/format/memfs.h"
#include "table/index.h"

namespace vemo::table {
namespace {

TEST(cdx_wide_keys, thousands_of_rows_in_random_order_stay_in_order) {
  for (bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    memfs fs;
    {
      structure s;
      s.add("icode", 'C', 4);
      s.add("dt", 'D', 8);
      s.add("io", 'C', 1);
      s.add("nart", 'C', 150);
      area a("t", dbf_store::create(fs, "t.dbf", s, table_format::vfp));
      index_on(a, fs, {.name = "k", .key = "ICODE+DTOS(DT)+IO+NART"});
    }
    auto a = std::make_unique<area>("t", dbf_store::open(fs, "t.dbf", exclusive));
    open_cdx_orders(*a, fs);
    std::mt19937 rng(7);
    auto text = [&rng](size_t len) {
      std::string t;
      for (size_t k = 0; k < len; ++k) t += char('A' + rng() % 26);
      return t;
    };
    const int n = 6000;
    std::vector<std::pair<std::string, uint32_t>> want;  // key, record
    std::vector<std::string> head(n + 1);                // the key before the narration
    for (int i = 1; i <= n; ++i) {
      const std::string code = std::string("00") + char('0' + rng() % 10) + char('0' + rng() % 10);
      const int m = 4 + int(rng() % 9), d = 1 + int(rng() % 28);
      const std::string io = rng() % 2 ? "I" : "O";
      const std::string nart = text(150);
      char dtos[9];
      snprintf(dtos, sizeof dtos, "2024%02d%02d", m, d);
      head[i] = code + dtos + io;
      a->append({{"icode", value(code)},
                 {"dt", value(base::date(2024, m, d))},
                 {"io", value(io)},
                 {"nart", value(nart)}});
      want.emplace_back(head[i] + nart, uint32_t(i));
    }
    // A third of the keys move: each leaves its place in the tree for another.
    for (int i = 3; i <= n; i += 3) {
      a->go(uint32_t(i));
      const std::string nart = text(150);
      a->replace({{"nart", value(nart)}});
      want[size_t(i - 1)].first = head[i] + nart;
    }
    std::sort(want.begin(), want.end());
    a->set_order("k");
    std::vector<std::pair<std::string, uint32_t>> seen;
    for (a->go_top(); !a->eof(); a->skip()) seen.emplace_back(std::string(), a->recno());
    ASSERT_EQ(seen.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) ASSERT_EQ(seen[k].second, want[k].second) << k;
    // Every key is found by a seek.
    for (size_t k = 0; k < want.size(); k += 97) {
      ASSERT_TRUE(a->seek(value(want[k].first))) << k;
      EXPECT_EQ(a->recno(), want[k].second);
    }
  }
}

}  // namespace
}  // namespace vemo::table
