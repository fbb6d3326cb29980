// A shared table with many tags puts a new row's keys into them side by side (on
// the engine's helper threads): every tag then lists exactly its rows, also while
// another handle appends between, with pages split at every level, on disk (pages
// read and written through the file's view) and in memory; and a stop at any write
// leaves agreeing tags or the refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "table/area.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"
#include "table/index.h"

namespace vemo::table {
namespace {

const std::vector<tag_def> tags = {
    {.name = "code", .key = "CODE"},
    {.name = "name", .key = "NAME+CODE"},
    {.name = "amt", .key = "AMT"},
    {.name = "day", .key = "DTOS(DAY)+STR(AMT,10,2)"},
    {.name = "pos", .key = "NAME", .for_expr = "AMT > 0"},
    {.name = "first", .key = "LEFT(NAME,2)", .unique = true},
    {.name = "wide", .key = "NAME+NAME+NAME+NAME+CODE"},
    // Two entries to an interior page: pages of one entry are joined.
    {.name = "widest", .key = "NAME+NAME+NAME+NAME+NAME+CODE+CODE"},
};

void make(filesystem& fs, const std::string& path) {
  structure s;
  s.add("code", 'C', 8);
  s.add("name", 'C', 30);
  s.add("amt", 'N', 10, 2);
  s.add("day", 'D', 8);
  area a("t", dbf_store::create(fs, path, s, table_format::vfp));
  for (const tag_def& t : tags) index_on(a, fs, t);
}

std::unique_ptr<area> open(filesystem& fs, const std::string& path, bool exclusive = false) {
  auto a = std::make_unique<area>("t", dbf_store::open(fs, path, exclusive));
  open_cdx_orders(*a, fs);
  return a;
}

changes row(std::mt19937& g, int i) {
  static const char* words[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"};
  std::string name = std::string(words[g() % 6]) + " " + std::to_string(g() % 5000);
  return {{"code", value("C" + std::to_string(i))},
          {"name", value(name)},
          {"amt", value(decimal::from_units(static_cast<long long>(g() % 20000) - 5000, 2))},
          {"day", value(date(2025, 4, 1) + static_cast<long>(g() % 365))}};
}

// Every tag visits the rows its key and condition select in key order (a unique
// tag, the first row of each key): empty when so, else the tag that differs.
std::string disagreement(area& a) {
  for (const auto& o : a.orders()) {
    std::vector<std::pair<std::string, uint32_t>> want;
    a.set_order("");
    for (a.go_top(); !a.eof(); a.skip()) {
      if (std::optional<std::string> k = o->key_of(a)) want.emplace_back(*k, a.recno());
    }
    std::sort(want.begin(), want.end());
    if (o->def().unique) {
      want.erase(std::unique(want.begin(), want.end(),
                             [](const auto& x, const auto& y) { return x.first == y.first; }),
                 want.end());
    }
    std::vector<uint32_t> want_recs, got;
    for (const auto& w : want) want_recs.push_back(w.second);
    a.set_order(o->def().name);
    for (a.go_top(); !a.eof(); a.skip()) got.push_back(a.recno());
    if (got != want_recs) return "tag " + o->def().name + " lists other rows";
  }
  return "";
}

TEST(cdx_together, every_tag_lists_its_rows_with_another_writer_between) {
  for (bool on_disk : {true, false}) {
    const std::filesystem::path dir = vemo::testing::fresh_folder("vemo_together");
    memfs mem;
    filesystem& fs = on_disk ? disk() : static_cast<filesystem&>(mem);
    const std::string path = on_disk ? (dir / "t.dbf").string() : "t.dbf";
    make(fs, path);
    auto a = open(fs, path);
    auto b = open(fs, path);
    std::mt19937 g(7);
    for (int i = 0; i < 3000; ++i) (i % 10 == 9 ? *b : *a).append(row(g, i));
    EXPECT_EQ(disagreement(*a), "") << (on_disk ? "disk" : "memory");
    a.reset();
    b.reset();
    auto x = open(fs, path, true);
    EXPECT_EQ(disagreement(*x), "") << (on_disk ? "disk, exclusive" : "memory, exclusive");
    x.reset();
    std::filesystem::remove_all(dir);
  }
}

TEST(cdx_together, every_stop_of_an_append_leaves_agreeing_tags_or_a_refusal) {
  const std::string refusal = "Index of table t is damaged: run Re-Indexing";
  bool completed = false;
  for (uint64_t n = 0; !completed; ++n) {
    ASSERT_LT(n, 400u) << "never completed";
    memfs inner;
    make(inner, "t.dbf");
    {
      auto a = open(inner, "t.dbf");
      std::mt19937 g(3);
      for (int i = 0; i < 60; ++i) a->append(row(g, i));
    }
    faultfs ff(inner);
    try {
      auto a = open(ff, "t.dbf");
      ff.crash_after(n);
      std::mt19937 g(5);
      for (int i = 60; i < 63; ++i) a->append(row(g, i));
      a->flush();
    } catch (const table_error&) {
      // the stop
    }
    completed = !ff.crashed();
    const std::string where = "stop after " + std::to_string(n) + " writes";
    try {
      auto a = open(inner, "t.dbf");
      EXPECT_EQ(disagreement(*a), "") << where << " (shared)";
    } catch (const table_error& e) {
      EXPECT_EQ(std::string(e.what()), refusal) << where;
    }
    auto a = open(inner, "t.dbf", true);
    EXPECT_EQ(disagreement(*a), "") << where << " (exclusive)";
  }
}

// Many rows under one hold of new rows: each tag takes its keys together at the
// end, merged into the leaves they reach, also into a tree that holds rows already,
// with a read of a tag in between and another handle's rows before.
TEST(cdx_together, a_batch_of_new_rows_leaves_every_tag_listing_its_rows) {
  for (bool on_disk : {true, false}) {
    const std::filesystem::path dir = vemo::testing::fresh_folder("vemo_together");
    memfs mem;
    filesystem& fs = on_disk ? disk() : static_cast<filesystem&>(mem);
    const std::string path = on_disk ? (dir / "t.dbf").string() : "t.dbf";
    make(fs, path);
    auto a = open(fs, path);
    auto b = open(fs, path);
    std::mt19937 g(11);
    int i = 0;
    for (; i < 700; ++i) a->append(row(g, i));
    for (int round = 0; round < 2; ++round) {
      for (int k = 0; k < 5; ++k, ++i) b->append(row(g, i));
      const tag_hold batch(a->orders(), hold_for::new_rows);
      for (int k = 0; k < 2500; ++k, ++i) {
        a->append(row(g, i));
        if (k == 1200) {
          a->set_order("name");
          a->seek(value("DELTA"));
        }
      }
    }
    EXPECT_EQ(disagreement(*a), "") << (on_disk ? "disk" : "memory");
    a.reset();
    b.reset();
    auto x = open(fs, path, true);
    EXPECT_EQ(x->reccount(), 5710u);
    EXPECT_EQ(disagreement(*x), "") << (on_disk ? "disk, exclusive" : "memory, exclusive");
    x.reset();
    std::filesystem::remove_all(dir);
  }
}

TEST(cdx_together, every_stop_of_a_batch_of_new_rows_leaves_agreeing_tags_or_a_refusal) {
  const std::string refusal = "Index of table t is damaged: run Re-Indexing";
  bool completed = false;
  for (uint64_t n = 0; !completed; n += 2) {
    ASSERT_LT(n, 3000u) << "never completed";
    memfs inner;
    make(inner, "t.dbf");
    {
      auto a = open(inner, "t.dbf");
      std::mt19937 g(3);
      for (int i = 0; i < 60; ++i) a->append(row(g, i));
    }
    faultfs ff(inner);
    try {
      auto a = open(ff, "t.dbf");
      ff.crash_after(n);
      std::mt19937 g(5);
      const tag_hold batch(a->orders(), hold_for::new_rows);
      for (int i = 60; i < 140; ++i) a->append(row(g, i));
    } catch (const table_error&) {
      // the stop
    }
    completed = !ff.crashed();
    const std::string where = "stop after " + std::to_string(n) + " writes";
    try {
      auto a = open(inner, "t.dbf");
      EXPECT_EQ(disagreement(*a), "") << where << " (shared)";
    } catch (const table_error& e) {
      EXPECT_EQ(std::string(e.what()), refusal) << where;
    }
    auto a = open(inner, "t.dbf", true);
    EXPECT_EQ(disagreement(*a), "") << where << " (exclusive)";
  }
}

// Rows copied from another area a block of records at a time (append_from over
// record numbers, several blocks of the wide rows) are byte for byte the rows
// copied one by one, in the order given, also with another handle's row appended
// between two copies; every tag lists them.
TEST(cdx_together, rows_copied_a_block_at_a_time_are_those_copied_one_by_one) {
  memfs fs;
  structure wide;
  wide.add("code", 'C', 8);
  wide.add("name", 'C', 30);
  wide.add("amt", 'N', 10, 2);
  wide.add("day", 'D', 8);
  wide.add("note", 'C', 250);
  for (const char* p : {"bulk.dbf", "one.dbf"}) {
    area a("t", dbf_store::create(fs, p, wide, table_format::vfp));
    for (const tag_def& t : tags) index_on(a, fs, t);
  }
  structure from_l;
  from_l.add("name", 'C', 30);
  from_l.add("day", 'D', 8);
  from_l.add("code", 'C', 8);
  from_l.add("amt", 'N', 12, 2);  // another size: converted
  area from("f", dbf_store::create(fs, "from.dbf", from_l, table_format::vfp));
  std::mt19937 g(13);
  for (int i = 0; i < 2000; ++i) from.append(row(g, i));
  std::vector<std::pair<size_t, size_t>> cols;
  for (size_t i = 0; i < wide.size(); ++i)
    if (const int j = from.column(wide[i].name); j >= 0) cols.emplace_back(i, size_t(j));
  std::vector<uint32_t> first, rest;
  for (uint32_t r = 2000; r > 500; --r) first.push_back(r);
  for (uint32_t r = 1; r <= 500; r += 2) rest.push_back(r);
  auto bulk = open(fs, "bulk.dbf");
  auto one = open(fs, "one.dbf");
  {
    auto other = open(fs, "bulk.dbf");
    bulk->append_from(from, first, cols);
    std::mt19937 h(17);
    other->append(row(h, 9999));
    bulk->append_from(from, rest, cols);
    EXPECT_EQ(bulk->recno(), bulk->reccount());
  }
  {
    auto other = open(fs, "one.dbf");
    for (uint32_t r : first) {
      from.go(r);
      one->append_from(from, cols);
    }
    std::mt19937 h(17);
    other->append(row(h, 9999));
    for (uint32_t r : rest) {
      from.go(r);
      one->append_from(from, cols);
    }
  }
  ASSERT_EQ(bulk->reccount(), 1751u);
  ASSERT_EQ(one->reccount(), 1751u);
  std::string x, y;
  for (uint32_t r = 1; r <= 1751; ++r) {
    bulk->data().load(r, x);
    one->data().load(r, y);
    ASSERT_EQ(x, y) << "row " << r;
  }
  bulk->go(1);
  EXPECT_EQ(bulk->text("code"), "C1999");
  EXPECT_EQ(disagreement(*bulk), "");
  bulk.reset();
  auto again = open(fs, "bulk.dbf", true);
  EXPECT_EQ(disagreement(*again), "");
}

}  // namespace
}  // namespace vemo::table
