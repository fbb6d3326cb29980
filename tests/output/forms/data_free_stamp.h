#pragma once
// The program folder's settings table stamp, as the installation makes it, with its
// `lan` switch set, for the tests.
#include <filesystem>

#include "support/template_cache.h"
#include "table/session.h"

namespace vemo::output::testing {

inline void make_stamp(const std::filesystem::path& dir, bool lan) {
  namespace fs = std::filesystem;
  fs::copy_file(vemo::testing::top_template() / "stamp.dbf", dir / "stamp.dbf",
                fs::copy_options::overwrite_existing);
  table::session s(dir.string());
  auto& a = s.use("stamp.dbf", "stamp", true);
  a.go_top();
  a.replace({{"lan", table::value(lan)}});
  s.close_all();
}

}  // namespace vemo::output::testing
