/*
 * Checks how memo texts are laid out in blocks for the two kinds of memo file, fpt and dbt. A
 * write returns the number of the text's first block, and that number is what a later read or
 * rewrite is given. Several tests look at the raw bytes in memfs, or change them there, to compare
 * the stored layout with what memo_file reports.
 */
#include "table/format/memo.h"

#include <gtest/gtest.h>

#include "table/format/memfs.h"

namespace vemo::table {
namespace {

// The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the higher
// bytes.
uint32_t be32(const std::string& b, size_t at) {
  return uint32_t{static_cast<unsigned char>(b[at])} << 24 | uint32_t{static_cast<unsigned char>(b[at + 1])} << 16 |
         uint32_t{static_cast<unsigned char>(b[at + 2])} << 8 | static_cast<unsigned char>(b[at + 3]);
}

// The first free block is 512 / block rounded up, so 100 gives 6. Each memo has 8 bytes ahead of
// its text: with 64-byte blocks, 158 bytes fill three blocks, so a is 8, b is 11 and the next free
// block is 12.
TEST(memo_file, fpt_blocks_follow_the_header_for_every_block_size) {
  struct {
    uint32_t block;
    uint32_t first;
  } cases[] = {{1, 512}, {32, 16}, {64, 8}, {100, 6}, {512, 1}, {1024, 1}};
  for (const auto& c : cases) {
    memfs fs;
    auto m = memo_file::create(fs, "t.fpt", memo_kind::fpt, c.block);
    EXPECT_EQ(be32(fs.get("t.fpt"), 0), c.first) << c.block;
    EXPECT_EQ(be32(fs.get("t.fpt"), 4), c.block) << c.block;
    const std::string text(150, 'q');
    const uint32_t a = m->write(0, text, false);
    const uint32_t b = m->write(0, "second", true);
    EXPECT_EQ(a, c.first);
    EXPECT_EQ(b, c.first + (8 + 150 + c.block - 1) / c.block);
    const std::string bytes = fs.get("t.fpt");
    EXPECT_EQ(be32(bytes, 0), b + (8 + 6 + c.block - 1) / c.block);
    EXPECT_EQ(be32(bytes, uint64_t{a} * c.block), 1u);  // text
    EXPECT_EQ(be32(bytes, uint64_t{a} * c.block + 4), 150u);
    // Closing the writer first makes the reader get the block size from the stored header.
    m.reset();
    auto r = memo_file::open(fs, "t.fpt", memo_kind::fpt, true);
    EXPECT_EQ(r->block_size(), c.block);
    EXPECT_EQ(r->read(a), text);
    EXPECT_EQ(r->read(b), "second");
  }
  memfs fs;
  EXPECT_THROW(memo_file::create(fs, "t.fpt", memo_kind::fpt, 0), table_error);
  EXPECT_THROW(memo_file::open(fs, "none.fpt", memo_kind::fpt, false), table_error);
}

TEST(memo_file, never_writes_over_blocks_past_a_stale_next_free_pointer) {
  memfs fs;
  auto m = memo_file::create(fs, "t.fpt", memo_kind::fpt);
  // With its 8-byte head this text fills blocks 8 and 9, so the next memo must start at 10 or
  // later.
  const uint32_t a = m->write(0, std::string(100, 'a'), false);
  std::string bytes = fs.get("t.fpt");
  bytes[3] = 8;  // header says block 8 is free, but a memo lies there
  fs.put("t.fpt", bytes);
  const uint32_t b = m->write(0, "b", false);
  EXPECT_GT(b, a + 1);
  EXPECT_EQ(m->read(a), std::string(100, 'a'));
  EXPECT_EQ(m->read(b), "b");
}

TEST(memo_file, a_rewrite_goes_to_new_blocks_and_leaves_the_old_text) {
  for (memo_kind kind : {memo_kind::fpt, memo_kind::dbt}) {
    memfs fs;
    auto m = memo_file::create(fs, "t.memo", kind);
    const size_t room = kind == memo_kind::fpt ? 2 * 64 - 8 : 2 * 512 - 2;  // two blocks
    const uint32_t a = m->write(0, std::string(room - 10, 'a'), false);
    const uint32_t after = m->write(0, "next", false);
    const uint32_t b = m->write(a, std::string(room, 'b'), false);  // would fit a's blocks
    EXPECT_GT(b, after);
    EXPECT_EQ(m->read(a), std::string(room - 10, 'a'));
    EXPECT_EQ(m->read(b), std::string(room, 'b'));
    EXPECT_EQ(m->read(after), "next");
    const uint32_t c = m->write(b, std::string(room + 1, 'c'), false);
    EXPECT_GT(c, b);
    EXPECT_EQ(m->read(b), std::string(room, 'b'));
    EXPECT_EQ(m->read(c), std::string(room + 1, 'c'));
    // An empty text takes no block: the result is 0, meaning no memo.
    EXPECT_EQ(m->write(c, "", false), 0u);
  }
}

TEST(memo_file, dbt_text_ends_at_the_first_eof_byte) {
  memfs fs;
  auto m = memo_file::create(fs, "t.dbt", memo_kind::dbt);
  const uint32_t a = m->write(0, "abc", false);
  EXPECT_EQ(a, 1u);
  std::string bytes = fs.get("t.dbt");
  // Block 0 is the header, so the first text starts at byte 512; it ends with two 0x1A bytes and
  // no padding.
  EXPECT_EQ(bytes.substr(512), "abc\x1A\x1A");
  bytes.resize(512 + 3);  // the end mark is lost
  fs.put("t.dbt", bytes);
  EXPECT_THROW(m->read(a), table_error);
  bytes += '\x1A';  // one end byte is enough
  fs.put("t.dbt", bytes);
  EXPECT_EQ(m->read(a), "abc");
  // Block 0 holds no text, and block 7 is past the end of the file.
  EXPECT_THROW(m->read(0), table_error);
  EXPECT_THROW(m->read(7), table_error);
}

}  // namespace
}  // namespace vemo::table
