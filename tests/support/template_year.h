#pragma once
// A company year as the installation makes one: the template's year folder copied
// whole (every table, its rows, tags and memo files).
#include <filesystem>
#include <string>

#include "support/template_cache.h"

namespace vemo::testing {

// Copies the template's year tables into `year` (made when missing), over any
// table of the same name.
inline void copy_template_year(const std::filesystem::path& year) {
  namespace fs = std::filesystem;
  fs::create_directories(year);
  for (const auto& e : fs::directory_iterator(top_template() / data::template_folder))
    if (e.is_regular_file())
      fs::copy_file(e.path(), year / e.path().filename(), fs::copy_options::overwrite_existing);
}

}  // namespace vemo::testing
