/*
 * Keeps rows as fixed-width slices of one byte string, so row r starts at (r - 1) * reclen_, and
 * keeps memo texts in a separate vector that rows refer to by number. Callers fill a record
 * buffer, let memo_put write the reference into it, then store it with add, insert or save.
 * Replaced memo texts stay in the vector until pack renumbers the survivors or zap clears
 * everything.
 */
#include "table/cursor.h"

#include <cstring>
#include <unordered_map>

namespace vemo::table {

namespace {
bool is_memo(const field& f) { return f.type == 'M' || f.type == 'G' || f.type == 'W'; }
}  // namespace

cursor_store::cursor_store(std::string name, structure layout)
    : name_(std::move(name)), layout_(std::move(layout)),
      reclen_(static_cast<size_t>(layout_.record_length())) {
  // slot and memo_put touch four bytes at the column's offset whatever its width, so a narrower
  // column would spill into its neighbour.
  for (const field& f : layout_.fields())
    if (is_memo(f) && f.len < 4)
      throw table_error("Memo column " + f.name + " of " + name_ + " is narrower than 4 bytes");
}

void cursor_store::check(uint32_t recno) const {
  if (recno < 1 || recno > rows_)
    throw table_error("Record " + std::to_string(recno) + " is out of range in " + name_);
}

void cursor_store::check_length(const std::string& rec) const {
  if (rec.size() != reclen_)
    throw table_error("Record of " + std::to_string(rec.size()) + " bytes does not fit " + name_);
}

void cursor_store::load(uint32_t recno, std::string& rec) {
  check(recno);
  rec.assign(data_, (recno - 1) * reclen_, reclen_);
}

void cursor_store::save(uint32_t recno, const std::string& rec) {
  check(recno);
  check_length(rec);
  data_.replace((recno - 1) * reclen_, reclen_, rec);
}

uint32_t cursor_store::add(const std::string& rec) {
  check_length(rec);
  data_ += rec;
  return ++rows_;
}

void cursor_store::adopt(std::string recs) {
  // The zero test must come first, since the remainder by a zero record length is undefined. With
  // 100-byte records, 250 bytes leave a remainder of 50 and are refused.
  if (reclen_ == 0 || recs.size() % reclen_ != 0)
    throw table_error("Records of " + std::to_string(recs.size()) + " bytes do not fit " + name_);
  const size_t n = recs.size() / reclen_;
  // Subtracting on the right keeps the test itself from wrapping, which rows_ + n in 32 bits could
  // do.
  if (n > UINT32_MAX - rows_) throw table_error("Too many rows for " + name_);
  if (data_.empty())
    data_ = std::move(recs);
  else
    data_ += recs;
  rows_ += static_cast<uint32_t>(n);
}

void cursor_store::insert(uint32_t before, const std::string& rec) {
  // Unlike check, this accepts rows_ + 1, which appends, and so also works on an empty cursor with
  // before = 1.
  if (before < 1 || before > rows_ + 1)
    throw table_error("Record " + std::to_string(before) + " is out of range in " + name_);
  check_length(rec);
  data_.insert((before - 1) * reclen_, rec);
  ++rows_;
}

// The slot is kept as slot + 1 in the first four bytes, little endian; blanks or
// zeros mean no memo.
long cursor_store::slot(const std::string& rec, const field& f) const {
  const auto* p = reinterpret_cast<const unsigned char*>(rec.data() + f.offset);
  uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  if (v == 0 || v == 0x20202020u) return -1;
  if (v > memos_.size())
    throw table_error("Memo column " + f.name + " of " + name_ + " is damaged");
  return static_cast<long>(v) - 1;
}

std::string cursor_store::memo_get(const std::string& rec, const field& f) {
  check_length(rec);
  long s = slot(rec, f);
  return s < 0 ? std::string() : memos_[s];
}

// A new slot each time: a record copied from another row keeps that row's text.
void cursor_store::memo_put(std::string& rec, const field& f, std::string_view text) {
  check_length(rec);
  char* p = rec.data() + f.offset;
  // Blanks the full width first, so empty text leaves a column that slot reads as -1, and a column
  // wider than four bytes keeps blanks after the number.
  std::memset(p, ' ', f.len);
  if (text.empty()) return;
  memos_.emplace_back(text);
  uint32_t v = static_cast<uint32_t>(memos_.size());
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

bool cursor_store::pack() {
  std::string kept;
  uint32_t n = 0;
  for (uint32_t r = 0; r < rows_; ++r) {
    if (data_[r * reclen_] == '*') continue;
    kept.append(data_, r * reclen_, reclen_);
    ++n;
  }
  bool changed = n != rows_;
  std::vector<std::string> memos;
  // Rows sharing a slot must go on sharing one text, as the text is moved out at its first use and
  // can't be moved again. If the kept rows hold 3, 1, 3, they become 1, 2, 1.
  std::unordered_map<long, uint32_t> moved;  // old slot -> new slot + 1
  for (const field& f : layout_.fields()) {
    if (!is_memo(f)) continue;
    for (uint32_t r = 0; r < n; ++r) {
      std::string rec = kept.substr(r * reclen_, reclen_);
      long s = slot(rec, f);
      if (s < 0) continue;
      auto [it, fresh] = moved.try_emplace(s, 0);
      if (fresh) {
        memos.push_back(std::move(memos_[s]));
        it->second = static_cast<uint32_t>(memos.size());
      }
      uint32_t v = it->second;
      for (int i = 0; i < 4; ++i)
        kept[r * reclen_ + f.offset + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    }
  }
  // Also true when no row went but unreferenced memo texts were dropped.
  changed = changed || memos.size() != memos_.size();
  data_ = std::move(kept);
  rows_ = n;
  memos_ = std::move(memos);
  return changed;
}

void cursor_store::zap() {
  data_.clear();
  memos_.clear();
  rows_ = 0;
}

}  // namespace vemo::table
