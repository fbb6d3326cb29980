#pragma once
// The installation's top-level template (every column the upgrades add, and the
// program folder's stamp), made once per build of the test binary and kept in
// the temporary folder: each test runs in a process of its own, and building the
// template is most of a small test's time. The folder is only read.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "data/schema/installation.h"

namespace vemo::testing {

namespace template_cache_detail {

// The running binary's size and time of change: a rebuild gets a new template.
inline std::string build_key() {
  struct ::stat st {};
  if (::stat("/proc/self/exe", &st) != 0) return "pid" + std::to_string(::getpid());
  return std::to_string(st.st_size) + "_" + std::to_string(st.st_mtim.tv_sec) + "_" +
         std::to_string(st.st_mtim.tv_nsec);
}

}  // namespace template_cache_detail

// An installation's folder at `level`, made once per build of the test binary.
inline std::filesystem::path installed_template(data::template_level level, const char* tag) {
  namespace fs = std::filesystem;
  const fs::path done = fs::temp_directory_path() /
                        (std::string("vemo_") + tag + "_template_" + template_cache_detail::build_key());
  if (fs::is_directory(done)) return done;
  // Made aside and renamed into place whole: a parallel test sees it complete
  // or not at all, and whichever process comes second drops its own.
  const fs::path mine = done.string() + ".part" + std::to_string(::getpid());
  fs::remove_all(mine);
  fs::create_directories(mine);
  data::install(mine, "$stored$", level);
  std::error_code ec;
  fs::rename(mine, done, ec);
  if (ec) fs::remove_all(mine, ec);
  return done;
}

inline const std::filesystem::path& top_template() {
  static const std::filesystem::path root = installed_template(data::template_level::top, "top");
  return root;
}

// The base installation (the catalogue's tables before any upgrade, level 0).
inline const std::filesystem::path& base_template() {
  static const std::filesystem::path root = installed_template(data::template_level::base, "base");
  return root;
}

}  // namespace vemo::testing
