#pragma once
// A company year as the installation makes one: the template's year folder copied
// whole (every table, its rows, tags and memo files), and the program folder's
// settings tables at the layout the installation's upgrades leave them.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/template_cache.h"
#include "table/session.h"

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

// Brings the program folder `program`'s stamp and user table to the installation's
// (upgraded) layout, as an installation made at the top level has them: the
// template's files, with the users of `program` kept (their passwords and rights;
// a right the older table lacked as the template's administrator has it).
inline void program_tables_as_installed(const std::filesystem::path& program) {
  namespace fs = std::filesystem;
  std::vector<table::row> users;
  {
    table::session s(program.string());
    auto& u = s.use("sysinfo.ini", "users");
    for (u.go_top(); !u.eof(); u.skip()) users.push_back(u.scatter());
    s.close_all();
  }
  for (const char* f : {"stamp.dbf", "sysinfo.ini"})
    fs::copy_file(top_template() / f, program / f, fs::copy_options::overwrite_existing);
  table::session s(program.string());
  auto& u = s.use("sysinfo.ini", "users", true);
  u.go_top();
  const table::row given = u.scatter();
  u.zap();
  for (const auto& old : users) {
    table::changes c;
    for (const auto& [col, v] : given) c.emplace_back(col, old.count(col) ? old.at(col) : v);
    u.append(c);
  }
  s.close_all();
}

}  // namespace vemo::testing
