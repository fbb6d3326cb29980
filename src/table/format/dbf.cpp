// Opening a table file and writing its rows. The header, the row cache, locks, memo
// columns, rewrites and the repair's reading are in the dbf_*.cpp beside it.
#include "table/format/dbf.h"

#include "table/format/dbf_impl.h"

namespace vemo::table {

using namespace dbf_detail;

namespace {

std::string file_name(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace dbf_detail {

std::string stem(const std::string& path) {
  std::string n = file_name(path);
  size_t dot = n.rfind('.');
  return dot == std::string::npos || dot == 0 ? n : n.substr(0, dot);
}

// The path without its extension.
std::string base_path(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return path;
  return path.substr(0, dot);
}

}  // namespace dbf_detail

dbf_store::dbf_store(filesystem& fs, std::string path)
    : fs_(fs), path_(std::move(path)), name_(stem(path_)) {}

dbf_store::~dbf_store() {
  // Closing syncs what this handle wrote; a failure here has no one to tell, so
  // callers that must know flush() first (a session's close does).
  try {
    flush();
  } catch (const std::exception&) {
  }
}

std::unique_ptr<dbf_store> dbf_store::open(filesystem& fs, const std::string& path, bool exclusive,
                                           bool read_only) {
  if (exclusive && read_only) throw table_error("Table " + stem(path) + " cannot be used exclusively when read-only");
  std::unique_ptr<dbf_store> t(new dbf_store(fs, path));
  if (!read_only) recover(fs, path);
  if (!fs.exists(path)) throw table_error("Table " + path + " does not exist");
  t->exclusive_ = exclusive;
  t->read_only_ = read_only;
  t->file_ = fs.open(path, read_only ? open_mode::read_only : open_mode::read_write);
  if (!t->file_->try_lock(use_lock.off, use_lock.len, exclusive ? lock_kind::exclusive : lock_kind::shared))
    throw table_in_use(exclusive ? "Table " + t->name_ +
                                       " is in use by another user; it cannot be opened exclusively"
                                 : "Table " + t->name_ + " is opened exclusively by another user");
  // A replacement whose memo file is in place but whose table is not yet, or whose
  // table is in but its index not yet: the old table must not be read with the new
  // memo file, nor the new table with the old index.
  const bool index_pending = fs.exists(staged_index(path)) && !fs.exists(staged_memo(path)) &&
                             !fs.exists(staged_plain(path));
  if (index_pending || (fs.exists(staged_with_memo(path)) && !fs.exists(staged_memo(path))))
    throw table_error("Table " + t->name_ + " has an unfinished change; open it again when no one else uses it" +
                      (read_only ? ", not read-only" : ""));
  t->read_header();
  if (t->layout_.has_memo()) {
    memo_kind kind = t->version_ == 0x83 ? memo_kind::dbt : memo_kind::fpt;
    if (t->version_ == 0x03 && !fs.exists(find_memo(fs, path, kind)) && fs.exists(find_memo(fs, path, memo_kind::dbt)))
      kind = memo_kind::dbt;
    try {
      t->memo_ = memo_file::open(fs, find_memo(fs, path, kind), kind, read_only);
    } catch (const table_error& e) {
      throw table_error("Table " + t->name_ + " cannot be opened: " + e.what());
    }
  }
  return t;
}

void dbf_store::need_writable() const {
  if (read_only_) throw table_error("Table " + name_ + " is open read-only");
}

void dbf_store::need_exclusive(const char* what) const {
  need_writable();
  if (!exclusive_) throw table_error(std::string(what) + " needs table " + name_ + " opened exclusively");
}

void dbf_store::save(uint32_t recno, const std::string& rec) { save_many(recno, rec, 1); }

void dbf_store::save_many(uint32_t recno, std::string_view recs, uint32_t n) {
  need_writable();
  if (n == 0) return;
  if (recs.size() != size_t{n} * record_len_)
    throw table_error("Record of the wrong length for table " + name_);
  const uint32_t last = recno + (n - 1);
  if (recno == 0 || last < recno || (last > count_ && last > count()))
    throw table_error("Record " + std::to_string(last) + " is out of range in table " + name_);
  touch();
  try {
    file_->write_at(header_len_ + uint64_t{recno - 1} * record_len_, recs.data(), recs.size());
  } catch (...) {
    drop_cache();
    throw;
  }
  for (uint32_t i = 0; i < n; ++i) {
    const char* rec = recs.data() + size_t{i} * record_len_;
    write_through(recno + i, rec);
    if (recno + i == last_recno_ && memo_) last_rec_.assign(rec, record_len_);
  }
}

uint32_t dbf_store::add(const std::string& rec) { return add_many(rec, 1); }

bool dbf_store::begin_append() {
  need_writable();
  if (exclusive_ || header_locked_) return false;
  if (!lock_with_retry(*file_, locks().header(), lock_kind::exclusive))
    throw table_error("Table " + name_ + " is busy: another user is adding records; try again");
  // Held as by try_lock_header(), so count() does not take (and drop) it again.
  header_locked_ = true;
  drop_cache();
  return true;
}

uint32_t dbf_store::add_many(std::string_view recs, uint32_t k) {
  need_writable();
  if (k == 0 || recs.size() != size_t{record_len_} * k)
    throw table_error("Record of the wrong length for table " + name_);
  struct unlocker {
    dbf_store* t;
    ~unlocker() {
      if (t) t->end_append();
    }
  } guard{begin_append() ? this : nullptr};
  const uint32_t n = count();
  if (n > 0xFFFFFFFFu - k) throw table_error("Table " + name_ + " is full");
  touch();
  // The records and the end-of-file byte in one write, then the count.
  out_.assign(recs);
  out_ += eof_mark;
  file_->write_at(header_len_ + uint64_t{n} * record_len_, out_.data(), out_.size());
  unsigned char c[4];
  put_le(c, n + k, 4);
  write_current(*file_, 4, c, 4);
  count_ = n + k;
  return n + 1;
}

uint32_t dbf_store::change_stamp() {
  unsigned char b[4] = {};
  if (read_current(*file_, 16, b, 4) != 4) return 0;
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

void dbf_store::set_change_stamp(uint32_t stamp) {
  need_writable();
  unsigned char b[4];
  put_le(b, stamp, 4);
  write_current(*file_, 16, b, 4);
}

void dbf_store::flush() {
  if (read_only_ || !file_) return;
  file_->sync();
  if (memo_) memo_->sync();
}

}  // namespace vemo::table
