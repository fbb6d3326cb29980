#pragma once
// State of an open .cdx shared by its parts (internal to the .cdx module).
#include <chrono>
#include <cstdint>
#include <memory>

#include "table/format/cdx.h"
#include "table/format/cdx_tree.h"

namespace vemo::table {

struct cdx_file::impl {
  explicit impl(std::unique_ptr<file> f) : pager(std::move(f)) {}

  cdx_detail::pager pager;
  // Helpers for changing several tags side by side (insert_each), one per thread
  // of the work team, made when first needed.
  cdx_detail::page_source source{pager};
  std::vector<std::unique_ptr<cdx_detail::pager>> helpers;
  cdx_detail::tree dir{"tag directory", 0, 10, ' ', true, false};
  uint32_t counter = 0;          // change counter of the file header as last seen
  uint64_t generation = 0;       // moves on every change seen by this handle
  bool changed = false;          // something was written in the current update
  bool counter_pending = false;  // the counter moved but is not written yet (exclusive use)
  uint32_t disk_dir_root = 0;    // header fields as last written or read
  uint32_t disk_free = 0;
  bool loaded = false;
  bool locked = false;
  bool recorded = false;  // the consistency block as read under the lock (shared use)
  uint32_t recorded_rows = 0;
  uint32_t recorded_stamp = 0;
  unsigned char head12[4] = {10, 0, 0xE0, 1};  // file header bytes 12-15 as read

  void lock(lock_kind kind, std::chrono::milliseconds timeout);
  void unlock();
  // The tree of a tag. With need_kind, a tag whose key type is unknown is refused.
  cdx_detail::tree tree_of(const cdx_tag& t, bool need_kind) const;
  // Takes back a tree's root after a change.
  void changed_tree(cdx_tag& t, const cdx_detail::tree& tr);
};

}  // namespace vemo::table
