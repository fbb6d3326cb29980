// The header of a table file: reading, writing and checking it and its column
// descriptors.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "table/alter.h"
#include "table/format/dbf_impl.h"

namespace vemo::table {

using namespace dbf_detail;

namespace {

// Turns the first bytes of a table file into a version, flags, a row count and a column layout,
// and builds such bytes from a layout. The read side goes through read_header, which refuses a
// header whose lengths, types or widths disagree and takes the row count last, once the record
// length is proved. The write side has normalized to check and complete a layout and header_bytes
// to lay it out without checks of its own. Later changes go straight to single header bytes. In
// shared use count() rereads the row count and drops cached rows when the file has changed.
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
  // Memo types are 4 bytes wide, a binary block number, in the Visual FoxPro format and 10
  // characters of digits in the older one. C, N and F are among the types that give 0, so their
  // width is checked elsewhere.
  switch (t) {
    case 'D': case 'Y': case 'B': case 'T': return 8;
    case 'L': return 1;
    case 'I': return 4;
    case 'M': case 'G': case 'W': return vfp ? 4 : 10;
    default: return 0;
  }
}

}  // namespace

namespace dbf_detail {

// The year byte has two forms: 124 means 2024 counted from 1900, while 24 means 2024 and 85 means
// 1985 as two digits. year_1900 reports which form was found, so that touch() can write the same
// one back. Bytes that make no date give a default date instead of an error, so a bad date does
// not keep a table from opening.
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

std::string header_bytes(uint8_t version, uint8_t flags, uint8_t cp, date updated, bool year_1900,
                         uint32_t count, const structure& layout) {
  const bool vfp = is_vfp(version);
  const size_t n = layout.size();
  // Two columns give 32 + 64 + 1 + 1 = 98 bytes in the older format and 32 + 64 + 1 + 263 = 360 in
  // the Visual FoxPro one. read_header accepts these tails after the descriptors.
  const size_t len = fixed_header + 32 * n + 1 + (vfp ? backlink : 1);
  std::string h(len, '\0');
  auto* p = reinterpret_cast<unsigned char*>(h.data());
  p[0] = version;
  // An empty date leaves the three bytes zero from the fill above.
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
    // At most 10 bytes are copied, so the eleventh stays zero and ends the name.
    std::memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 10));
    d[11] = static_cast<unsigned char>(f.type);
    put_le(d + 12, static_cast<uint32_t>(f.offset), 4);
    // The older format keeps a wide character column's length in both bytes: 300 is stored as 44
    // and 1, and read_header adds them up again as 44 + 256 * 1.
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
    // A find that gives another index means that an earlier column already answers to this name.
    if (in.find(f.name) != static_cast<int>(i)) throw table_error("Column " + f.name + " is named twice");
    const bool creatable = std::string_view(vfp ? "CNFDLMIYBT" : "CNFDLM").find(f.type) != std::string_view::npos;
    if (strict ? !creatable : !valid_type(f.type, vfp))
      throw table_error("Column " + f.name + " cannot have type " + std::string(1, f.type) +
                        (vfp ? "" : " in the older table format"));
    // A fixed width replaces whatever the caller gave, so an M column comes out 4 or 10 wide by
    // format. B keeps its decimals here, and Y gets 4 below.
    if (int fixed = fixed_length(f.type, vfp)) {
      f.len = fixed;
      if (f.type != 'B' && f.type != 'Y') f.dec = 0;
    }
    if (f.type == 'Y') f.dec = 4;
    if (f.type == 'C' || f.type == 'D' || f.type == 'L' || f.type == 'M') f.dec = 0;
    // A strict layout keeps flag 0x04 alone; the older format has no flags, and header_bytes
    // writes 0 there.
    f.flags = vfp ? static_cast<uint8_t>(strict ? f.flags & 0x04 : f.flags) : 0;  // no nullable columns made
    // Layouts that are not for creation stop here: a width of 1 or more is enough, so columns
    // wider than this engine makes still pass.
    if (!strict) {
      if (f.len < 1) throw table_error("Column " + f.name + " has no width");
      continue;
    }
    if (f.type == 'C' && (f.len < 1 || f.len > 254))
      throw table_error("Column " + f.name + " must be 1 to 254 characters wide");
    // Decimals need room for the point and one digit before it: N(5,3) passes, N(5,4) does not.
    // N(1,0) is allowed because the rule applies only when there are decimals.
    if ((f.type == 'N' || f.type == 'F') &&
        (f.len < 1 || f.len > 20 || f.dec < 0 || (f.dec > 0 && f.dec > f.len - 2)))
      throw table_error("Column " + f.name + " cannot be N(" + std::to_string(f.len) + "," +
                        std::to_string(f.dec) + ")");
  }
  return structure(std::move(fs));
}

}  // namespace dbf_detail

// Runs one column through the strict rules for new tables and returns it completed, with fixed
// widths and decimals filled in; a column that breaks them throws table_error.
field checked_column(const field& f, table_format format) {
  structure s(std::vector<field>{f});
  return normalized(s, format == table_format::vfp, true)[0];
}

// Members are filled in as the checks go on, so after a throw the store holds a partly read header
// and must not be used.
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
  // At least the end byte must follow the fixed part; this also keeps the subtraction for desc
  // from wrapping.
  if (header_len_ < fixed_header + 1) throw bad("its header length " + std::to_string(header_len_) + " is too small");
  if (header_len_ > size) throw bad("the file is shorter than its header (" + std::to_string(header_len_) + " bytes)");
  std::string desc(header_len_ - fixed_header, '\0');
  if (file_->read_at(fixed_header, desc.data(), desc.size()) != desc.size())
    throw bad("its header cannot be read");
  std::vector<field> fs;
  size_t at = 0;
  for (;; at += 32) {
    // Both bounds checks are needed: this one before looking for the end byte, the next before
    // reading a whole 32-byte descriptor.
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
    // For C columns the decimals byte is the high part of the width, so it must be folded in
    // before the width checks.
    if (f.type == 'C') {
      f.len += 256 * f.dec;
      f.dec = 0;
    }
    const int fixed = fixed_length(f.type, vfp);
    // Memo columns may have either pointer width whatever the format, since set_pointer and
    // memo_pointer choose the form by f.len and not by the version.
    const bool memo_ok = (f.type == 'M' || f.type == 'G' || f.type == 'W') && (f.len == 4 || f.len == 10);
    if (f.len == 0 || (fixed && f.len != fixed && !memo_ok) ||
        ((f.type == 'N' || f.type == 'F') && f.dec > f.len))
      throw bad(col + " (" + f.name + ") has the impossible width " + std::to_string(f.len));
    fs.push_back(std::move(f));
  }
  if (fs.empty()) throw bad("it has no columns");
  // After the end byte: one pad byte or none (older format), the backlink (Visual FoxPro).
  const size_t tail = desc.size() - at;
  if (vfp ? tail != 1 + backlink : tail != 1 && tail != 2)
    throw bad("its header length " + std::to_string(header_len_) + " does not match its column descriptors");
  layout_ = structure(std::move(fs));
  // This must come before the row count, because checked_count divides by record_len_.
  if (static_cast<uint32_t>(layout_.record_length()) != record_len_)
    throw bad("its record length " + std::to_string(record_len_) + " does not match its columns (" +
              std::to_string(layout_.record_length()) + ")");
  // In exclusive use the bytes just read are current; otherwise count() reads them anew and also
  // records the file size.
  count_ = exclusive_ ? checked_count(get_le(h + 4, 4), size) : count();
}

// More bytes than the count needs are accepted, such as an end mark. With a 98-byte header,
// 20-byte records and a file of 299 bytes, 201 / 20 gives 10 rows: a count of 10 passes, 11
// throws. The size test comes first so that the unsigned subtraction cannot wrap.
uint32_t dbf_store::checked_count(uint32_t header_count, uint64_t size) {
  if (size < header_len_) throw table_error("Table " + name_ + " is damaged: the file is shorter than its header");
  const uint64_t rows = (size - header_len_) / record_len_;
  if (header_count > rows)
    throw table_error("Table " + name_ + " is damaged: its header counts " + std::to_string(header_count) +
                      " records but the file holds " + std::to_string(rows));
  return header_count;
}

uint32_t dbf_store::count() {
  // count_ can be trusted without a read while nobody else can change it: in exclusive use, or
  // once it was read under the header lock now held.
  if (exclusive_ || (header_locked_ && count_held_)) return count_;
  auto header_count = [&] {
    unsigned char c[4];
    if (read_current(*file_, 4, c, 4) != 4) throw table_error("Table " + name_ + " is damaged: its header cannot be read");
    return get_le(c, 4);
  };
  uint32_t n = header_count();
  uint64_t size = file_->size();
  if (!header_locked_ && size >= header_len_ && n > (size - header_len_) / record_len_) {
    // Another program may be appending with the header written first: look again
    // once it has released the header lock.
    const lock_range hdr = locks().header();
    // If the lock cannot be had, the first values stand and checked_count below throws on them.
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
  // The comparison must come before count_ and seen_size_ are overwritten, or a change by others
  // would go unseen and stale rows would stay in the cache.
  if (n != count_ || size != seen_size_) drop_cache();
  count_ = checked_count(n, size);
  seen_size_ = size;
  // unlock_header clears this again, so the first call under a new header lock reads the file.
  count_held_ = header_locked_;
  return count_;
}

table_format dbf_store::format() const { return is_vfp(version_) ? table_format::vfp : table_format::older; }

// A mark that is not in the table, 0 among them, reads as 1252.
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

// Stamps today's date once per store, however many changes follow. Visual FoxPro tables and
// version 0xF5 get the two-digit year; the others keep the form read from the file, so 2024 is
// stored as 24 or as 124.
void dbf_store::touch() {
  if (touched_) return;
  touched_ = true;
  updated_ = date::today();
  if (is_vfp(version_) || version_ == 0xF5) year_1900_ = false;
  unsigned char d[3] = {static_cast<unsigned char>(year_1900_ ? updated_.year() - 1900 : updated_.year() % 100),
                        static_cast<unsigned char>(updated_.month()), static_cast<unsigned char>(updated_.day())};
  file_->write_at(1, d, 3);
}

void dbf_store::set_structural_cdx(bool on) {
  need_exclusive("Marking the structural index");
  const uint8_t flags = static_cast<uint8_t>(on ? table_flags_ | 0x01 : table_flags_ & ~0x01);
  if (flags == table_flags_) return;
  file_->write_at(28, &flags, 1);
  // Set after the write, so a write that throws leaves the member as it was.
  table_flags_ = flags;
}

}  // namespace vemo::table
