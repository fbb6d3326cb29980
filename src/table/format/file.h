#pragma once
// The engine's own reads and writes over `file` (table/file.h): through a view of
// the file where it lies on a local disk.
#include <cstdint>
#include <cstring>

#include "table/file.h"

namespace vemo::table {

// Reads up to n bytes at off as read_at does; on a local disk from a view of the
// file, which shows others' writes as a read does, without a call into the system.
inline size_t read_current(file& f, uint64_t off, void* buf, size_t n) {
  if (f.local()) {
    if (const char* v = f.view(off, n)) {
      std::memcpy(buf, v, n);
      return n;
    }
  }
  return f.read_at(off, buf, n);
}

// Writes n bytes at off as write_at does; on a local disk into the view of the
// file when that part lies in it, which others' reads see at once, without a call
// into the system. (A write that grows the file goes through write_at.)
inline void write_current(file& f, uint64_t off, const void* buf, size_t n) {
  if (char* to = f.local() ? f.write_view(off, n) : nullptr) {
    std::memcpy(to, buf, n);
    return;
  }
  f.write_at(off, buf, n);
}

}  // namespace vemo::table
