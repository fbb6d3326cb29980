// Memo columns of a table file: pointers in the record, the memo file beside it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "table/format/dbf_impl.h"

namespace vemo::table {

using namespace dbf_detail;

namespace {

// Finds the memo and index files that belong to a table and moves memo text between a record
// buffer and the memo file. File names are tried in several cases, starting with the one that
// matches the table's extension, since a file system may tell cases apart. A record holds just a
// block number: memo_get decodes it with memo_pointer and reads the block, memo_put writes the
// text and stores the new number with set_pointer. Block 0 stands for an empty memo throughout.
bool upper_extension(const std::string& path) {
  std::string b = base_path(path);
  if (b.size() >= path.size()) return false;
  bool any = false;
  for (size_t i = b.size() + 1; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (std::islower(c)) return false;
    any = any || std::isupper(c);
  }
  // An extension without letters does not count as upper case, so its companions get lower-case
  // extensions.
  return any;
}

// `base` with its file name (not the folder) in lower and in upper case.
std::pair<std::string, std::string> name_cases(const std::string& base) {
  const size_t slash = base.find_last_of("/\\");
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  std::string lower = base, upper = base;
  for (size_t i = from; i < base.size(); ++i) {
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(base[i])));
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[i])));
  }
  return {lower, upper};
}

}  // namespace

std::string memo_path(const std::string& table_path, memo_kind kind) {
  const bool up = upper_extension(table_path);
  const char* ext = kind == memo_kind::fpt ? (up ? ".FPT" : ".fpt") : (up ? ".DBT" : ".dbt");
  return base_path(table_path) + ext;
}

namespace dbf_detail {

// A 4-byte column takes the number in binary, any other width takes right-aligned digits: block
// 123 in 10 characters is seven blanks and 123. Block 0 leaves the text form all blank, which
// memo_pointer reads back as 0.
void set_pointer(std::string& rec, const field& f, uint32_t block) {
  char* p = rec.data() + f.offset;
  if (f.len == 4) {
    put_le(reinterpret_cast<unsigned char*>(p), block, 4);
    return;
  }
  std::memset(p, ' ', static_cast<size_t>(f.len));
  if (block == 0) return;
  std::string s = std::to_string(block);
  if (s.size() > static_cast<size_t>(f.len))
    throw table_error("Memo pointer too large for column " + f.name);
  std::memcpy(p + f.len - static_cast<int>(s.size()), s.data(), s.size());
}

// Names a memo file may have beside a table from Windows: the extension and the
// file name in either case.
std::vector<std::string> memo_names(const std::string& table_path, memo_kind kind) {
  const std::string base = base_path(table_path);
  const auto [lower, upper] = name_cases(base);
  const char* lo = kind == memo_kind::fpt ? ".fpt" : ".dbt";
  const char* up = kind == memo_kind::fpt ? ".FPT" : ".DBT";
  // The name memo_path would give comes first, so find_memo prefers it when several exist. The
  // search in the loop leaves out repeats, as when the base name is already in lower case.
  std::vector<std::string> names{memo_path(table_path, kind)};
  for (const std::string& b : {base, lower, upper})
    for (const char* e : {lo, up})
      if (std::find(names.begin(), names.end(), b + e) == names.end()) names.push_back(b + e);
  return names;
}

}  // namespace dbf_detail

namespace dbf_detail {

std::string find_index(filesystem& fs, const std::string& table_path) {
  const std::string base = base_path(table_path);
  const auto [lower, upper] = name_cases(base);
  const std::string own = base + (upper_extension(table_path) ? ".CDX" : ".cdx");
  if (fs.exists(own)) return own;
  for (const std::string& b : {base, lower, upper})
    for (const char* e : {".cdx", ".CDX"})
      if (fs.exists(b + e)) return b + e;
  // No file was found, so the caller gets the name to create; a result is no proof that the file
  // exists.
  return own;
}

}  // namespace dbf_detail

std::string find_memo(filesystem& fs, const std::string& table_path, memo_kind kind) {
  for (const std::string& n : memo_names(table_path, kind))
    if (fs.exists(n)) return n;
  return memo_path(table_path, kind);
}

// recno serves the error text alone, with 0 for an unknown record. Leading blanks and zero bytes
// are skipped, and a field of nothing else gives 0. A blank after a digit is refused, so 12 must
// stand at the right end of its field.
uint32_t dbf_store::memo_pointer(uint32_t recno, const std::string& rec, const field& f) const {
  if (static_cast<size_t>(f.offset + f.len) > rec.size())
    throw table_error("Record too short for column " + f.name);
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
    // Checked after each digit, so v never grows far enough to overflow its 64 bits.
    if (v > 0xFFFFFFFFu) goto bad;
  }
  return static_cast<uint32_t>(v);
bad:
  throw table_error("Table " + name_ + " is damaged: the memo pointer of " +
                    (recno ? "record " + std::to_string(recno) : std::string("a record")) +
                    ", column " + f.name + " is not a number");
}

std::string dbf_store::memo_get(const std::string& rec, const field& f) {
  // The record number is known only if rec still equals the row loaded last; otherwise errors
  // speak of a record without its number.
  return memo_get(rec == last_rec_ ? last_recno_ : 0, rec, f);
}

std::string dbf_store::memo_get(uint32_t recno, const std::string& rec, const field& f) {
  if (!is_memo_type(f.type)) throw table_error("Column " + f.name + " is not a memo");
  const uint32_t block = memo_pointer(recno, rec, f);
  // Tested before memo_, so an empty memo can be read even without a memo file.
  if (block == 0) return {};
  if (!memo_) throw table_error("Table " + name_ + " has no memo file");
  try {
    return memo_->read(block);
  } catch (const table_error& e) {
    throw table_error("Table " + name_ + " is damaged: in " +
                      (recno ? "record " + std::to_string(recno) : std::string("a record")) +
                      ", memo column " + f.name + ": " + e.what());
  }
}

// Changes the memo file and the pointer in rec, but not the row in the table: the caller must
// still write rec, or the table keeps the old pointer.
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
  // The write finishes before set_pointer starts, so if it throws, rec keeps its old pointer. The
  // block returned may differ from old.
  set_pointer(rec, f, memo_->write(old, text, !exclusive_));
}

}  // namespace vemo::table
