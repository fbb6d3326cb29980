#pragma once
// The floors under a report that reads a whole table: one plain pass of it by the
// engine (the area moved from the first row to past the last, every row read,
// as a scan of the table reads it), and the rows read in place with a byte of
// each looked at (what the memory alone costs).
#include <cstdint>
#include <string_view>

#include "table/area.h"
#include "table/key_scan.h"

namespace vemo::bench {

inline uint64_t plain_pass(table::area& a) {
  uint64_t n = 0;
  a.set_order("");
  a.scan([&](table::area&) { ++n; });
  return n;
}

inline uint64_t rows_in_place(table::area& a) {
  uint64_t n = 0;
  table::for_each_row(a, [&](uint32_t, std::string_view rec) {
    n += static_cast<unsigned char>(rec[rec.size() / 2]);
  });
  return n;
}

}  // namespace vemo::bench
