#pragma once
// Memo files beside a table: .fpt (FoxPro) and .dbt (dBASE III).
//
// .fpt: a 512-byte header (next free block and block size, big-endian); each memo
// starts on a block boundary with an 8-byte block header (type, length; big-endian)
// and runs over as many blocks as it needs. .dbt: 512-byte blocks, the header holds
// the next free block (little-endian), and a text ends with 0x1A 0x1A.
//
// A memo is addressed by its first block; 0 means no memo. Every write goes to new
// blocks at the end, never over blocks in use: a memo that replaces another leaves
// the old blocks unused until the table is packed, so the record that still points
// at them reads its old text until it is written. New blocks are written before the
// header's next free block, and the caller stores the pointer last, so a stop
// half-way loses no memo in use and never pairs a record with another's text.
// Errors are table_error; damage messages say what is wrong with the block and the
// table adds its own name, row and column.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "table/format/file.h"

namespace vemo::table {

enum class memo_kind { fpt, dbt };

class memo_file {
 public:
  static constexpr uint32_t default_block_size = 64;

  // Opens an existing memo file. Throws table_error when it is missing or its
  // header is damaged.
  static std::unique_ptr<memo_file> open(filesystem& fs, const std::string& path, memo_kind kind,
                                         bool read_only);
  // Creates an empty memo file (a .dbt always has 512-byte blocks).
  static std::unique_ptr<memo_file> create(filesystem& fs, const std::string& path, memo_kind kind,
                                           uint32_t block_size = default_block_size);

  memo_kind kind() const { return kind_; }
  uint32_t block_size() const { return block_; }
  const std::string& path() const { return f_->path(); }

  // The memo at `block`. Throws table_error when the block lies outside the file or
  // its length runs past the end.
  std::string read(uint32_t block);
  // Stores text in new blocks and returns the first; the memo at `old` (0: none) it
  // replaces is left as it is. Empty text returns 0 and writes nothing. `shared`: allocate under the memo file's lock.
  uint32_t write(uint32_t old, std::string_view text, bool shared);
  void sync() { f_->sync(); }

 private:
  memo_file(std::unique_ptr<file> f, memo_kind kind, uint32_t block, uint32_t first);
  uint32_t next_free();
  uint32_t blocks_for(size_t len) const;
  void put(uint32_t block, std::string_view text);

  std::unique_ptr<file> f_;
  memo_kind kind_;
  uint32_t block_;
  uint32_t first_;  // first block after the header
};

}  // namespace vemo::table
