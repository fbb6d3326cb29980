#pragma once
// Repair of a year folder's table files after a crash: the compound index and
// temporary files removed (delcdx), every table the engine refuses reported and its
// header mended (d_repair), then the header mend run on every table (repair). The
// re-indexing that follows builds the index files again.
//
// The header mend first sets a header or record length that disagrees with the
// column descriptors (table::mend_lengths; a table they do not explain is left as it
// is, with its message). It then sets the header's row count to the whole records the file
// holds, so no phantom blank rows appear; bytes of a torn last record are kept in
// the side file <table>.torn beside it before the file is cut after the last whole
// record and closed with an end-of-file byte. Writes are ordered so that a stop
// half-way leaves a readable table: the side file first, then the count, then the
// cut. A table that another user has open is not touched.
#include <cstdint>
#include <string>

#include "data/upkeep/indexing.h"
#include "table/mend.h"

namespace vemo::data {

struct header_mend {
  bool changed = false;   // anything written
  uint32_t count = 0;     // the header's row count before
  uint32_t rows = 0;      // whole records present, the count after
  uint64_t torn = 0;      // bytes of a torn last record moved to the side file
  std::string side_file;  // where they went (empty when none)
  table::length_mend lengths;  // header and record length set from the column descriptors
};

// Mends one table file (see above). Throws table_error with the user's message when
// the header cannot be used (too short, record length 0, header past the end), or
// the table is in use elsewhere.
header_mend mend_header(table::filesystem& fs, const std::string& path);

// Deletes the year folder's *.cdx, then its *.tmp files (names in any case). The
// index of a table holding a value that cannot be read (which the re-indexing could
// not build again) stays, said through `show` with the table, row and column.
void delcdx(const std::string& year_folder, const progress& show = {});

// Opens each *.dbf of the folder; for each that the engine refuses, shows
// "<file> is currupted", then "<file> is Currupted Press any Key..." through
// `key` (a message the user acknowledges with a key; `show` when empty), mends its
// header and, when the count changed, "Records Missing:" with the difference in
// nine characters and "File Sucessfully Updated..". A table still refused after the
// mend, or one that cannot be mended, gets a line saying so; the loop goes on.
void d_repair(const std::string& year_folder, const progress& show = {}, const progress& key = {},
              table::filesystem& fs = table::disk());

// The header mend on every *.dbf of the folder, with the same messages for the
// tables it changes (the key wait too).
void repair(const std::string& year_folder, const progress& show = {}, const progress& key = {},
            table::filesystem& fs = table::disk());

}  // namespace vemo::data
