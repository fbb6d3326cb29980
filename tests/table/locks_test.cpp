/*
 * Checks where the table locks lie in the file's offset range and how long a caller waits for one.
 * The lock_layout tests compute positions only and lock nothing: version, index flag, header
 * length and record length go in, byte ranges come out. The lock_with_retry test takes real locks
 * through two handles on one memfs file, so one handle can block the other.
 */
#include "table/format/locks.h"

#include <gtest/gtest.h>

#include <thread>

#include "table/format/memfs.h"

namespace vemo::table {
namespace {

struct layout_case {
  uint8_t version;
  bool cdx;
  uint32_t header_len, record_len;
  bool down;
  lock_range rec1, rec3, header, whole;
};

// Counting down, record n is at 0x7FFFFFFE - n, so record 3 is at 0x7FFFFFFB, whatever the record
// length. Otherwise it is at 0x40000000 + header_len + (n - 1) * record_len: 97 + 2 * 20 = 137 =
// 0x89 gives 0x40000089. Records count from 1, so 0 is refused.
TEST(lock_layout, positions) {
  const layout_case cases[] = {
      // Visual FoxPro: counts down from the header byte.
      {0x30, false, 328, 100, true, {0x7FFFFFFD, 1}, {0x7FFFFFFB, 1}, {0x7FFFFFFE, 1},
       {0x77FFFFFF, 0x07FFFFFF}},
      {0x31, false, 328, 100, true, {0x7FFFFFFD, 1}, {0x7FFFFFFB, 1}, {0x7FFFFFFE, 1},
       {0x77FFFFFF, 0x07FFFFFF}},
      {0x32, false, 328, 100, true, {0x7FFFFFFD, 1}, {0x7FFFFFFB, 1}, {0x7FFFFFFE, 1},
       {0x77FFFFFF, 0x07FFFFFF}},
      // FoxPro 2.x with a structural .cdx uses the same layout.
      {0xF5, true, 97, 20, true, {0x7FFFFFFD, 1}, {0x7FFFFFFB, 1}, {0x7FFFFFFE, 1},
       {0x77FFFFFF, 0x07FFFFFF}},
      {0x03, true, 97, 20, true, {0x7FFFFFFD, 1}, {0x7FFFFFFB, 1}, {0x7FFFFFFE, 1},
       {0x77FFFFFF, 0x07FFFFFF}},
      // Without one: the record's own position above 0x40000000.
      {0x03, false, 97, 20, false, {0x40000061, 1}, {0x40000089, 1}, {0x40000000, 1},
       {0x40000001, 0x3FFFFFFD}},
      {0xF5, false, 97, 20, false, {0x40000061, 1}, {0x40000089, 1}, {0x40000000, 1},
       {0x40000001, 0x3FFFFFFD}},
      {0x83, false, 65, 7, false, {0x40000041, 1}, {0x4000004F, 1}, {0x40000000, 1},
       {0x40000001, 0x3FFFFFFD}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "version " << int(c.version) << " cdx " << c.cdx);
    lock_layout l(c.version, c.cdx, c.header_len, c.record_len);
    EXPECT_EQ(l.counts_down(), c.down);
    EXPECT_EQ(l.record(1), c.rec1);
    EXPECT_EQ(l.record(3), c.rec3);
    EXPECT_EQ(l.header(), c.header);
    EXPECT_EQ(l.whole_file(), c.whole);
    EXPECT_THROW(l.record(0), table_error);
  }
}

TEST(lock_layout, file_lock_covers_every_record_but_not_the_header) {
  for (const lock_layout& l : {lock_layout(0x30, false, 328, 100),
                               lock_layout(0x03, false, 97, 4096)}) {
    auto w = l.whole_file();
    auto inside = [&](lock_range r) { return r.off >= w.off && r.off + r.len <= w.off + w.len; };
    EXPECT_FALSE(inside(l.header()));
    // The highest record whose lock still falls inside the file lock. Counting down, 0x7FFFFFFE -
    // 0x07FFFFFF is 0x77FFFFFF, the first byte of that range; with 4096-byte records it is number
    // 262144.
    uint32_t last = l.counts_down() ? 0x07FFFFFF : (0x3FFFFFFD - 97) / 4096 + 1;
    for (uint32_t n : {1u, 2u, 1000u, last}) EXPECT_TRUE(inside(l.record(n))) << n;
    try {
      l.record(last + 1);
      FAIL() << "record past the lock area";
    } catch (const table_error& e) {
      EXPECT_STREQ(e.what(), ("Record " + std::to_string(last + 1) + " cannot be locked").c_str());
    }
  }
  // Unchecked 32-bit arithmetic would wrap here to 0x7FFFFFFF, a plausible offset.
  EXPECT_THROW(lock_layout(0x30, false, 328, 100).record(UINT32_MAX), table_error);
}

TEST(lock_with_retry, waits_a_bounded_time) {
  using namespace std::chrono;
  EXPECT_EQ(lock_wait(), milliseconds(5000));
  memfs fs;
  fs.put("t.dbf", "x");
  auto a = fs.open("t.dbf", open_mode::read_write);
  auto b = fs.open("t.dbf", open_mode::read_write);
  EXPECT_TRUE(lock_with_retry(*a, cdx_lock, lock_kind::exclusive, milliseconds(0)));
  // The two handles exclude each other although one thread uses both.
  EXPECT_FALSE(lock_with_retry(*b, cdx_lock, lock_kind::exclusive, milliseconds(0)));

  auto t0 = steady_clock::now();
  // An exclusive lock keeps out shared ones too, and the wait must run its full 40 ms before
  // giving up.
  EXPECT_FALSE(lock_with_retry(*b, cdx_lock, lock_kind::shared, milliseconds(40)));
  EXPECT_GE(steady_clock::now() - t0, milliseconds(40));

  // Granted as soon as the holder lets go.
  std::thread holder([&] {
    std::this_thread::sleep_for(milliseconds(30));
    a->unlock(cdx_lock.off, cdx_lock.len);
  });
  // No wait is passed, so the default of 5000 ms applies, well above the 30 ms the holder sleeps.
  EXPECT_TRUE(lock_with_retry(*b, cdx_lock, lock_kind::exclusive));
  holder.join();
  EXPECT_FALSE(a->try_lock(cdx_lock.off, 1, lock_kind::shared));

  // The default wait outlives this test, so it is put back to 5000 ms at the end.
  set_lock_wait(milliseconds(10));
  EXPECT_FALSE(lock_with_retry(*a, cdx_lock.off, 1, lock_kind::shared));
  set_lock_wait(milliseconds(5000));
}

}  // namespace
}  // namespace vemo::table
