// Replays the inputs under fixtures/damaged/ that once crashed the table fuzz target
// (fuzz/table_fuzz.cpp): each must now be read or refused with a table_error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../fuzz/table_input.h"
#include "support/files.h"

namespace vemo::table {
namespace {

std::vector<std::string> fixtures() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(VEMO_FIXTURES) + "/damaged"))
    if (e.path().extension() == ".bin") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

class damaged : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(fixtures, damaged, ::testing::ValuesIn(fixtures()),
                         [](const auto& p) { return p.param; });

TEST_P(damaged, is_read_or_refused) {
  EXPECT_NO_THROW(fuzz::run(vemo::testing::fixture_bytes("damaged/" + GetParam() + ".bin")));
}

}  // namespace
}  // namespace vemo::table
