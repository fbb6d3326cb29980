#include "table/format/dbf.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "table/alter.h"
#include "table/format/codec.h"
#include "table/format/locks.h"

namespace vemo::table {

namespace {

constexpr size_t fixed_header = 32;
constexpr size_t backlink = 263;
constexpr char eof_mark = '\x1A';
// The largest table file: record and file locks lie above 2 GiB.
constexpr uint64_t max_table_bytes = uint64_t{1} << 31;
// The byte every handle locks for its kind of opening (shared or exclusive). It lies
// outside the record, header and file locks of both FoxPro layouts.
constexpr lock_range use_lock{0x7FFFFFFF, 1};

uint32_t get_le(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
void put_le(unsigned char* p, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool is_vfp(uint8_t version) { return version == 0x30 || version == 0x31 || version == 0x32; }
bool known_version(uint8_t v) { return v == 0x03 || v == 0x83 || v == 0xF5 || is_vfp(v); }

std::string file_name(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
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
bool upper_extension(const std::string& path) {
  std::string b = base_path(path);
  if (b.size() >= path.size()) return false;
  bool any = false;
  for (size_t i = b.size() + 1; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (std::islower(c)) return false;
    any = any || std::isupper(c);
  }
  return any;
}

// Staging names of a replacement: the memo file, the table when it has memos (the
// one the next opening completes) and the table without memos.
std::string staged_memo(const std::string& path) { return base_path(path) + ".$mo"; }
std::string staged_with_memo(const std::string& path) { return base_path(path) + ".$db"; }
std::string staged_plain(const std::string& path) { return base_path(path) + ".$dn"; }

date header_date(const unsigned char* p, bool& year_1900) {
  int y = p[0], m = p[1], d = p[2];
  year_1900 = y >= 100;
  int year = y >= 100 ? 1900 + y : y < 80 ? 2000 + y : 1900 + y;
  try {
    return date(year, m, d);
  } catch (const std::exception&) {
    return date();
  }
}

bool valid_type(char t, bool vfp) {
  switch (t) {
    case 'C': case 'N': case 'F': case 'D': case 'L': case 'M': case 'G':
      return true;
    case 'I': case 'Y': case 'B': case 'T': case 'V': case 'Q': case 'W': case '0':
      return vfp;
    default:
      return false;
  }
}

// The length a type must have, or 0 when it is free.
int fixed_length(char t, bool vfp) {
  switch (t) {
    case 'D': case 'Y': case 'B': case 'T': return 8;
    case 'L': return 1;
    case 'I': return 4;
    case 'M': case 'G': case 'W': return vfp ? 4 : 10;
    default: return 0;
  }
}

std::string header_bytes(uint8_t version, uint8_t flags, uint8_t cp, date updated, bool year_1900,
                         uint32_t count, const structure& layout) {
  const bool vfp = is_vfp(version);
  const size_t n = layout.size();
  const size_t len = fixed_header + 32 * n + 1 + (vfp ? backlink : 1);
  std::string h(len, '\0');
  auto* p = reinterpret_cast<unsigned char*>(h.data());
  p[0] = version;
  if (!updated.empty()) {
    p[1] = static_cast<unsigned char>(year_1900 ? updated.year() - 1900 : updated.year() % 100);
    p[2] = static_cast<unsigned char>(updated.month());
    p[3] = static_cast<unsigned char>(updated.day());
  }
  put_le(p + 4, count, 4);
  put_le(p + 8, static_cast<uint32_t>(len), 2);
  put_le(p + 10, static_cast<uint32_t>(layout.record_length()), 2);
  p[28] = flags;
  p[29] = cp;
  for (size_t i = 0; i < n; ++i) {
    const field& f = layout[i];
    unsigned char* d = p + fixed_header + 32 * i;
    std::memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 10));
    d[11] = static_cast<unsigned char>(f.type);
    put_le(d + 12, static_cast<uint32_t>(f.offset), 4);
    if (f.type == 'C' && f.len > 255 && !vfp) {
      d[16] = static_cast<unsigned char>(f.len & 0xFF);
      d[17] = static_cast<unsigned char>(f.len >> 8);
    } else {
      d[16] = static_cast<unsigned char>(f.len);
      d[17] = static_cast<unsigned char>(f.dec);
    }
    d[18] = vfp ? f.flags : 0;
  }
  p[fixed_header + 32 * n] = 0x0D;
  return h;
}

void set_pointer(std::string& rec, const field& f, uint32_t block) {
  char* p = rec.data() + f.offset;
  if (f.len == 4) {
    put_le(reinterpret_cast<unsigned char*>(p), block, 4);
    return;
  }
  std::memset(p, ' ', static_cast<size_t>(f.len));
  if (block == 0) return;
  std::string s = std::to_string(block);
  if (s.size() > static_cast<size_t>(f.len)) throw table_error("Memo pointer too large for column " + f.name);
  std::memcpy(p + f.len - static_cast<int>(s.size()), s.data(), s.size());
}

// Checks and completes a layout for a table of the given format. `strict`: only the
// types and widths this engine creates; otherwise every type a table may hold.
structure normalized(const structure& in, bool vfp, bool strict) {
  if (in.size() == 0) throw table_error("A table needs at least one column");
  if (in.size() > 255) throw table_error("A table can have at most 255 columns");
  std::vector<field> fs = in.fields();
  for (size_t i = 0; i < fs.size(); ++i) {
    field& f = fs[i];
    if (f.name.empty() || f.name.size() > 10)
      throw table_error("Column name \"" + f.name + "\" must have 1 to 10 characters");
    for (char c : f.name)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
        throw table_error("Column name \"" + f.name + "\" may hold only letters, digits and _");
    if (std::isdigit(static_cast<unsigned char>(f.name[0])))
      throw table_error("Column name \"" + f.name + "\" must not start with a digit");
    if (in.find(f.name) != static_cast<int>(i)) throw table_error("Column " + f.name + " is named twice");
    const bool creatable = std::string_view(vfp ? "CNFDLMIYBT" : "CNFDLM").find(f.type) != std::string_view::npos;
    if (strict ? !creatable : !valid_type(f.type, vfp))
      throw table_error("Column " + f.name + " cannot have type " + std::string(1, f.type) +
                        (vfp ? "" : " in the older table format"));
    if (int fixed = fixed_length(f.type, vfp)) {
      f.len = fixed;
      if (f.type != 'B' && f.type != 'Y') f.dec = 0;
    }
    if (f.type == 'Y') f.dec = 4;
    if (f.type == 'C' || f.type == 'D' || f.type == 'L' || f.type == 'M') f.dec = 0;
    f.flags = vfp ? static_cast<uint8_t>(strict ? f.flags & 0x04 : f.flags) : 0;  // no nullable columns made
    if (!strict) {
      if (f.len < 1) throw table_error("Column " + f.name + " has no width");
      continue;
    }
    if (f.type == 'C' && (f.len < 1 || f.len > 254))
      throw table_error("Column " + f.name + " must be 1 to 254 characters wide");
    if ((f.type == 'N' || f.type == 'F') &&
        (f.len < 1 || f.len > 20 || f.dec < 0 || (f.dec > 0 && f.dec > f.len - 2)))
      throw table_error("Column " + f.name + " cannot be N(" + std::to_string(f.len) + "," +
                        std::to_string(f.dec) + ")");
  }
  return structure(std::move(fs));
}

}  // namespace

field checked_column(const field& f, table_format format) {
  structure s(std::vector<field>{f});
  return normalized(s, format == table_format::vfp, true)[0];
}

std::string memo_path(const std::string& table_path, memo_kind kind) {
  const bool up = upper_extension(table_path);
  const char* ext = kind == memo_kind::fpt ? (up ? ".FPT" : ".fpt") : (up ? ".DBT" : ".dbt");
  return base_path(table_path) + ext;
}

namespace {

// Names a memo file may have beside a table from Windows: the extension and the
// file name in either case.
std::vector<std::string> memo_names(const std::string& table_path, memo_kind kind) {
  const std::string base = base_path(table_path);
  const size_t slash = base.find_last_of("/\\");
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  std::string lower = base, upper = base;
  for (size_t i = from; i < base.size(); ++i) {
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(base[i])));
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[i])));
  }
  const char* lo = kind == memo_kind::fpt ? ".fpt" : ".dbt";
  const char* up = kind == memo_kind::fpt ? ".FPT" : ".DBT";
  std::vector<std::string> names{memo_path(table_path, kind)};
  for (const std::string& b : {base, lower, upper})
    for (const char* e : {lo, up})
      if (std::find(names.begin(), names.end(), b + e) == names.end()) names.push_back(b + e);
  return names;
}

}  // namespace

std::string find_memo(filesystem& fs, const std::string& table_path, memo_kind kind) {
  for (const std::string& n : memo_names(table_path, kind))
    if (fs.exists(n)) return n;
  return memo_path(table_path, kind);
}

// Writes a table under staging names and puts it in place by rename.
class table_writer {
 public:
  table_writer(filesystem& fs, std::string path, structure layout, uint8_t version, uint8_t flags,
               uint8_t cp, bool year_1900, uint32_t block)
      : fs_(fs), path_(std::move(path)), layout_(std::move(layout)) {
    has_memo_ = layout_.has_memo();
    kind_ = version == 0x83 ? memo_kind::dbt : memo_kind::fpt;
    if (is_vfp(version)) flags = static_cast<uint8_t>((flags & ~0x02) | (has_memo_ ? 0x02 : 0));
    updated_ = date::today();
    header_ = header_bytes(version, flags, cp, updated_, year_1900, 0, layout_);
    dbf_name_ = has_memo_ ? staged_with_memo(path_) : staged_plain(path_);
    try {
      if (fs_.exists(staged_with_memo(path_))) fs_.remove(staged_with_memo(path_));
      if (fs_.exists(staged_plain(path_))) fs_.remove(staged_plain(path_));
      if (has_memo_) memo_ = memo_file::create(fs_, staged_memo(path_), kind_, block);
      f_ = fs_.create(dbf_name_);
      if (!f_->try_lock(use_lock.off, use_lock.len, lock_kind::exclusive))
        throw table_error("Cannot lock the new file " + dbf_name_);
      f_->write_at(0, header_.data(), header_.size());
      written_ = header_.size();
    } catch (...) {
      abandon();
      throw;
    }
  }
  ~table_writer() {
    if (!done_) abandon();
  }
  table_writer(const table_writer&) = delete;
  table_writer& operator=(const table_writer&) = delete;

  const structure& layout() const { return layout_; }
  memo_file* memo() { return memo_.get(); }

  void add(const std::string& rec) {
    buf_ += rec;
    ++count_;
    if (buf_.size() >= (size_t{1} << 20)) spill();
  }

  // Finishes the files and renames them into place; returns the new table's handle
  // (holding the exclusive use lock) and its header.
  std::unique_ptr<file> commit(std::string& header) {
    buf_ += eof_mark;
    spill();
    put_le(reinterpret_cast<unsigned char*>(header_.data()) + 4, count_, 4);
    f_->write_at(4, header_.data() + 4, 4);
    f_->sync();
    if (memo_) {
      memo_->sync();
      memo_.reset();
      fs_.rename(staged_memo(path_), find_memo(fs_, path_, kind_));
      memo_committed_ = true;  // from here on the staged table is the table
    }
    fs_.rename(dbf_name_, path_);
    done_ = true;
    if (!has_memo_)  // a memo file left by an earlier table of that name
      for (memo_kind k : {memo_kind::fpt, memo_kind::dbt})
        for (const std::string& n : memo_names(path_, k))
          if (fs_.exists(n)) fs_.remove(n);
    header = header_;
    return std::move(f_);
  }
  date updated() const { return updated_; }
  memo_kind kind() const { return kind_; }

 private:
  void spill() {
    if (buf_.empty()) return;
    f_->write_at(written_, buf_.data(), buf_.size());
    written_ += buf_.size();
    buf_.clear();
  }
  void abandon() noexcept {
    done_ = true;
    if (memo_committed_) return;  // the next opening completes the replacement
    try {
      f_.reset();
      memo_.reset();
      // The table first: a staged table without its staged memo file counts as done.
      if (fs_.exists(dbf_name_)) fs_.remove(dbf_name_);
      if (fs_.exists(staged_memo(path_))) fs_.remove(staged_memo(path_));
    } catch (...) {
    }
  }

  filesystem& fs_;
  std::string path_;
  structure layout_;
  bool has_memo_ = false;
  memo_kind kind_ = memo_kind::fpt;
  date updated_;
  std::string header_;
  std::string dbf_name_;
  std::unique_ptr<memo_file> memo_;
  std::unique_ptr<file> f_;
  std::string buf_;
  uint64_t written_ = 0;
  uint32_t count_ = 0;
  bool done_ = false;
  bool memo_committed_ = false;
};

namespace {

// Completes or discards a replacement that stopped half-way, when nobody uses the table.
void recover(filesystem& fs, const std::string& path) {
  const bool with_memo = fs.exists(staged_with_memo(path));
  const bool plain = fs.exists(staged_plain(path));
  const bool memo = fs.exists(staged_memo(path));
  if (!with_memo && !plain && !memo) return;
  std::unique_ptr<file> cur;
  if (fs.exists(path)) {
    cur = fs.open(path, open_mode::read_write);
    if (!cur->try_lock(use_lock.off, use_lock.len, lock_kind::exclusive)) return;  // in use
  }
  if (with_memo && !memo) {
    fs.rename(staged_with_memo(path), path);
  } else {
    if (with_memo) fs.remove(staged_with_memo(path));
    if (memo) fs.remove(staged_memo(path));
  }
  if (plain) fs.remove(staged_plain(path));
}

// Before a new table is written at `path`: a replacement that stopped half-way is
// settled, and a table already there is held exclusively until the new one is in
// place, refused while anyone has it open.
std::unique_ptr<file> hold_target(filesystem& fs, const std::string& path) {
  recover(fs, path);
  if (!fs.exists(path)) return nullptr;
  std::unique_ptr<file> cur = fs.open(path, open_mode::read_write);
  if (!cur->try_lock(use_lock.off, use_lock.len, lock_kind::exclusive))
    throw table_error("Table " + stem(path) + " is in use by another user; it cannot be replaced");
  return cur;
}

// Header byte 0 of a new table with the (normalized) layout `nl`.
uint8_t new_version(table_format format, const structure& nl) {
  return format == table_format::vfp ? 0x30 : nl.has_memo() ? 0xF5 : 0x03;
}

}  // namespace

dbf_store::dbf_store(filesystem& fs, std::string path)
    : fs_(fs), path_(std::move(path)), name_(stem(path_)) {}

dbf_store::~dbf_store() = default;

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
    throw table_error(exclusive ? "Table " + t->name_ + " is in use by another user; it cannot be opened exclusively"
                                : "Table " + t->name_ + " is opened exclusively by another user");
  // A replacement whose memo file is in place but whose table is not yet: the old
  // table must not be read with the new memo file.
  if (fs.exists(staged_with_memo(path)) && !fs.exists(staged_memo(path)))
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

void dbf_store::read_header() {
  auto bad = [&](const std::string& why) -> table_error {
    return table_error("Table " + name_ + " is damaged: " + why);
  };
  const uint64_t size = file_->size();
  unsigned char h[fixed_header];
  if (size < fixed_header || file_->read_at(0, h, fixed_header) != fixed_header)
    throw bad("its header is shorter than 32 bytes");
  version_ = h[0];
  if (!known_version(version_)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", version_);
    throw table_error("File " + name_ + " is not a table of a known kind (version byte " + hex + "h)");
  }
  const bool vfp = is_vfp(version_);
  updated_ = header_date(h + 1, year_1900_);
  header_len_ = get_le(h + 8, 2);
  record_len_ = get_le(h + 10, 2);
  table_flags_ = h[28];
  code_page_ = h[29];
  if (header_len_ < fixed_header + 1) throw bad("its header length " + std::to_string(header_len_) + " is too small");
  if (header_len_ > size) throw bad("the file is shorter than its header (" + std::to_string(header_len_) + " bytes)");
  std::string desc(header_len_ - fixed_header, '\0');
  if (file_->read_at(fixed_header, desc.data(), desc.size()) != desc.size())
    throw bad("its header cannot be read");
  std::vector<field> fs;
  size_t at = 0;
  for (;; at += 32) {
    if (at >= desc.size()) throw bad("the header length does not match the column descriptors");
    if (desc[at] == 0x0D) break;
    if (at + 32 > desc.size()) throw bad("the header length does not match the column descriptors");
    const auto* d = reinterpret_cast<const unsigned char*>(desc.data() + at);
    field f;
    f.name.assign(reinterpret_cast<const char*>(d), strnlen(reinterpret_cast<const char*>(d), 11));
    f.type = static_cast<char>(std::toupper(d[11]));
    f.len = d[16];
    f.dec = d[17];
    f.flags = vfp ? d[18] : 0;
    const std::string col = "column " + std::to_string(fs.size() + 1);
    if (f.name.empty()) throw bad(col + " has no name");
    if (!valid_type(f.type, vfp)) throw bad(col + " (" + f.name + ") has the unknown type " + std::string(1, static_cast<char>(d[11])));
    if (f.type == 'C') {
      f.len += 256 * f.dec;
      f.dec = 0;
    }
    const int fixed = fixed_length(f.type, vfp);
    const bool memo_ok = (f.type == 'M' || f.type == 'G' || f.type == 'W') && (f.len == 4 || f.len == 10);
    if (f.len == 0 || (fixed && f.len != fixed && !memo_ok) ||
        ((f.type == 'N' || f.type == 'F') && f.dec > f.len))
      throw bad(col + " (" + f.name + ") has the impossible width " + std::to_string(f.len));
    fs.push_back(std::move(f));
  }
  if (fs.empty()) throw bad("it has no columns");
  layout_ = structure(std::move(fs));
  if (static_cast<uint32_t>(layout_.record_length()) != record_len_)
    throw bad("its record length " + std::to_string(record_len_) + " does not match its columns (" +
              std::to_string(layout_.record_length()) + ")");
  count_ = exclusive_ ? checked_count(get_le(h + 4, 4), size) : count();
}

uint32_t dbf_store::checked_count(uint32_t header_count, uint64_t size) {
  if (size < header_len_) throw table_error("Table " + name_ + " is damaged: the file is shorter than its header");
  const uint64_t rows = (size - header_len_) / record_len_;
  if (header_count > rows)
    throw table_error("Table " + name_ + " is damaged: its header counts " + std::to_string(header_count) +
                      " records but the file holds " + std::to_string(rows));
  return header_count;
}

uint32_t dbf_store::count() {
  if (exclusive_) return count_;
  auto header_count = [&] {
    unsigned char c[4];
    if (file_->read_at(4, c, 4) != 4) throw table_error("Table " + name_ + " is damaged: its header cannot be read");
    return get_le(c, 4);
  };
  uint32_t n = header_count();
  uint64_t size = file_->size();
  if (!header_locked_ && size >= header_len_ && n > (size - header_len_) / record_len_) {
    // Another program may be appending with the header written first: look again
    // once it has released the header lock.
    const lock_range hdr = locks().header();
    if (lock_with_retry(*file_, hdr, lock_kind::shared)) {
      drop_cache();
      try {
        n = header_count();
        size = file_->size();
      } catch (...) {
        file_->unlock(hdr.off, hdr.len);
        throw;
      }
      file_->unlock(hdr.off, hdr.len);
    }
  }
  if (n != count_ || size != seen_size_) drop_cache();
  count_ = checked_count(n, size);
  seen_size_ = size;
  return count_;
}

table_format dbf_store::format() const { return is_vfp(version_) ? table_format::vfp : table_format::older; }

int dbf_store::code_page() const {
  static const struct {
    uint8_t mark;
    int cp;
  } marks[] = {{0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x64, 852},  {0x65, 866},
               {0x66, 865},  {0x67, 861},  {0x68, 895},  {0x69, 620},   {0x6A, 737},  {0x6B, 857},
               {0x78, 950},  {0x79, 949},  {0x7A, 936},  {0x7B, 932},   {0x7C, 874},  {0x7D, 1255},
               {0x7E, 1256}, {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250}, {0xC9, 1251},
               {0xCA, 1254}, {0xCB, 1253}};
  for (const auto& m : marks)
    if (m.mark == code_page_) return m.cp;
  return 1252;
}

void dbf_store::need_writable() const {
  if (read_only_) throw table_error("Table " + name_ + " is open read-only");
}

void dbf_store::need_exclusive(const char* what) const {
  need_writable();
  if (!exclusive_) throw table_error(std::string(what) + " needs table " + name_ + " opened exclusively");
}

void dbf_store::load(uint32_t recno, std::string& rec) {
  if (recno == 0 || (recno > count_ && recno > count()))
    throw table_error("Record " + std::to_string(recno) + " is out of range in table " + name_);
  // Nobody else writes a table open exclusively: its rows can be read in place.
  const char* p = exclusive_ ? file_->view(header_len_ + uint64_t{recno - 1} * record_len_, record_len_)
                             : nullptr;
  if (!p) p = cached(recno);
  if (!p) p = read_block(recno);
  rec.resize(record_len_);
  std::memcpy(rec.data(), p, record_len_);
  last_recno_ = recno;
  if (memo_) last_rec_ = rec;
}

const char* dbf_store::cached(uint32_t recno) {
  if (!exclusive_ && !(last_recno_ && (recno == last_recno_ + 1 || recno + 1 == last_recno_))) return nullptr;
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
  // A jump reads the one row: seeks in an order land far apart.
  window_ = forward || backward ? std::clamp<uint32_t>(window_ > most / 2 ? most : window_ * 2, 1, most) : 1;
  const uint32_t first = backward && recno > window_ ? recno - window_ + 1 : backward ? 1 : recno;
  const uint32_t last = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{first} + window_ - 1, std::max(count_, recno)));
  block* v = &cache_[0];
  for (block& c : cache_) {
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

void dbf_store::drop_cache() {
  for (block& b : cache_) b.rows = 0;
  hot_ = nullptr;
  window_ = 0;
}

void dbf_store::touch() {
  if (touched_) return;
  touched_ = true;
  updated_ = date::today();
  if (is_vfp(version_) || version_ == 0xF5) year_1900_ = false;
  unsigned char d[3] = {static_cast<unsigned char>(year_1900_ ? updated_.year() - 1900 : updated_.year() % 100),
                        static_cast<unsigned char>(updated_.month()), static_cast<unsigned char>(updated_.day())};
  file_->write_at(1, d, 3);
}

void dbf_store::save(uint32_t recno, const std::string& rec) {
  need_writable();
  if (rec.size() != record_len_) throw table_error("Record of the wrong length for table " + name_);
  if (recno == 0 || (recno > count_ && recno > count()))
    throw table_error("Record " + std::to_string(recno) + " is out of range in table " + name_);
  touch();
  try {
    file_->write_at(header_len_ + uint64_t{recno - 1} * record_len_, rec.data(), rec.size());
  } catch (...) {
    drop_cache();
    throw;
  }
  write_through(recno, rec.data());
  if (recno == last_recno_ && memo_) last_rec_ = rec;
}

uint32_t dbf_store::add(const std::string& rec) {
  need_writable();
  if (rec.size() != record_len_) throw table_error("Record of the wrong length for table " + name_);
  const bool lock = !exclusive_ && !header_locked_;
  const lock_range hdr = locks().header();
  if (lock && !lock_with_retry(*file_, hdr, lock_kind::exclusive))
    throw table_error("Table " + name_ + " is busy: another user is adding records; try again");
  // Held as by try_lock_header(), so count() does not take (and drop) it again.
  struct unlocker {
    dbf_store* t;
    lock_range r;
    ~unlocker() {
      if (!t) return;
      t->header_locked_ = false;
      t->file_->unlock(r.off, r.len);
    }
  } guard{lock ? this : nullptr, hdr};
  if (lock) {
    header_locked_ = true;
    drop_cache();
  }
  const uint32_t n = count();
  if (n == 0xFFFFFFFFu) throw table_error("Table " + name_ + " is full");
  touch();
  out_.assign(rec);
  out_ += eof_mark;
  file_->write_at(header_len_ + uint64_t{n} * record_len_, out_.data(), out_.size());
  unsigned char c[4];
  put_le(c, n + 1, 4);
  file_->write_at(4, c, 4);
  count_ = n + 1;
  return count_;
}

uint32_t dbf_store::memo_pointer(uint32_t recno, const std::string& rec, const field& f) const {
  if (static_cast<size_t>(f.offset + f.len) > rec.size()) throw table_error("Record too short for column " + f.name);
  const char* p = rec.data() + f.offset;
  if (f.len == 4) return get_le(reinterpret_cast<const unsigned char*>(p), 4);
  uint64_t v = 0;
  bool digits = false;
  for (int i = 0; i < f.len; ++i) {
    char c = p[i];
    if (c == ' ' || c == '\0') {
      if (digits) goto bad;
      continue;
    }
    if (c < '0' || c > '9') goto bad;
    digits = true;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    if (v > 0xFFFFFFFFu) goto bad;
  }
  return static_cast<uint32_t>(v);
bad:
  throw table_error("Table " + name_ + " is damaged: the memo pointer of " +
                    (recno ? "record " + std::to_string(recno) : std::string("a record")) + ", column " + f.name +
                    " is not a number");
}

std::string dbf_store::memo_get(const std::string& rec, const field& f) {
  return memo_get(rec == last_rec_ ? last_recno_ : 0, rec, f);
}

std::string dbf_store::memo_get(uint32_t recno, const std::string& rec, const field& f) {
  if (!is_memo_type(f.type)) throw table_error("Column " + f.name + " is not a memo");
  const uint32_t block = memo_pointer(recno, rec, f);
  if (block == 0) return {};
  if (!memo_) throw table_error("Table " + name_ + " has no memo file");
  try {
    return memo_->read(block);
  } catch (const table_error& e) {
    throw table_error("Table " + name_ + " is damaged: in " +
                      (recno ? "record " + std::to_string(recno) : std::string("a record")) + ", memo column " +
                      f.name + ": " + e.what());
  }
}

void dbf_store::memo_put(std::string& rec, const field& f, std::string_view text) {
  need_writable();
  if (!is_memo_type(f.type)) throw table_error("Column " + f.name + " is not a memo");
  if (!memo_) throw table_error("Table " + name_ + " has no memo file");
  uint32_t old = 0;
  try {
    old = memo_pointer(0, rec, f);
  } catch (const table_error&) {
    old = 0;  // a damaged pointer is replaced by new blocks
  }
  set_pointer(rec, f, memo_->write(old, text, !exclusive_));
}

bool dbf_store::try_lock_record(uint32_t recno) {
  if (exclusive_) return true;
  lock_range r = locks().record(recno);
  if (!file_->try_lock(r.off, r.len, lock_kind::exclusive)) return false;
  drop_cache();
  return true;
}
void dbf_store::unlock_record(uint32_t recno) {
  if (exclusive_) return;
  lock_range r = locks().record(recno);
  file_->unlock(r.off, r.len);
}
bool dbf_store::try_lock_header() { return exclusive_ || take_lock(locks().header(), header_locked_); }
void dbf_store::unlock_header() {
  if (!exclusive_ && header_locked_) give_back(locks().header(), header_locked_);
}
bool dbf_store::try_lock_file() { return exclusive_ || take_lock(locks().whole_file(), file_locked_); }
void dbf_store::unlock_file() {
  if (!exclusive_ && file_locked_) give_back(locks().whole_file(), file_locked_);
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

void dbf_store::set_structural_cdx(bool on) {
  need_exclusive("Marking the structural index");
  const uint8_t flags = static_cast<uint8_t>(on ? table_flags_ | 0x01 : table_flags_ & ~0x01);
  if (flags == table_flags_) return;
  file_->write_at(28, &flags, 1);
  table_flags_ = flags;
}

void dbf_store::flush() {
  if (read_only_) return;
  file_->sync();
  if (memo_) memo_->sync();
}

void dbf_store::adopt(std::unique_ptr<file> f, const std::string& header) {
  const auto* h = reinterpret_cast<const unsigned char*>(header.data());
  file_ = std::move(f);
  memo_.reset();
  version_ = h[0];
  updated_ = header_date(h + 1, year_1900_);
  count_ = get_le(h + 4, 4);
  header_len_ = get_le(h + 8, 2);
  record_len_ = get_le(h + 10, 2);
  table_flags_ = h[28];
  code_page_ = h[29];
  touched_ = true;
  last_recno_ = 0;
  last_rec_.clear();
  drop_cache();
}

void dbf_store::rewrite(const rewrite_plan& plan) {
  need_exclusive("Rewriting the table");
  structure nl = normalized(plan.layout, is_vfp(version_), false);
  uint8_t version = version_;
  if (!is_vfp(version_)) version = nl.has_memo() ? (version_ == 0x83 ? 0x83 : 0xF5) : 0x03;
  table_writer w(fs_, path_, nl, version, table_flags_, code_page_, year_1900_ && !is_vfp(version) && version != 0xF5,
                 memo_ ? memo_->block_size() : memo_file::default_block_size);
  const uint32_t n = count();
  std::string old;
  for (uint32_t r = 1; r <= n; ++r) {
    load(r, old);
    if (plan.keep && !plan.keep(r, old)) continue;
    std::string rec = blank_record(nl);
    rec[0] = old[0];
    if (plan.fill) plan.fill(r, old, rec);
    for (size_t c = 0; c < nl.size(); ++c)
      if (is_memo_type(nl[c].type)) {
        std::string text = plan.memo ? plan.memo(c, r, old) : std::string();
        set_pointer(rec, nl[c], w.memo()->write(0, text, false));
      }
    w.add(rec);
  }
  std::string header;
  std::unique_ptr<file> f = w.commit(header);
  layout_ = nl;
  adopt(std::move(f), header);
  if (nl.has_memo()) memo_ = memo_file::open(fs_, find_memo(fs_, path_, w.kind()), w.kind(), false);
}

bool dbf_store::pack() {
  need_exclusive("Packing");
  const uint32_t n = count();
  bool any = false;
  std::string rec;
  for (uint32_t r = 1; r <= n && !any; ++r) {
    load(r, rec);
    any = rec[0] == '*';
  }
  if (!any) return false;
  rewrite_plan plan;
  plan.layout = layout_;
  plan.keep = [](uint32_t, const std::string& rec) { return rec[0] != '*'; };
  plan.fill = [this](uint32_t, const std::string& old, std::string& rec) {
    for (const field& f : layout_.fields())
      if (!is_memo_type(f.type))
        std::memcpy(rec.data() + f.offset, old.data() + f.offset, static_cast<size_t>(f.len));
  };
  plan.memo = [this](size_t c, uint32_t r, const std::string& old) { return memo_get(r, old, layout_[c]); };
  rewrite(plan);
  return true;
}

void dbf_store::zap() {
  need_exclusive("Zapping");
  rewrite_plan plan;
  plan.layout = layout_;
  plan.keep = [](uint32_t, const std::string&) { return false; };
  rewrite(plan);
}

std::unique_ptr<dbf_store> dbf_store::create(filesystem& fs, const std::string& path, const structure& layout,
                                             table_format format, const create_options& opt) {
  structure nl = normalized(layout, format == table_format::vfp, true);
  const std::unique_ptr<file> cur = hold_target(fs, path);
  table_writer w(fs, path, nl, new_version(format, nl), 0, opt.code_page, false, opt.memo_block_size);
  std::string header;
  std::unique_ptr<file> f = w.commit(header);
  std::unique_ptr<dbf_store> t(new dbf_store(fs, path));
  t->exclusive_ = true;
  t->layout_ = nl;
  t->adopt(std::move(f), header);
  if (nl.has_memo()) t->memo_ = memo_file::open(fs, find_memo(fs, path, w.kind()), w.kind(), false);
  return t;
}

uint32_t dbf_store::copy_to(filesystem& fs, const std::string& path, table_format format,
                            const std::function<bool(uint32_t)>& keep) {
  const bool vfp = format == table_format::vfp;
  if (&fs == &fs_ && path == path_) throw table_error("Table " + name_ + " cannot be copied onto itself");
  std::vector<field> cols;
  std::vector<int> from;
  for (size_t i = 0; i < layout_.size(); ++i) {
    field f = layout_[i];
    if (f.type == '0') continue;
    f.flags = 0;
    cols.push_back(f);
    from.push_back(static_cast<int>(i));
  }
  const structure nl = normalized(structure(cols), vfp, true);
  const std::unique_ptr<file> cur = hold_target(fs, path);
  table_writer w(fs, path, nl, new_version(format, nl), 0, code_page_ ? code_page_ : 0x03, false,
                 memo_ && memo_->kind() == memo_kind::fpt ? memo_->block_size() : memo_file::default_block_size);
  const uint32_t n = count();
  uint32_t copied = 0;
  std::string old;
  for (uint32_t r = 1; r <= n; ++r) {
    load(r, old);
    if (old[0] == '*' || (keep && !keep(r))) continue;
    std::string rec = blank_record(nl);
    for (size_t c = 0; c < nl.size(); ++c) {
      const field& src = layout_[static_cast<size_t>(from[c])];
      const field& dst = nl[c];
      if (is_memo_type(dst.type)) {
        set_pointer(rec, dst, w.memo()->write(0, memo_get(r, old, src), false));
      } else if (src.type == dst.type && src.len == dst.len && src.dec == dst.dec && layout_.null_flags() < 0) {
        std::memcpy(rec.data() + dst.offset, old.data() + src.offset, static_cast<size_t>(dst.len));
      } else {
        value v = decode(src, old, layout_);
        if (!v.is_null()) encode(dst, rec, v, nl);
      }
    }
    w.add(rec);
    ++copied;
  }
  std::string header;
  w.commit(header);
  return copied;
}

header_info inspect_header(filesystem& fs, const std::string& path) {
  if (!fs.exists(path)) throw table_error("Table " + path + " does not exist");
  auto f = fs.open(path, open_mode::read_only);
  unsigned char h[fixed_header];
  header_info info;
  info.size = f->size();
  if (info.size < fixed_header || f->read_at(0, h, fixed_header) != fixed_header)
    throw table_error("Table " + stem(path) + " is damaged: its header is shorter than 32 bytes");
  info.count = get_le(h + 4, 4);
  info.header_length = get_le(h + 8, 2);
  info.record_length = get_le(h + 10, 2);
  if (info.record_length && info.size > info.header_length)
    info.rows_in_file = static_cast<uint32_t>(
        std::min<uint64_t>((info.size - info.header_length) / info.record_length, 0xFFFFFFFFu));
  return info;
}

uint32_t mend_length(filesystem& fs, const std::string& path) {
  header_info info = inspect_header(fs, path);
  if (info.record_length == 0) throw table_error("Table " + stem(path) + " cannot be mended: its record length is 0");
  if (info.count <= info.rows_in_file) return 0;
  if (info.size < info.header_length)
    throw table_error("Table " + stem(path) + " cannot be mended: the file is shorter than its header");
  const uint32_t missing = info.count - info.rows_in_file;
  if (info.header_length + uint64_t{info.count} * info.record_length + 1 > max_table_bytes)
    throw table_error("Table " + stem(path) + " cannot be mended: its header counts " + std::to_string(info.count) +
                      " records of " + std::to_string(info.record_length) +
                      " bytes, more than a table file can hold (2 GiB); the count is damaged");
  auto f = fs.open(path, open_mode::read_write);
  const uint64_t whole = info.header_length + uint64_t{info.rows_in_file} * info.record_length;
  uint64_t from = std::max<uint64_t>(info.size, info.header_length);
  // A lone end-of-file byte after the last whole record is not part of a record.
  if (info.size == whole + 1) {
    char c = 0;
    if (f->read_at(whole, &c, 1) == 1 && c == eof_mark) from = whole;
  }
  const uint64_t end = info.header_length + uint64_t{info.count} * info.record_length;
  // Blanks in pieces, so a header counting far too many rows cannot exhaust memory.
  constexpr size_t piece = size_t{64} << 10;
  std::string pad(static_cast<size_t>(std::min<uint64_t>(end - from, piece)), ' ');
  for (uint64_t at = from; at < end;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(end - at, piece));
    f->write_at(at, pad.data(), n);
    at += n;
  }
  f->write_at(end, &eof_mark, 1);
  f->sync();
  return missing;
}

}  // namespace vemo::table
