// Record, header and file locks of a table file.
#include <algorithm>

#include "table/format/dbf_impl.h"

namespace vemo::table {

// Takes and gives back the byte locks by which programs share a table; in exclusive use the calls
// succeed or return without touching the file. Where each lock lies comes from locks(), built anew
// from the current header values. Record locks are noted in records_held_ even when the file lock
// already covers them, since unlock_file needs that list to know which bytes to keep. Taking a
// lock drops the cache, because rows read earlier may have been changed by others.
bool dbf_store::lock_range_of_records(const lock_range& r) {
  if (!file_locked_ && !file_->try_lock(r.off, r.len, lock_kind::exclusive)) return false;
  records_held_[r.off] = r.len;
  drop_cache();
  return true;
}
void dbf_store::unlock_range_of_records(const lock_range& r) {
  // Under the file lock the note alone goes; the byte itself is released with the rest by
  // unlock_file.
  records_held_.erase(r.off);
  if (!file_locked_) file_->unlock(r.off, r.len);
}
bool dbf_store::try_lock_record(uint32_t recno) {
  if (exclusive_) return true;
  return lock_range_of_records(locks().record(recno));
}
void dbf_store::unlock_record(uint32_t recno) {
  if (exclusive_) return;
  unlock_range_of_records(locks().record(recno));
}
bool dbf_store::try_lock_records(uint32_t first, uint32_t last) {
  if (exclusive_) return true;
  const lock_layout l = locks();
  if (!l.counts_down() || first == last) return table_file::try_lock_records(first, last);
  // Counting down, record r's byte lies just below record r - 1's.
  const lock_range hi = l.record(first), lo = l.record(last);
  // If record r lies at X - r with length 1, records 3 to 5 give lo at X - 5 and hi at X - 3, so
  // one lock of 3 bytes from X - 5. unlock_records must be called with the same first and last.
  return lock_range_of_records({lo.off, hi.off + hi.len - lo.off});
}
void dbf_store::unlock_records(uint32_t first, uint32_t last) {
  if (exclusive_) return;
  const lock_layout l = locks();
  if (!l.counts_down() || first == last) return table_file::unlock_records(first, last);
  const lock_range hi = l.record(first), lo = l.record(last);
  unlock_range_of_records({lo.off, hi.off + hi.len - lo.off});
}
bool dbf_store::record_free(uint32_t recno) {
  if (exclusive_ || file_locked_) return true;
  lock_range r = locks().record(recno);
  return file_->lock_free(r.off, r.len, lock_kind::exclusive);
}
bool dbf_store::try_lock_header() { return exclusive_ || take_lock(locks().header(), header_locked_); }
void dbf_store::unlock_header() {
  if (!exclusive_ && header_locked_) give_back(locks().header(), header_locked_);
  count_held_ = false;
}
bool dbf_store::try_lock_file() { return exclusive_ || take_lock(locks().whole_file(), file_locked_); }
void dbf_store::unlock_file() {
  if (exclusive_ || !file_locked_) return;
  // The file lock took in the record locks held before or under it: the bytes
  // between them go back, theirs stay.
  const lock_range whole = locks().whole_file();
  uint64_t from = whole.off;
  const uint64_t end = whole.off + whole.len;
  // This relies on records_held_ running in order of offset. With a whole range of 100 to 199 and
  // a record at 150, the bytes 100 to 149 go back here and 151 to 199 after the loop.
  for (const auto& [off, len] : records_held_) {
    if (off > from) file_->unlock(from, off - from);
    from = std::max(from, off + len);
  }
  if (end > from) file_->unlock(from, end - from);
  file_locked_ = false;
}
lock_layout dbf_store::locks() const {
  return lock_layout(version_, structural_cdx(), header_len_, record_len_);
}
bool dbf_store::take_lock(const lock_range& r, bool& held) {
  if (!file_->try_lock(r.off, r.len, lock_kind::exclusive)) return false;
  held = true;
  drop_cache();
  return true;
}
void dbf_store::give_back(const lock_range& r, bool& held) {
  file_->unlock(r.off, r.len);
  held = false;
}

}  // namespace vemo::table
