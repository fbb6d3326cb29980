#pragma once
// A program folder with its installation and one year folder ABC\2024\ copied
// from the template, the session on it and the company context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/paths.h"
#include "data/installation.h"
#include "data/ladder.h"
#include "runtime/context.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::testing {

class billing_folder : public ::testing::Test {
 protected:
  void SetUp() override {
    data::install(root, "$stored$", data::template_level::base);
    std::filesystem::create_directories(year);
    for (const auto& e : std::filesystem::directory_iterator(root / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    base::set_drive_root(root);
    org.org_path = "ABC\\2024\\";
    org.org_gstin = "07AAACA1234A1Z5";
    s.set_path(org.org_path);
  }
  void TearDown() override {
    s.close_all();
    base::set_drive_root({});
    std::filesystem::remove_all(root);
  }

  // The year folder as the template gives it again.
  void reset_year() {
    s.close_all();
    std::filesystem::remove_all(year);
    std::filesystem::create_directories(year);
    for (const auto& e : std::filesystem::directory_iterator(root / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
  }

  // Every file below the program folder with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }

  // Appends a row to a year table.
  void add_row(const std::string& table, const table::changes& cols) {
    s.use(table, "fixture").append(cols);
    s.close("fixture");
  }

  // In memory where the host has it and TMPDIR names no other folder: the steps
  // sync every table they rewrite.
  static std::filesystem::path fresh() {
    const char* tmp = std::getenv("TMPDIR");
    if ((tmp && *tmp) || !std::filesystem::is_directory("/dev/shm")) return fresh_folder("vemo_levels");
    auto p = std::filesystem::path("/dev/shm") / temp_path("vemo_levels").filename();
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
  }

  std::filesystem::path root = fresh();
  std::filesystem::path year = root / "ABC" / "2024";
  table::session s{root.string()};
  runtime::context org;
  data::upgrade u{s, org, {}};
};

}  // namespace vemo::testing
