#pragma once
// The B-tree of one tag (or of the tag directory) over the pages of a .cdx
// (internal to the .cdx module). Every function reads the pages it needs through
// the pager, which checks each page offset and decodes each page, so that a
// damaged file ends in index_damaged naming the file and the tree.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/cdx.h"
#include "table/cdx_page.h"
#include "table/file.h"

namespace vemo::table::cdx_detail {

struct tree {
  std::string label;  // "tag ACT_NAME", "tag directory"
  uint32_t root = 0;
  int key_len = 0;
  char pad = ' ';
  bool check_order = true;  // false while the key type (and so the pad) is unknown
  bool changed = false;
};

class pager {
 public:
  explicit pager(std::unique_ptr<file> f) : file_(std::move(f)) {}
  file& f() { return *file_; }
  const std::string& path() const { return file_->path(); }

  uint64_t size = 0;       // file size as this handle sees it
  uint32_t free_head = 0;  // first free page, 0 = none

  [[noreturn]] void damaged(const std::string& label, const std::string& what) const;
  void check_offset(const tree& t, uint32_t off, uint32_t len = page_size) const;
  // Exactly n bytes at off, or index_damaged.
  void read_bytes(const std::string& label, uint64_t off, void* buf, size_t n);
  node read(const tree& t, uint32_t off);
  void write(const tree& t, const node& n);
  // Writes pages already encoded, at off and after it.
  void write_pages(uint32_t off, const std::string& bytes);
  // Sets the left (right = false) or right sibling link of the page at off.
  void patch_link(uint32_t off, bool right, uint32_t value);
  uint32_t alloc(const tree& t);
  void release(uint32_t off);
  // Two fresh pages at the end of the file for a tag header.
  uint32_t alloc_header();
  // Forgets the interior pages kept since the file last changed elsewhere.
  void forget() { inner_.clear(); }

 private:
  void keep(const node& n);

 public:
 private:
  std::unique_ptr<file> file_;
  // Decoded interior pages, valid while nobody else writes the file (the owner
  // calls forget() when the change counter moved); our own writes update them.
  std::unordered_map<uint32_t, node> inner_;
};

// What a search looks for: the first entry >= (key, rec), the key possibly a
// prefix; with `after`, the first entry whose key prefix is > key.
struct target {
  std::string_view key;
  uint32_t rec = 0;
  bool after = false;
};

struct position {
  node leaf;
  size_t index = 0;  // == leaf.size() past the last entry
  bool valid() const { return index < leaf.size(); }
};

position find(pager& p, const tree& t, const target& want);
position first(pager& p, const tree& t);
position last(pager& p, const tree& t);
// Moves to the next or previous entry; false (and not valid) at the end.
bool step_next(pager& p, const tree& t, position& pos);
bool step_prev(pager& p, const tree& t, position& pos);
// Moves back one entry from any index, also from past the end.
bool seek_back(pager& p, const tree& t, position& pos);

// false when the entry exists (insert) or is missing (remove).
bool insert(pager& p, tree& t, std::string_view key, uint32_t rec);
bool remove(pager& p, tree& t, std::string_view key, uint32_t rec);
// Writes a new tree over sorted entries and sets t.root.
void build(pager& p, tree& t, const key_batch& keys);
// Every page of the tree (for dropping it).
std::vector<uint32_t> pages_of(pager& p, const tree& t);
// Full check: links, separators, order; returns the number of entries.
size_t check_tree(pager& p, const tree& t);

}  // namespace vemo::table::cdx_detail
