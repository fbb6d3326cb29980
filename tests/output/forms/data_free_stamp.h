#pragma once
// The program folder's settings table stamp with its `lan` switch, for the tests.
#include <filesystem>

#include "table/alter.h"
#include "table/field.h"

namespace vemo::output::testing {

inline void make_stamp(const std::filesystem::path& dir, bool lan) {
  table::structure s;
  s.add("lan", 'L', 1);
  auto t = table::create_table((dir / "stamp.dbf").string(), s, table::table_format::older);
  std::string rec(static_cast<size_t>(s.record_length()), ' ');
  rec[1] = lan ? 'T' : 'F';
  t->add(rec);
}

}  // namespace vemo::output::testing
