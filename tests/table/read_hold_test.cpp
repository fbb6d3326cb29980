// A read hold over a shared table with a structural index: one walk reads a
// stable state, writers wait for its end, and the next walk sees their changes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/temp_folder.h"
#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"
#include "table/index.h"

namespace vemo::table {
namespace {

structure columns() {
  structure s;
  s.add("CODE", 'C', 4);
  s.add("AMT", 'N', 8);
  s.add("PAD", 'C', 100);
  return s;
}

// Rows of codes A001..A004 in turn, amount 1 each, with a tag on CODE.
void make_table(filesystem& fs, const std::string& path) {
  auto a = std::make_unique<area>("t", dbf_store::create(fs, path + ".dbf", columns(), table_format::vfp));
  for (int i = 0; i < 4000; ++i)
    a->append({{"CODE", value("A00" + std::to_string(1 + i % 4))}, {"AMT", value(1)}});
  index_on(*a, fs, {"code", "CODE"});
}

std::unique_ptr<area> open_shared(filesystem& fs, const std::string& path) {
  auto a = std::make_unique<area>("t", dbf_store::open(fs, path + ".dbf", false));
  open_cdx_orders(*a, fs);
  return a;
}

// The sum of AMT over the rows of `code` (entries walked, rows read by number).
long long sum_of(area& a, const std::string& code) {
  const order& o = *a.find_order("code");
  const structure& l = a.layout();
  const field& amt = l[static_cast<size_t>(l.find("AMT"))];
  const uint32_t rows = a.reccount();
  std::string rec;
  long long sum = 0;
  for (auto e = o.entries().lower_bound({code, 0}); e && e->key.compare(0, code.size(), code) == 0;
       e = o.entries().after(*e)) {
    if (e->recno > rows) continue;
    a.data().load(e->recno, rec);
    sum += column_value(amt, rec, l).number().to_ll();
  }
  return sum;
}

struct read_hold_files : ::testing::TestWithParam<bool> {
  memfs mem;
  std::filesystem::path dir;
  std::string path;
  filesystem& fs() { return GetParam() ? disk() : static_cast<filesystem&>(mem); }
  void SetUp() override {
    if (GetParam()) {
      dir = vemo::testing::fresh_folder("vemo_read_hold");
      path = (dir / "t").string();
    } else {
      path = "t";
    }
    make_table(fs(), path);
  }
  void TearDown() override {
    if (GetParam()) std::filesystem::remove_all(dir);
  }
};

TEST_P(read_hold_files, changes_made_elsewhere_are_seen_by_the_next_walk) {
  auto a = open_shared(fs(), path);
  auto b = open_shared(fs(), path);
  {
    read_hold h(*a);
    EXPECT_EQ(sum_of(*a, "A002"), 1000);
    EXPECT_EQ(sum_of(*a, "A002"), 1000);  // again from what the hold read
  }
  // Another user rewrites a row of the run, moves one into it and appends one.
  b->go(2);
  b->replace("AMT", value(50));
  b->go(3);
  b->replace("CODE", value("A002"));
  b->append({{"CODE", value("A002")}, {"AMT", value(7)}});
  {
    read_hold h(*a);
    EXPECT_EQ(sum_of(*a, "A002"), 1000 + 49 + 1 + 7);
    EXPECT_EQ(sum_of(*a, "A003"), 999);
  }
  EXPECT_EQ(sum_of(*a, "A002"), 1057);  // without a hold, the same
  // Holds nest; the area may change once the last one ends.
  {
    read_hold outer(*a);
    {
      read_hold inner(*a);
      EXPECT_EQ(sum_of(*a, "A001"), 1000);
    }
    EXPECT_THROW(a->append({{"CODE", value("A001")}}), table_error);
  }
  a->append({{"CODE", value("A001")}, {"AMT", value(3)}});
  read_hold h(*b);
  EXPECT_EQ(sum_of(*b, "A001"), 1003);
}

INSTANTIATE_TEST_SUITE_P(files, read_hold_files, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "disk" : "memory"; });

TEST(read_hold, a_writer_waits_for_the_hold_and_is_seen_after_it) {
  const auto dir = vemo::testing::fresh_folder("vemo_read_hold");
  const std::string path = (dir / "t").string();
  make_table(disk(), path);
  auto a = open_shared(disk(), path);
  auto b = open_shared(disk(), path);
  std::atomic<bool> done = false;
  std::thread writer;
  {
    read_hold h(*a);
    EXPECT_EQ(sum_of(*a, "A004"), 1000);
    writer = std::thread([&] {
      b->go(4);
      b->replace("AMT", value(11));
      done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done);
    EXPECT_EQ(sum_of(*a, "A004"), 1000);  // the state the hold began with
  }
  writer.join();
  read_hold h(*a);
  EXPECT_EQ(sum_of(*a, "A004"), 1010);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
