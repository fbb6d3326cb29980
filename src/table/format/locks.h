#pragma once
// Byte-range lock positions compatible with FoxPro, and locking with retry.
//
// Two layouts, chosen by the table header:
// - Visual FoxPro tables (version 0x30/0x31/0x32) and any table flagged as having a
//   structural .cdx: record n is the byte 0x7FFFFFFE - n, the header (append) lock
//   is the byte 0x7FFFFFFE, the file lock covers 0x07FFFFFF bytes from 0x77FFFFFF.
// - other FoxPro 2.x / FoxBASE tables: record n is the byte
//   0x40000000 + header length + (n - 1) * record length, the header lock is the
//   byte 0x40000000, the file lock covers 0x3FFFFFFD bytes from 0x40000001.
// In both the file lock overlaps every record lock but not the header lock.
// A .cdx is locked for update at byte 0x7FFFFFFE, a .fpt at byte 0x40000000.
// The writer of a .cdx update mark holds byte 0x7FFFFFFD, its recovery 0x7FFFFFFC (see cdx.h).
// The order in which a user takes a table's locks is in area.h.
#include <chrono>
#include <cstdint>

#include "table/format/file.h"

namespace vemo::table {

struct lock_range {
  uint64_t off = 0;
  uint64_t len = 0;
  bool operator==(const lock_range&) const = default;
};

inline constexpr lock_range cdx_lock{0x7FFFFFFE, 1};
inline constexpr lock_range fpt_lock{0x40000000, 1};
// Held (shared) by a writer of a .cdx while its update mark stands in the file.
inline constexpr lock_range cdx_writer_lock{0x7FFFFFFD, 1};
// Held (exclusive) while a user rebuilds the trees of a .cdx whose writer stopped
// part way: those waiting for the index lock wait past their time-out meanwhile.
inline constexpr lock_range cdx_recovery_lock{0x7FFFFFFC, 1};

class lock_layout {
 public:
  // version = header byte 0; structural_cdx = bit 0x01 of header byte 28.
  lock_layout(uint8_t version, bool structural_cdx, uint32_t header_len, uint32_t record_len);

  bool counts_down() const { return down_; }  // the Visual FoxPro / .cdx layout
  // Throws table_error for record 0 or a record past the lockable area.
  lock_range record(uint32_t recno) const;
  lock_range header() const;
  lock_range whole_file() const;

 private:
  bool down_;
  uint32_t header_len_;
  uint32_t record_len_;
};

// How long lock_with_retry waits by default (5 seconds unless set). Process-wide.
std::chrono::milliseconds lock_wait();
void set_lock_wait(std::chrono::milliseconds wait);

// Tries the lock, retrying with short sleeps until max_wait has passed; returns
// false on time-out. max_wait 0 tries once.
bool lock_with_retry(file& f, uint64_t off, uint64_t len, lock_kind kind,
                     std::chrono::milliseconds max_wait = lock_wait());
inline bool lock_with_retry(file& f, lock_range r, lock_kind kind,
                            std::chrono::milliseconds max_wait = lock_wait()) {
  return lock_with_retry(f, r.off, r.len, kind, max_wait);
}

}  // namespace vemo::table
