/*
 * Mends table headers that disagree with the file and clears index files out of a year folder.
 * d_repair() mends only tables that fail to open, while repair() puts each table through
 * mend_header(), which takes the lengths from the columns and the row count from the file size.
 * report_mend() tells what was changed. A table that fails is reported and the loop goes on with
 * the next. delcdx() first reads the rows and keeps an index that they could not give again.
 */
#include "data/upkeep/repair.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/text.h"
#include "data/upkeep/text_list.h"
#include "table/alter.h"
#include "table/codec.h"
#include "table/file.h"

namespace vemo::data {

namespace {

namespace fsys = std::filesystem;

// The lowest byte comes first: 10 27 00 00 in hex is 0x10 + 0x27 * 256 = 10000. The cast keeps a
// high top byte out of the sign bit.
uint32_t u32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint32_t u16(const unsigned char* p) { return p[0] | p[1] << 8; }

// Files of a folder whose extension is `ext` (any case), sorted by name.
std::vector<fsys::path> files_with(const std::string& folder, const std::string& ext) {
  std::vector<fsys::path> out;
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(folder, ec)) {
    if (e.is_regular_file() && base::upper(e.path().extension().string()) == base::upper(ext))
      out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

void say(const progress& show, const std::string& text) {
  if (show) show(text);
}

void report_mend(const progress& show, const std::string& file, const header_mend& m) {
  if (!m.changed) return;
  if (m.lengths.header_was != m.lengths.header_length)
    say(show, file + ": header length " + std::to_string(m.lengths.header_was) + " set to " +
                  std::to_string(m.lengths.header_length) + " as its columns give it");
  if (m.lengths.record_was != m.lengths.record_length)
    say(show, file + ": record length " + std::to_string(m.lengths.record_was) + " set to " +
                  std::to_string(m.lengths.record_length) + " as its columns give it");
  // The figure is the header's count less the rows found: 120 against 118 says 2, 118 against 120
  // says -2, and torn bytes alone say 0.
  if (m.count != m.rows || m.torn) say(show, "Records Missing:" + str_n(base::decimal((long long)m.count - (long long)m.rows), 9));
  if (m.torn)
    say(show, file + ": " + std::to_string(m.torn) + " bytes of a torn record kept in " +
                  fsys::path(m.side_file).filename().string());
  say(show, "File Sucessfully Updated..");
}

// Whether another handle holds the table open exclusively.
bool in_use(table::filesystem& fs, const std::string& path) {
  try {
    auto f = fs.open(path, table::open_mode::read_only);
    // A shared lock is refused only while another handle has this byte locked exclusively, so
    // tables opened shared do not count as in use here.
    return !f->try_lock(0x7FFFFFFF, 1, table::lock_kind::shared);
  } catch (const table::table_error&) {
    return false;
  }
}

// The first value of a table's rows that cannot be read, as the message naming table,
// row and column; empty when every row reads (or the table does not open, which
// d_repair deals with).
std::string damaged_value(table::filesystem& fs, const std::string& dbf) {
  try {
    auto t = table::open_table_file(fs, dbf, false, true);
    const table::structure& l = t->layout();
    std::string rec;
    const uint32_t n = t->count();
    for (uint32_t r = 1; r <= n; ++r) {
      t->load(r, rec);
      for (size_t c = 0; c < l.size(); ++c) {
        const char type = l[c].type;
        // The row holds only a reference for these types; their content is in the memo file, which
        // an index rebuild does not need from here.
        if (type == 'M' || type == 'G' || type == 'W') continue;
        try {
          table::decode(l[c], rec, l);
        } catch (const table::damaged_column& e) {
          return e.at(t->name(), r).what();
        }
      }
    }
  } catch (const table::table_error&) {
  }
  return {};
}

}  // namespace

header_mend mend_header(table::filesystem& fs, const std::string& path) {
  auto f = fs.open(path, table::open_mode::read_write);
  const std::string name = fsys::path(path).filename().string();
  // Nobody else may have the table open while its header changes.
  if (!f->try_lock(0x7FFFFFFF, 1, table::lock_kind::exclusive))
    throw table::table_error("Table " + name + " is in use by another user and was not repaired");
  unsigned char h[32];
  const uint64_t size = f->size();
  if (size < 32 || f->read_at(0, h, 32) != 32)
    throw table::table_error("Table " + name + " has no header to repair");
  const table::length_mend lengths = table::mend_lengths(fs, path);
  // Read again, because mend_lengths() may have changed the lengths on disk since the first read.
  f->read_at(0, h, 32);
  header_mend m;
  m.count = u32(h + 4);
  const uint32_t header_len = u16(h + 8), record_len = u16(h + 10);
  // Keeps the division below from a zero record length and the subtraction from going under zero.
  if (record_len == 0 || header_len < 32 || header_len > size)
    throw table::table_error("The header of table " + name + " cannot be repaired");
  const uint64_t body = size - header_len;
  // Whole records only. With size 1000, header 296 and record length 100, the body is 704, rows is
  // 7, end is 996 and the tail is 4; if the last byte is 0x1A, 3 torn bytes remain.
  m.rows = static_cast<uint32_t>(body / record_len);
  const uint64_t end = header_len + uint64_t(m.rows) * record_len;
  uint64_t tail = size - end;
  if (tail >= 1) {
    unsigned char last = 0;
    f->read_at(size - 1, &last, 1);
    if (last == 0x1A) --tail;  // the end-of-file byte is no record
  }
  bool cut = false;
  if (tail > 0) {
    std::string torn(tail, '\0');
    f->read_at(end, torn.data(), tail);
    m.side_file = (fsys::path(path).parent_path() / (fsys::path(path).stem().string() + ".torn"))
                      .generic_string();
    auto side = fs.create(m.side_file);
    side->write_at(0, torn.data(), torn.size());
    // The torn bytes must be on disk before the truncate below removes them from the table.
    side->sync();
    m.torn = tail;
    cut = true;
  }
  if (m.rows != m.count) {
    unsigned char c[4] = {uint8_t(m.rows), uint8_t(m.rows >> 8), uint8_t(m.rows >> 16),
                          uint8_t(m.rows >> 24)};
    f->write_at(4, c, 4);
    f->sync();
  }
  m.lengths = lengths;
  if (lengths.changed()) m.changed = true;
  // When the count is right and nothing is torn, the end of the file is left alone, even if the
  // lengths were mended.
  if (cut || m.rows != m.count) {
    const unsigned char eof = 0x1A;
    f->truncate(end);
    f->write_at(end, &eof, 1);
    f->sync();
    m.changed = true;
  }
  f->unlock(0x7FFFFFFF, 1);
  return m;
}

void delcdx(const std::string& year_folder, const progress& show) {
  std::vector<fsys::path> tables = files_with(year_folder, ".dbf");
  for (const fsys::path& p : files_with(year_folder, ".cdx")) {
    // An index whose rows cannot give it again stays.
    const auto table = std::find_if(tables.begin(), tables.end(), [&](const fsys::path& t) {
      return base::upper(t.stem().string()) == base::upper(p.stem().string());
    });
    // An index with no table of the same name is removed without a check. A table that does not
    // open gives no damage message either, so its index goes too.
    if (table != tables.end()) {
      const std::string damage = damaged_value(table::disk(), table->generic_string());
      if (!damage.empty()) {
        say(show, damage + ": index " + p.filename().string() + " kept");
        continue;
      }
    }
    std::error_code ec;
    // A file that cannot be removed is passed over, as the error is not looked at.
    fsys::remove(p, ec);
  }
  for (const fsys::path& p : files_with(year_folder, ".tmp")) {
    std::error_code ec;
    fsys::remove(p, ec);
  }
}

void d_repair(const std::string& year_folder, const progress& show, const progress& key,
              table::filesystem& fs) {
  for (const fsys::path& p : files_with(year_folder, ".dbf")) {
    const std::string file = p.filename().string();
    try {
      // Opening is the test: a table that opens is left alone.
      table::open_table_file(fs, p.generic_string(), false, true);
      continue;
    } catch (const table::table_error&) {
    }
    // A table held exclusively by someone else fails to open too, and must not be taken for a
    // damaged one.
    if (in_use(fs, p.generic_string())) {
      say(show, "Table " + file + " is in use by another user and was not repaired");
      continue;
    }
    say(show, file + " is currupted");
    say(key ? key : show, file + " is Currupted Press any Key...");
    try {
      report_mend(show, file, mend_header(fs, p.generic_string()));
      // Opened once more to prove the mend; if it still fails, the message is shown.
      table::open_table_file(fs, p.generic_string(), false, true);
    } catch (const table::table_error& e) {
      say(show, e.what());
    }
  }
}

void repair(const std::string& year_folder, const progress& show, const progress& key,
            table::filesystem& fs) {
  for (const fsys::path& p : files_with(year_folder, ".dbf")) {
    const std::string file = p.filename().string();
    try {
      // No trial open comes first, so a header whose count is wrong is mended even where the table
      // would open. A table in use throws and is reported below.
      header_mend m = mend_header(fs, p.generic_string());
      if (m.changed) say(key ? key : show, file + " is Currupted Press any Key...");
      report_mend(show, file, m);
    } catch (const table::table_error& e) {
      say(show, e.what());
    }
  }
}

}  // namespace vemo::data
