#pragma once
// Folders of the running test under the system's temporary folder ($TMPDIR where
// set). Names carry the process id and the test's name, so parallel runs and
// builds never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace vemo::testing {

// <temporary folder>/<prefix>_<process id>[_<suite>_<test>]; nothing is created.
inline std::filesystem::path temp_path(const std::string& prefix) {
  std::string name = prefix + "_" + std::to_string(::getpid());
  if (auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    name += std::string("_") + info->test_suite_name() + "_" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
  return std::filesystem::temp_directory_path() / name;
}

// temp_path(prefix), emptied and created.
inline std::filesystem::path fresh_folder(const std::string& prefix) {
  auto p = temp_path(prefix);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace vemo::testing
