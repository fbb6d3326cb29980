/*
 * Stores and fetches memo texts by block number, in two layouts that differ in block size, byte
 * order and how a text's end is found. Opening and creating both settle the block size and the
 * first block after the header, on which later offsets and checks rest. A write picks blocks past
 * everything in use, puts the text there and then moves the header's next free block on. A read
 * checks the pointer against the header and the file's end before it trusts what the block says.
 */
#include "table/format/memo.h"

#include <algorithm>

#include "table/format/locks.h"
#include "table/value.h"

namespace vemo::table {

namespace {

constexpr uint32_t header_size = 512;
constexpr uint32_t dbt_block = 512;
// Bounds a written text and also the scan for a .dbt end mark, so a file without one is not
// gathered into memory whole.
constexpr size_t max_memo = size_t{1} << 30;

// Each byte is widened to 32 bits before its shift; as a promoted int, a high first byte would run
// into the sign bit.
uint32_t get_be(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
void put_be(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}
uint32_t get_le(const unsigned char* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}
void put_le(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

[[noreturn]] void damaged(const std::string& what) { throw table_error(what); }

// Holds the memo file's allocation lock while new blocks are handed out.
class alloc_lock {
 public:
  alloc_lock(file& f, bool on) : f_(on ? &f : nullptr) {
    // A throw here leaves the object unconstructed, so the destructor does not run and no lock
    // that was not obtained is released.
    if (f_ && !lock_with_retry(*f_, fpt_lock, lock_kind::exclusive))
      throw table_error("Memo file " + f.path() + " is in use by another user; try again");
  }
  ~alloc_lock() {
    if (f_) f_->unlock(fpt_lock.off, fpt_lock.len);
  }
  alloc_lock(const alloc_lock&) = delete;
  alloc_lock& operator=(const alloc_lock&) = delete;

 private:
  // Null when no locking was asked for; the destructor then does nothing.
  file* f_;
};

}  // namespace

memo_file::memo_file(std::unique_ptr<file> f, memo_kind kind, uint32_t block, uint32_t first)
    : f_(std::move(f)), kind_(kind), block_(block), first_(first) {}

std::unique_ptr<memo_file> memo_file::open(filesystem& fs, const std::string& path, memo_kind kind,
                                           bool read_only) {
  if (!fs.exists(path)) throw table_error("Memo file " + path + " is missing");
  auto f = fs.open(path, read_only ? open_mode::read_only : open_mode::read_write);
  unsigned char h[8] = {};
  if (f->read_at(0, h, sizeof h) != sizeof h || f->size() < header_size)
    damaged("Memo file " + path + " is damaged: its header is incomplete");
  uint32_t block = dbt_block;
  if (kind == memo_kind::fpt) {
    block = uint32_t{h[6]} << 8 | h[7];
    // The block size divides here and in later calls, so it must not be zero.
    if (block == 0) block = 1;
  }
  // Rounded up so that no memo shares a block with the header: blocks of 64 give 8, blocks of 1000
  // give 1.
  const uint32_t first = (header_size + block - 1) / block;
  return std::unique_ptr<memo_file>(new memo_file(std::move(f), kind, block, first));
}

std::unique_ptr<memo_file> memo_file::create(filesystem& fs, const std::string& path,
                                             memo_kind kind, uint32_t block_size) {
  const uint32_t block = kind == memo_kind::dbt ? dbt_block : block_size;
  // An .fpt header keeps the size in two bytes, hence the upper limit. For a .dbt the caller's
  // size is ignored.
  if (block == 0 || block > 0xFFFF)
    throw table_error("Memo block size " + std::to_string(block_size) + " is not allowed");
  const uint32_t first = (header_size + block - 1) / block;
  unsigned char h[header_size] = {};
  if (kind == memo_kind::fpt) {
    put_be(h, first);
    h[6] = static_cast<unsigned char>(block >> 8);
    h[7] = static_cast<unsigned char>(block);
  } else {
    put_le(h, first);
  }
  auto f = fs.create(path);
  f->write_at(0, h, sizeof h);
  return std::unique_ptr<memo_file>(new memo_file(std::move(f), kind, block, first));
}

// Takes the largest of the header's value, the file's end rounded up to a block, and the first
// block after the header. With blocks of 64, a file of 600 bytes and a stored 9, the answer is 10.
uint32_t memo_file::next_free() {
  unsigned char h[4];
  if (f_->read_at(0, h, 4) != 4) damaged("Memo file " + path() + " is damaged: its header is incomplete");
  const uint32_t stored = kind_ == memo_kind::fpt ? get_be(h) : get_le(h);
  // Never trust a header pointing below the end of the file: blocks there may be in use.
  const uint64_t end = (f_->size() + block_ - 1) / block_;
  // Checked before the cast below, which would otherwise cut the number down to a block in use.
  if (end > 0xFFFFFFFFu) throw table_error("Memo file " + path() + " is full");
  return std::max({stored, static_cast<uint32_t>(end), first_});
}

// Counts the 8-byte block header or the two end marks too: 100 bytes in an .fpt with blocks of 64
// need 108, so 2 blocks.
uint32_t memo_file::blocks_for(size_t len) const {
  const size_t bytes = len + (kind_ == memo_kind::fpt ? 8 : 2);
  return static_cast<uint32_t>((bytes + block_ - 1) / block_);
}

std::string memo_file::read(uint32_t block) {
  const uint64_t size = f_->size();
  const uint64_t off = uint64_t{block} * block_;
  // Block 0, which means no memo, is refused here as well, so callers must test for it first.
  if (block < first_) damaged("the memo pointer " + std::to_string(block) + " points into the memo file's header");
  if (off >= size) damaged("the memo pointer " + std::to_string(block) + " lies beyond the end of the memo file");
  if (kind_ == memo_kind::fpt) {
    unsigned char h[8];
    if (f_->read_at(off, h, 8) != 8) damaged("the memo block header at block " + std::to_string(block) + " is cut off");
    const uint32_t type = get_be(h);
    const uint32_t len = get_be(h + 4);
    if (type > 2) damaged("the memo block " + std::to_string(block) + " has an unknown type " + std::to_string(type));
    // The sum is 64-bit and cannot wrap, and it is checked before the string is allocated, so a
    // damaged length asks for no more memory than the file's size.
    if (off + 8 + len > size)
      damaged("the memo block " + std::to_string(block) + " says " + std::to_string(len) +
              " bytes, which run past the end of the memo file");
    std::string s(len, '\0');
    if (len && f_->read_at(off + 8, s.data(), len) != len) damaged("the memo at block " + std::to_string(block) + " is cut off");
    return s;
  }
  std::string s;
  char buf[dbt_block];
  // Goes on block by block to the first 0x1A; a single mark is enough, and it may open the next
  // block when the text fills its last one exactly.
  for (uint64_t at = off;; at += dbt_block) {
    const size_t n = f_->read_at(at, buf, sizeof buf);
    const char* end = std::find(buf, buf + n, '\x1A');
    s.append(buf, static_cast<size_t>(end - buf));
    if (end != buf + n) return s;
    // A short read without a mark means the file has ended.
    if (n < sizeof buf || s.size() > max_memo)
      damaged("the memo at block " + std::to_string(block) + " has no end mark before the end of the memo file");
  }
}

// The last block is not padded, so the file may end inside it; next_free rounds that end up.
void memo_file::put(uint32_t block, std::string_view text) {
  std::string buf;
  if (kind_ == memo_kind::fpt) {
    unsigned char h[8];
    put_be(h, 1);
    put_be(h + 4, static_cast<uint32_t>(text.size()));
    buf.assign(reinterpret_cast<const char*>(h), 8);
    buf.append(text);
  } else {
    buf.assign(text);
    buf.append("\x1A\x1A");
  }
  f_->write_at(uint64_t{block} * block_, buf.data(), buf.size());
}

uint32_t memo_file::write(uint32_t old, std::string_view text, bool shared) {
  if (text.empty()) return 0;
  if (text.size() > max_memo) throw table_error("A memo of " + std::to_string(text.size()) + " bytes is too long");
  // Reading stops at the first such byte, so the rest of the text would be lost.
  if (kind_ == memo_kind::dbt && text.find('\x1A') != std::string_view::npos)
    throw table_error("A dBASE III memo cannot hold the byte 1Ah");
  (void)old;  // never overwritten: the record still pointing at it must stay whole
  const uint32_t need = blocks_for(text.size());
  // Held until return, so finding the free blocks, filling them and moving the header on are one
  // step to other users who take this lock.
  alloc_lock lock(*f_, shared);
  const uint32_t at = next_free();
  // Added in 64 bits, since the sum must fit the header's 32-bit field.
  if (uint64_t{at} + need > 0xFFFFFFFFu) throw table_error("Memo file " + path() + " is full");
  put(at, text);
  unsigned char h[4];
  if (kind_ == memo_kind::fpt)
    put_be(h, at + need);
  else
    put_le(h, at + need);
  // Only the first four bytes change, which leaves the .fpt block size at bytes 6 and 7 alone.
  f_->write_at(0, h, 4);
  return at;
}

}  // namespace vemo::table
