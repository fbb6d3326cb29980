#pragma once
// A company year as the installation makes one: the template's year folder copied
// whole (every table, its rows, tags and memo files).
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/text.h"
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

// Copies the template's table `name` (a year table, else a program folder table such
// as stamp) into `dir` with its rows, tags and memo file, over a table of that name.
inline void copy_template_table(const std::filesystem::path& dir, const std::string& name) {
  namespace fs = std::filesystem;
  const std::string low = base::lower(name);
  fs::path from = top_template() / data::template_folder;
  if (!fs::exists(from / (low + ".dbf"))) from = top_template();
  if (!fs::exists(from / (low + ".dbf")))
    throw std::runtime_error("The template has no table " + name);
  fs::create_directories(dir);
  for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
    std::error_code ec;
    fs::remove(dir / (low + ext), ec);
    if (fs::exists(from / (low + ext)))
      fs::copy_file(from / (low + ext), dir / (low + ext), fs::copy_options::overwrite_existing);
  }
}

}  // namespace vemo::testing
