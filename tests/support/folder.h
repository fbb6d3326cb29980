#pragma once
// What tests of routines over a folder share: a fresh temporary folder per test
// with a session on it, and a context with scripted messages. The folder is kept
// when the test failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::testing {

class folder_harness : public ::testing::Test {
 protected:
  explicit folder_harness(const std::string& prefix = "vemo_test") : dir(fresh_folder(prefix)) {}
  ~folder_harness() override {
    ses.close_all();
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;  // this test's own, empty at the start
  runtime::context ctx;
  runtime::scripted_messages msg;
  table::session ses{dir.string()};
};

}  // namespace vemo::testing
