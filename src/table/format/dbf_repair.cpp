// What the repair reads and mends of a damaged table file.
#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "table/codec.h"
#include "table/format/dbf_impl.h"

namespace vemo::table {

using namespace dbf_detail;

// Reads the fixed header and mends three kinds of damage: wrong lengths, a row count beyond the
// end of the file, and torn rows. inspect_header gives the other functions the raw header numbers
// and the count of whole rows the file really holds. mend_lengths works the lengths out again from
// the column descriptors; mend_length runs it first, then pads the file up to the counted rows.
// mend_lost_rows goes the other way and lowers the count to the rows present. mend_torn_rows works
// on single rows through an opened dbf_store.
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
  // The test prevents a division by zero and an unsigned wrap when the file ends within its
  // header. A part row is not counted: size 1000, header 296 and record 100 leave 704 bytes, so 7
  // rows.
  if (info.record_length && info.size > info.header_length)
    info.rows_in_file = static_cast<uint32_t>(
        std::min<uint64_t>((info.size - info.header_length) / info.record_length, 0xFFFFFFFFu));
  return info;
}

namespace {

bool column_type(char t, bool vfp) {
  // The view's length leaves out the closing zero byte, so a type byte of 0 is not found, as it
  // would be with strchr.
  return std::string_view(vfp ? "CNFDLMGIYBTVQW0" : "CNFDLMG").find(t) != std::string_view::npos;
}

}  // namespace

length_mend mend_lengths(filesystem& fs, const std::string& path) {
  const std::string name = stem(path);
  header_info info = inspect_header(fs, path);
  auto f = fs.open(path, open_mode::read_write);
  unsigned char h[fixed_header];
  if (f->read_at(0, h, fixed_header) != fixed_header)
    throw table_error("Table " + name + " is damaged: its header is shorter than 32 bytes");
  if (!known_version(h[0])) throw table_error("Table " + name + " cannot be mended: it is not a table of a known kind");
  const bool vfp = is_vfp(h[0]);
  // The column descriptors, up to their end byte.
  const size_t most = fixed_header + 32 * 255 + 1;
  // Room for 255 descriptors and the end byte, 8193 bytes at most, however large the file or its
  // claimed header length is. The stored header length is not used here because it may be the
  // damaged part.
  std::string desc(static_cast<size_t>(std::min<uint64_t>(info.size, most)), '\0');
  desc.resize(f->read_at(0, desc.data(), desc.size()));
  auto unreadable = [&](const std::string& why) {
    return table_error("Table " + name + " cannot be mended: " + why + "; it was left as it is");
  };
  // Starts at 1 for the flag byte that precedes the columns in every record.
  uint32_t record = 1;
  size_t end = fixed_header;
  for (;; end += 32) {
    if (end >= desc.size()) throw unreadable("its column descriptors have no end");
    // Tested before the 32-byte check, since the end byte may be the last byte read.
    if (desc[end] == 0x0D) break;
    if (end + 32 > desc.size()) throw unreadable("its column descriptors have no end");
    const auto* d = reinterpret_cast<const unsigned char*>(desc.data() + end);
    const char type = static_cast<char>(std::toupper(d[11]));
    uint32_t len = d[16];
    // Character columns take a second length byte: 44 in byte 16 and 1 in byte 17 make 300.
    if (type == 'C') len += 256u * d[17];
    if (d[0] == 0 || !column_type(type, vfp) || len == 0)
      throw unreadable("column " + std::to_string((end - fixed_header) / 32 + 1) + " has a damaged descriptor");
    record += len;
  }
  if (end == fixed_header) throw unreadable("it has no columns");
  // The record length has only two bytes in the header.
  if (record > 0xFFFF) throw unreadable("its columns are wider than a record can be");
  // Old and new lengths start out equal, so a table that needs no mending is reported as
  // unchanged.
  length_mend m{info.header_length, info.header_length, info.record_length, info.record_length};
  const uint32_t terminator = static_cast<uint32_t>(end);
  // Header lengths that the descriptors allow. With three columns the end byte is at 128, so a
  // table that is not VFP may have 130 or 129; a VFP table has one choice, which includes the
  // backlink area.
  std::vector<uint32_t> headers;
  if (vfp)
    headers = {terminator + 1 + static_cast<uint32_t>(backlink)};
  else
    headers = {terminator + 2, terminator + 1};
  // Lengths that already agree with the columns return here, before any row is looked at or
  // anything is written.
  if (record == info.record_length &&
      std::find(headers.begin(), headers.end(), info.header_length) != headers.end())
    return m;
  // Whether the rows stand at header length hl, every one starting with its flag.
  auto rows_bear_out = [&](uint32_t hl) {
    if (info.size < hl) return false;
    const uint64_t whole = (info.size - hl) / record;
    const uint64_t rows = std::min<uint64_t>(whole, info.count);
    if (info.count > whole + 1) return false;  // more than a torn last row is missing
    // Up to 8191 rows are all looked at; beyond that only a sample is, so 40960 rows are read at
    // every tenth.
    const uint64_t step = std::max<uint64_t>(1, rows / 4096);
    for (uint64_t r = 0; r < rows; r += step) {
      char c = 0;
      if (f->read_at(hl + r * record, &c, 1) != 1 || (c != ' ' && c != '*')) return false;
    }
    // The stride can step over the last row, where a wrong header length or a cut file would show,
    // so it is read on its own.
    if (rows) {
      char c = 0;
      if (f->read_at(hl + (rows - 1) * record, &c, 1) != 1 || (c != ' ' && c != '*')) return false;
    }
    // What follows the counted rows: nothing, the end-of-file byte, or a part row.
    const uint64_t after = hl + rows * record;
    if (info.size > after && rows == info.count) {
      char c = 0;
      if (f->read_at(after, &c, 1) != 1 || (c != eof_mark && c != ' ' && c != '*')) return false;
    }
    return true;
  };
  std::vector<uint32_t> fits;
  for (uint32_t hl : headers)
    if (rows_bear_out(hl)) fits.push_back(hl);
  if (fits.empty())
    throw unreadable("its header length " + std::to_string(info.header_length) + " and record length " +
                     std::to_string(info.record_length) + " do not match its columns (" + std::to_string(record) +
                     " bytes a record) and its rows do not show where they start");
  uint32_t hl = fits.front();
  // The stored header length is kept if the rows bear it out; otherwise the first fitting
  // candidate wins.
  if (std::find(fits.begin(), fits.end(), info.header_length) != fits.end()) hl = info.header_length;
  unsigned char lens[4];
  put_le(lens, hl, 2);
  put_le(lens + 2, record, 2);
  // Both lengths lie side by side in bytes 8 to 11 and go out in one write.
  f->write_at(8, lens, 4);
  f->sync();
  m.header_length = hl;
  m.record_length = record;
  return m;
}

uint32_t mend_length(filesystem& fs, const std::string& path) {
  mend_lengths(fs, path);
  // Read after mend_lengths, because the number of rows in the file depends on the lengths it may
  // just have changed.
  header_info info = inspect_header(fs, path);
  if (info.record_length == 0) throw table_error("Table " + stem(path) + " cannot be mended: its record length is 0");
  if (info.count <= info.rows_in_file) return 0;
  if (info.size < info.header_length)
    throw table_error("Table " + stem(path) + " cannot be mended: the file is shorter than its header");
  const uint32_t missing = info.count - info.rows_in_file;
  // Computed in 64 bits so that a wild count cannot wrap below the limit; the 1 is the end-of-file
  // byte.
  if (info.header_length + uint64_t{info.count} * info.record_length + 1 > max_table_bytes)
    throw table_error("Table " + stem(path) + " cannot be mended: its header counts " + std::to_string(info.count) +
                      " records of " + std::to_string(info.record_length) +
                      " bytes, more than a table file can hold (2 GiB); the count is damaged");
  auto f = fs.open(path, open_mode::read_write);
  const uint64_t whole = info.header_length + uint64_t{info.rows_in_file} * info.record_length;
  // Padding starts after the bytes present, so the start of a torn row survives. With header 296,
  // record 100, size 1000 and a count of 9, blanks fill 1000 to 1195 and the end-of-file byte goes
  // to 1196.
  uint64_t from = std::max<uint64_t>(info.size, info.header_length);
  // A lone end-of-file byte after the last whole record is not part of a record.
  if (info.size == whole + 1) {
    // Left in place, that byte would become the flag of the first added row.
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

bool mend_lost_rows(filesystem& fs, const std::string& path, uint32_t kept) {
  const header_info info = inspect_header(fs, path);
  if (info.record_length == 0 || info.count <= info.rows_in_file) return false;
  // The caller's lower bound: if fewer than `kept` rows remain, the loss is reported as damage and
  // the header stays untouched.
  if (info.rows_in_file < kept)
    throw table_error("Table " + stem(path) + " is damaged: its header counts " +
                      std::to_string(info.count) + " records but the file holds " +
                      std::to_string(info.rows_in_file));
  unsigned char count[4];
  put_le(count, info.rows_in_file, 4);
  auto f = fs.open(path, open_mode::read_write);
  // Only the count changes; bytes of a part row after the last whole one stay in the file.
  f->write_at(4, count, 4);
  f->sync();
  return true;
}

uint32_t mend_torn_rows(filesystem& fs, const std::string& path, uint32_t first, uint32_t last) {
  auto store = dbf_store::open(fs, path, true);
  const structure& l = store->layout();
  last = std::min(last, store->count());
  std::string rec, blank = blank_record(l);
  // A torn row becomes a blank row marked deleted instead of being taken out, so the rows after it
  // keep their record numbers.
  blank[0] = '*';
  uint32_t n = 0;
  // Records are numbered from 1, so a `first` of 0 is raised; `last` was already cut to the
  // table's count.
  for (uint32_t r = std::max<uint32_t>(first, 1); r <= last; ++r) {
    store->load(r, rec);
    if (whole_row(l, rec)) continue;
    store->save(r, blank);
    ++n;
  }
  store->flush();
  return n;
}

}  // namespace vemo::table
