#pragma once
// A fresh folder on disk per test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vemo::testing {

inline std::filesystem::path fresh_folder(const std::string& prefix) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto p = std::filesystem::temp_directory_path() /
           (prefix + "_" + info->test_suite_name() + "_" + info->name());
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace vemo::testing
