#pragma once
// Pieces of the table file module shared by its files (internal to dbf*.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "table/format/dbf.h"
#include "table/format/locks.h"

namespace vemo::table::dbf_detail {

constexpr size_t fixed_header = 32;
constexpr size_t backlink = 263;
constexpr char eof_mark = '\x1A';
// The largest table file: record and file locks lie above 2 GiB.
constexpr uint64_t max_table_bytes = uint64_t{1} << 31;
// The byte every handle locks for its kind of opening (shared or exclusive). It lies
// outside the record, header and file locks of both FoxPro layouts.
constexpr lock_range use_lock{0x7FFFFFFF, 1};

inline uint32_t get_le(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
inline void put_le(unsigned char* p, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline bool is_vfp(uint8_t version) { return version == 0x30 || version == 0x31 || version == 0x32; }
inline bool known_version(uint8_t v) { return v == 0x03 || v == 0x83 || v == 0xF5 || is_vfp(v); }

std::string stem(const std::string& path);
// The path without its extension.
std::string base_path(const std::string& path);

// Staging names of a replacement: the memo file, the table when it has memos (the
// one the next opening completes) and the table without memos.
inline std::string staged_memo(const std::string& path) { return base_path(path) + ".$mo"; }
inline std::string staged_with_memo(const std::string& path) { return base_path(path) + ".$db"; }
inline std::string staged_plain(const std::string& path) { return base_path(path) + ".$dn"; }
// The table's index rebuilt beside it, put in after the table.
inline std::string staged_index(const std::string& path) { return base_path(path) + ".$cx"; }
// The structural index file beside a table: the name that exists, its name and
// extension in any case; <name>.cdx in the case of the table's extension when none.
std::string find_index(filesystem& fs, const std::string& table_path);

date header_date(const unsigned char* p, bool& year_1900);
std::string header_bytes(uint8_t version, uint8_t flags, uint8_t cp, date updated, bool year_1900,
                         uint32_t count, const structure& layout);
void set_pointer(std::string& rec, const field& f, uint32_t block);
// Checks and completes a layout for a table of the given format. `strict`: only the
// types and widths this engine creates; otherwise every type a table may hold.
structure normalized(const structure& in, bool vfp, bool strict);
// Names a memo file may have beside a table from Windows: the extension and the
// file name in either case.
std::vector<std::string> memo_names(const std::string& table_path, memo_kind kind);
// Completes or discards a replacement that stopped half-way, when nobody uses the table.
void recover(filesystem& fs, const std::string& path);

}  // namespace vemo::table::dbf_detail
