/*
 * Works out which bytes stand for a table's record, header and file locks, and takes locks with a
 * time limit. A lock_layout fixes its scheme when built; the ranges it returns can be passed to
 * lock_with_retry, which polls the file's try_lock. The default wait is one atomic value shared by
 * all threads.
 */
#include "table/format/locks.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace vemo::table {

namespace {

constexpr uint64_t vfp_base = 0x7FFFFFFE;
constexpr uint64_t vfp_file_len = 0x07FFFFFF;
constexpr uint64_t fox_base = 0x40000000;
constexpr uint64_t fox_file_len = 0x3FFFFFFD;

std::atomic<int64_t> wait_ms{5000};

bool is_vfp(uint8_t version) { return version == 0x30 || version == 0x31 || version == 0x32; }

}  // namespace

lock_layout::lock_layout(uint8_t version, bool structural_cdx, uint32_t header_len,
                         uint32_t record_len)
    : down_(is_vfp(version) || structural_cdx), header_len_(header_len), record_len_(record_len) {}

lock_range lock_layout::record(uint32_t recno) const {
  lock_range whole = whole_file();
  // 0 lies outside both file ranges, so record 0 and numbers too large to count down fail the
  // check below.
  uint64_t off = 0;
  if (recno > 0) {
    if (down_)
      off = recno <= vfp_file_len ? vfp_base - recno : 0;
    else
      off = fox_base + header_len_ + uint64_t{recno - 1} * record_len_;
  }
  if (off < whole.off || off >= whole.off + whole.len)
    throw table_error("Record " + std::to_string(recno) + " cannot be locked");
  return {off, 1};
}

lock_range lock_layout::header() const { return {down_ ? vfp_base : fox_base, 1}; }

lock_range lock_layout::whole_file() const {
  if (down_) return {vfp_base - vfp_file_len, vfp_file_len};
  return {fox_base + 1, fox_file_len};
}

std::chrono::milliseconds lock_wait() { return std::chrono::milliseconds(wait_ms.load()); }
void set_lock_wait(std::chrono::milliseconds wait) { wait_ms.store(wait.count()); }

bool lock_with_retry(file& f, uint64_t off, uint64_t len, lock_kind kind,
                     std::chrono::milliseconds max_wait) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + max_wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (f.try_lock(off, len, kind)) return true;
    auto now = clock::now();
    if (now >= deadline) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    // Sleeps 1, 2, 4 ms and so on up to 50, cut to the time left but at least 1 ms, then tries
    // once more.
    std::this_thread::sleep_for(std::min(pause, std::max(left, std::chrono::milliseconds(1))));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace vemo::table
