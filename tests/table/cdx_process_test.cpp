// Two processes insert into one shared .cdx on disk at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "table/format/cdx.h"

namespace vemo::table {
namespace {

// Multiplying by 7919 and keeping three digits scatters neighbouring numbers: i = 1 gives 919A1
// and i = 2 gives 838A2. The writer's letter and i at the end make every key unique, and at most 7
// characters are used, so resize only pads.
std::string key_for(char who, int i) {
  // Both writers spread over the whole key range, so they split the same pages.
  std::string k = std::to_string((i * 7919) % 1000) + who + std::to_string(i);
  k.resize(12, ' ');
  return k;
}

void insert_all(const std::string& path, char who, int n) {
  auto cdx = cdx_file::open(disk().open(path, open_mode::read_write), true);
  cdx->set_lock_timeout(std::chrono::seconds(30));
  cdx_tag& t = *cdx->find("T");
  t.set_key_kind(value::kind::text);
  for (int i = 0; i < n; ++i) {
    // Record numbers of the two writers never meet: A uses 1 to 600 and B 100000 to 100599.
    t.insert(key_for(who, i), static_cast<uint32_t>(who == 'A' ? i + 1 : 100000 + i));
    if (i % 50 == 0) t.walk();  // reads between the other's writes
  }
}

TEST(cdx_process, two_writers_keep_one_consistent_index) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vemo_cdx_process_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "t.cdx").string();
  // The temporary file object is gone at the end of this statement, before fork, so each process
  // opens the index for itself.
  cdx_file::create(disk().create(path), true)->add_tag({"T", "K", "", value::kind::text, 12}, key_batch(12));
  constexpr int n = 600;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    try {
      insert_all(path, 'B', n);
    } catch (...) {
      code = 1;
    }
    // Leaves without running the parent's remaining tests or its exit handlers in the child.
    _exit(code);
  }
  insert_all(path, 'A', n);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto cdx = cdx_file::open(disk().open(path, open_mode::read_only), false);
  cdx_tag& t = *cdx->find("T");
  t.set_key_kind(value::kind::text);
  // A set of pairs sorts by key and then by record number, the order the walk must return.
  std::set<std::pair<std::string, uint32_t>> want;
  for (int i = 0; i < n; ++i) {
    want.insert({key_for('A', i), static_cast<uint32_t>(i + 1)});
    want.insert({key_for('B', i), static_cast<uint32_t>(100000 + i)});
  }
  std::vector<cdx_entry> have = t.walk();
  ASSERT_EQ(have.size(), want.size());
  size_t i = 0;
  for (auto& [k, r] : want) {
    EXPECT_EQ(have[i].key, k);
    EXPECT_EQ(have[i].recno, r);
    ++i;
  }
  cdx->check();
  EXPECT_EQ(cdx->counter(), 1u + 2u * n);  // the tag, then one bump per insert
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
