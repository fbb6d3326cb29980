#pragma once
// An installed program folder per test, with a session on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/schema/installation.h"
#include "platform/credentials.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::startup::testing {

class program_folder_test : public ::testing::Test {
 protected:
  program_folder_test() {
    root = vemo::testing::fresh_folder("vemo_pf");
    data::install(root, platform::hash_password("admin", platform::hash_cost::minimal),
                  data::template_level::base);
    s = std::make_unique<table::session>(root.string());
  }
  ~program_folder_test() override {
    s.reset();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  std::unique_ptr<table::session> s;
};

}  // namespace vemo::startup::testing
