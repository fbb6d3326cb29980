// What the repair reads and mends of a damaged table file.
#include <algorithm>

#include "table/format/dbf_impl.h"

namespace vemo::table {

using namespace dbf_detail;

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
