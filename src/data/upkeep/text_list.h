#pragma once
// Text lists for the report viewer: lines written to a plain text file, each
// preceded by a line end (so the file begins with an empty line), and a file read
// back line by line into the cursor `cb` (one text column `narr`).
#include <string>
#include <vector>

#include "table/session.h"

namespace vemo::data {

// Writes (replacing) `path`. Throws base::failure when the file cannot be written.
void write_list(const std::string& path, const std::vector<std::string>& lines);

// A new cursor `cb` with `narr` C(width) holding the file's lines from its first,
// each cut at `width`; positioned on its first row.
table::area& load_cb(table::session& s, const std::string& path, int width);

// xBase STR(n, w, d): right-aligned, asterisks when the number does not fit.
std::string str_n(const base::decimal& n, int width, int dec = 0);

}  // namespace vemo::data
