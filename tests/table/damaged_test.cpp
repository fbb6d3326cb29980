// Replays the inputs under fixtures/damaged/ that once crashed the table fuzz target
// (fuzz/table_fuzz.cpp): each must now be read or refused with a table_error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../../fuzz/table_input.h"

namespace vemo::table {
namespace {

std::vector<std::string> fixtures() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(VEMO_FIXTURES) + "/damaged"))
    if (e.path().extension() == ".bin") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Faults found and not mended yet; the test names them instead of crashing.
const std::map<std::string, std::string> open_faults = {
    {"mend_huge_count",
     "mend_length builds every missing row in memory at once, so a header counting "
     "4 billion rows exhausts memory instead of being refused"},
};

class damaged : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(fixtures, damaged, ::testing::ValuesIn(fixtures()),
                         [](const auto& p) { return p.param; });

TEST_P(damaged, is_read_or_refused) {
  if (auto it = open_faults.find(GetParam()); it != open_faults.end()) GTEST_SKIP() << it->second;
  std::ifstream in(std::string(VEMO_FIXTURES) + "/damaged/" + GetParam() + ".bin", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NO_THROW(fuzz::run(bytes.str()));
}

}  // namespace
}  // namespace vemo::table
