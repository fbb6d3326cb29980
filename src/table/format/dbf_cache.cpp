// The read-ahead cache of a table file's rows (see dbf.h).
#include <algorithm>
#include <cstring>

#include "table/format/dbf_impl.h"

namespace vemo::table {

using namespace dbf_detail;

void dbf_store::load(uint32_t recno, std::string& rec) {
  if (recno == 0 || (recno > count_ && recno > count()))
    throw table_error("Record " + std::to_string(recno) + " is out of range in table " + name_);
  // Rows are read in place where a view shows what others wrote as a read does:
  // a table open exclusively, or one on a local disk (a shared table is shortened
  // only in exclusive use).
  const char* p = exclusive_ || file_->local()
                      ? file_->view(header_len_ + uint64_t{recno - 1} * record_len_, record_len_)
                      : nullptr;
  if (!p) p = cached(recno);
  if (!p) p = read_block(recno);
  rec.resize(record_len_);
  std::memcpy(rec.data(), p, record_len_);
  last_recno_ = recno;
  if (memo_) last_rec_ = rec;
}

const char* dbf_store::row_in_place(uint32_t recno) {
  if (recno == 0 || recno > count_ || !(exclusive_ || file_->local())) return nullptr;
  return file_->view(header_len_ + uint64_t{recno - 1} * record_len_, record_len_);
}

const char* dbf_store::rows_in_place(uint32_t first, uint32_t last) {
  if (first == 0 || first > last || last > count_ || !(exclusive_ || file_->local())) return nullptr;
  return file_->view(header_len_ + uint64_t{first - 1} * record_len_,
                     size_t{last - first + 1} * record_len_);
}

const char* dbf_store::cached(uint32_t recno) {
  if (!exclusive_ && steady_ == 0 && !(last_recno_ && (recno == last_recno_ + 1 || recno + 1 == last_recno_))) return nullptr;
  auto holds = [recno](const block& b) { return b.rows && recno >= b.first && recno - b.first < b.rows; };
  block* b = hot_ && holds(*hot_) ? hot_ : nullptr;
  for (size_t i = 0; !b && i < cache_blocks; ++i)
    if (holds(cache_[i])) b = &cache_[i];
  if (!b) return nullptr;
  hot_ = b;
  b->used = ++tick_;
  return b->bytes.data() + size_t{recno - b->first} * record_len_;
}

// Reads the block around recno (recno <= count_): ahead of it, or behind it when
// the pass goes backward, doubling the window while the pass goes on.
const char* dbf_store::read_block(uint32_t recno) {
  const uint32_t most = std::max<uint32_t>(1, block_bytes / record_len_);
  const bool forward = recno == last_recno_ + 1;
  const bool backward = last_recno_ && recno + 1 == last_recno_;
  // Under a steady read, rows of a run that lie near each other (a tag's entries
  // over rows written together) are read in aligned blocks, larger while they go on.
  const uint64_t gap = recno > last_recno_ ? recno - last_recno_ : last_recno_ - recno;
  const bool near = steady_ > 0 && last_recno_ && !forward && !backward && gap <= uint64_t{most} * 4;
  // A jump reads the one row: seeks in an order land far apart.
  window_ = forward || backward || near ? std::clamp<uint32_t>(window_ > most / 2 ? most : window_ * 2, 1, most) : 1;
  uint32_t first = backward && recno > window_ ? recno - window_ + 1 : backward ? 1 : recno;
  if (near) first = (recno - 1) / window_ * window_ + 1;
  const uint32_t last = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{first} + window_ - 1, std::max(count_, recno)));
  // A steady read may keep more blocks (given back at its end).
  const size_t blocks = steady_ > 0 ? cache_blocks : plain_blocks;
  block* v = &cache_[0];
  for (size_t i = 0; i < blocks; ++i) {
    block& c = cache_[i];
    if (c.rows == 0) {
      v = &c;
      break;
    }
    if (c.used < v->used) v = &c;
  }
  v->rows = 0;
  if (hot_ == v) hot_ = nullptr;
  const size_t want = size_t{last - first + 1} * record_len_;
  if (v->bytes.size() < want) v->bytes.resize(want);
  const size_t got = file_->read_at(header_len_ + uint64_t{first - 1} * record_len_, v->bytes.data(), want);
  const uint32_t whole = static_cast<uint32_t>(got / record_len_);
  if (recno - first >= whole)
    throw table_error("Record " + std::to_string(recno) + " of table " + name_ + " cannot be read: the file is cut short");
  v->first = first;
  v->rows = whole;
  v->used = ++tick_;
  hot_ = v;
  return v->bytes.data() + size_t{recno - first} * record_len_;
}

void dbf_store::write_through(uint32_t recno, const char* rec) {
  for (block& b : cache_)
    if (b.rows && recno >= b.first && recno - b.first < b.rows)
      std::memcpy(b.bytes.data() + size_t{recno - b.first} * record_len_, rec, record_len_);
}

void dbf_store::begin_steady() {
  if (steady_++ == 0 && !exclusive_) drop_cache();
}

void dbf_store::end_steady() {
  if (--steady_ > 0) return;
  for (size_t i = plain_blocks; i < cache_blocks; ++i) {
    cache_[i].rows = 0;
    std::vector<char>().swap(cache_[i].bytes);
  }
  if (hot_ >= cache_ + plain_blocks) hot_ = nullptr;
  if (!exclusive_) drop_cache();
}

void dbf_store::drop_cache() {
  for (block& b : cache_) b.rows = 0;
  hot_ = nullptr;
  window_ = 0;
}

}  // namespace vemo::table
