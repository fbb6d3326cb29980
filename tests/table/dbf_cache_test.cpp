// The read-ahead cache of dbf_store: every row right in any pass and after own
// writes; in shared use fresh under locks, out of a pass and after the file changed.
#include <gtest/gtest.h>

#include <random>

#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

structure narrow() {
  structure s;
  s.add("n", 'N', 8);
  s.add("tag", 'C', 6);
  return s;
}

std::string row_of(const structure& s, long n, const char* tag = "") {
  std::string rec = blank_record(s);
  encode(s[0], rec, value(static_cast<long long>(n)), s);
  encode(s[1], rec, value(tag), s);
  return rec;
}

long n_of(dbf_store& t, uint32_t recno) {
  std::string rec;
  t.load(recno, rec);
  return static_cast<long>(decode(t.layout()[0], rec, t.layout()).number().units());
}
std::string tag_of(dbf_store& t, uint32_t recno) {
  std::string rec;
  t.load(recno, rec);
  return decode(t.layout()[1], rec, t.layout()).text();
}

// 30,000 rows of 15 bytes: several blocks of the largest size.
constexpr uint32_t many = 30000;
void make(memfs& fs) {
  auto t = dbf_store::create(fs, "t.dbf", narrow(), table_format::older);
  for (uint32_t r = 1; r <= many; ++r) t->add(row_of(t->layout(), r));
}

TEST(dbf_cache, exclusive_passes_and_jumps_read_every_row_and_own_writes) {
  memfs fs;
  make(fs);
  auto t = dbf_store::open(fs, "t.dbf", true);
  for (uint32_t r = 1; r <= many; ++r) ASSERT_EQ(n_of(*t, r), r);
  for (uint32_t r = many; r >= 1; --r) ASSERT_EQ(n_of(*t, r), r);
  std::mt19937 rnd(3);
  for (int i = 0; i < 2000; ++i) {
    const uint32_t r = 1 + rnd() % many;
    ASSERT_EQ(n_of(*t, r), r);
  }
  // Rows held in a block are written through, and rows added are read.
  for (uint32_t r = 90; r <= 100; ++r) ASSERT_EQ(n_of(*t, r), r);
  t->save(101, row_of(t->layout(), 101, "saved"));
  EXPECT_EQ(tag_of(*t, 101), "saved ");
  EXPECT_EQ(t->add(row_of(t->layout(), 7, "added")), many + 1);
  EXPECT_EQ(tag_of(*t, many + 1), "added ");
  EXPECT_THROW(n_of(*t, many + 2), table_error);
}

TEST(dbf_cache, shared_reads_are_fresh_under_locks_out_of_a_pass_and_after_changes) {
  memfs fs;
  make(fs);
  auto a = dbf_store::open(fs, "t.dbf", false);
  auto b = dbf_store::open(fs, "t.dbf", false);
  const structure& s = b->layout();
  auto other_writes = [&](uint32_t r, const char* tag) {
    ASSERT_TRUE(b->try_lock_record(r));
    b->save(r, row_of(s, r, tag));
    b->unlock_record(r);
  };
  // A pass over the 8 rows before r: r is in a's cache then.
  auto pass_to = [&](uint32_t r) {
    for (uint32_t i = r - 8; i < r; ++i) ASSERT_EQ(n_of(*a, i), i);
  };
  pass_to(100);
  other_writes(100, "rec");
  ASSERT_TRUE(a->try_lock_record(100));
  EXPECT_EQ(tag_of(*a, 100), "rec   ");
  a->unlock_record(100);

  pass_to(200);
  other_writes(200, "hdr");
  ASSERT_TRUE(a->try_lock_header());
  EXPECT_EQ(tag_of(*a, 200), "hdr   ");
  a->unlock_header();

  pass_to(300);
  other_writes(300, "file");
  ASSERT_TRUE(a->try_lock_file());
  EXPECT_EQ(tag_of(*a, 300), "file  ");
  a->unlock_file();

  pass_to(400);
  other_writes(403, "jump");
  EXPECT_EQ(n_of(*a, 1), 1);
  EXPECT_EQ(tag_of(*a, 403), "jump  ");  // not next to the row before: read from the file

  pass_to(500);
  other_writes(500, "grown");
  b->add(row_of(s, many + 1));
  EXPECT_EQ(a->count(), many + 1);
  EXPECT_EQ(tag_of(*a, 500), "grown ");

  // A file cut short under a shared handle: the rows still there read, the rest refuse.
  const size_t keep = a->header_length() + 24 * static_cast<size_t>(a->layout().record_length());
  fs.open("t.dbf", open_mode::read_write)->truncate(keep);
  EXPECT_THROW(n_of(*a, 30), table_error);
  ASSERT_TRUE(a->try_lock_record(24));
  EXPECT_EQ(n_of(*a, 24), 24);
  EXPECT_THROW(n_of(*a, 25), table_error);
  EXPECT_THROW(a->count(), table_error);
}

}  // namespace
}  // namespace vemo::table
