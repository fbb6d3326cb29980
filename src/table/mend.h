#pragma once
// The header of a table file read and mended without opening it as a table: for
// the repair of a table that the engine refuses (a stop part way, a file written
// by another program). The caller holds the table exclusively for every mend.
#include <cstdint>
#include <string>

#include "table/file.h"

namespace vemo::table {

// The three numbers of a table header and what the file holds.
struct header_info {
  uint32_t count = 0;          // bytes 4-7
  uint32_t header_length = 0;  // bytes 8-9
  uint32_t record_length = 0;  // bytes 10-11
  uint64_t size = 0;           // file size
  uint32_t rows_in_file = 0;   // whole records after the header
};
// Throws table_error when the file is missing or shorter than 32 bytes.
header_info inspect_header(filesystem& fs, const std::string& path);
// Header and record length as the header held them and as they are now.
struct length_mend {
  uint32_t header_was = 0, header_length = 0;
  uint32_t record_was = 0, record_length = 0;
  bool changed() const { return header_was != header_length || record_was != record_length; }
};
// Checks the header length (bytes 8-9) and record length (10-11) against the column
// descriptors: the descriptors end at their 0x0D byte, then come one pad byte (or
// none) in the older format, 263 bytes in Visual FoxPro; a record is the columns'
// widths and the deletion flag. A length that disagrees is set to the one the
// descriptors give when the rows bear it out (every row checked starts with a blank
// or '*' at its place); nothing else is written, no row is moved or cut. Throws
// table_error, writing nothing, when the descriptors cannot be read or the rows bear
// out no lengths that the descriptors allow. The caller holds the table exclusively.
length_mend mend_lengths(filesystem& fs, const std::string& path);
// Makes the file as long as its header says (after mend_lengths): a part record at the end (or a
// lone end-of-file byte) is padded with blanks, missing records are appended as blank live records,
// then an end-of-file byte. Returns the number of records added (0: nothing written). Throws
// table_error, writing nothing, when the header cannot be used (record length 0, or more rows
// counted than fit a table file of 2 GiB).
uint32_t mend_length(filesystem& fs, const std::string& path);
// Sets the header's record count (bytes 4-7) back to the whole records the file
// holds, when it counts more and the file holds at least `kept` (the rows written
// before a stopped writer's appends, whose records the disk lost); returns true when
// it wrote. Throws table_error, writing nothing, when the file holds fewer than
// `kept`. The caller holds the table exclusively, or knows that nobody can open it.
bool mend_lost_rows(filesystem& fs, const std::string& path, uint32_t kept);
// Blanks and marks deleted each record from `first` to `last` (within the count)
// that is not a whole row (whole_row, codec.h), then syncs; returns how many. For the
// rows of a stopped writer's own record range. The caller holds the table
// exclusively.
uint32_t mend_torn_rows(filesystem& fs, const std::string& path, uint32_t first, uint32_t last);
// The same on the real disk.
inline header_info inspect_header(const std::string& path) { return inspect_header(disk(), path); }
inline uint32_t mend_length(const std::string& path) { return mend_length(disk(), path); }
inline length_mend mend_lengths(const std::string& path) { return mend_lengths(disk(), path); }

}  // namespace vemo::table
