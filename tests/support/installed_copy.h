#pragma once
// A program folder as the installation makes one (the top level: the template
// folder data\ with every upgrade, tools\, the program tables, company.dbf), copied
// from the per-build installation of support/template_cache.h instead of installing
// again per test. The user table is kept private as the installation keeps it, and
// the administrator's password is stored as the program stores one. What later
// runs leave in a program folder (the installation key, the login pacing) is not
// copied: each folder makes its own.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/schema/installation.h"
#include "platform/credentials.h"
#include "startup/users/users.h"
#include "support/template_cache.h"
#include "table/session.h"

namespace vemo::testing {

// Installs `program` (made when missing; it must hold no installation) from the
// cached top-level installation, the administrator's password `admin_password`
// hashed at `cost`.
inline void install_copy(const std::filesystem::path& program, std::string_view admin_password,
                         platform::hash_cost cost = platform::hash_cost::minimal) {
  namespace fs = std::filesystem;
  if (data::installed(program)) throw std::runtime_error("already installed: " + program.string());
  fs::create_directories(program);
  const fs::path& from = top_template();
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (name == platform::credentials::key_file || name == startup::login_pacing_file) continue;
    fs::copy(e.path(), program / name, fs::copy_options::recursive);
  }
  data::keep_user_file_private(program);
  table::session s(program.string());
  auto& users = s.use(std::string(data::user_file), "sysinfo", true);
  if (!startup::find_user(users, data::administrator))
    throw std::runtime_error("no administrator in " + from.string());
  startup::password_settings set;
  set.cost = cost;
  startup::store_password(users, admin_password, set);
  s.close_all();
}

}  // namespace vemo::testing
