// Two processes take turns on one shared table with a tag: each change one makes
// (an append, a replace that moves a key) is seen by the other's very next read,
// whatever that one kept in memory or mapped of the files before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "table/area.h"
#include "table/format/cdx.h"
#include "table/format/dbf.h"
#include "table/index.h"

namespace vemo::table {
namespace {

constexpr uint32_t first_rows = 4000;
constexpr int turns = 24;

std::string code_of(uint32_t i) {
  char b[16];
  std::snprintf(b, sizeof b, "C%05u", i);
  return b;
}

struct fail_exit {
  std::string why;
};
void require(bool ok, const std::string& why) {
  if (!ok) throw fail_exit{why};
}

void wait_for(int fd) {
  char c;
  require(::read(fd, &c, 1) == 1, "the other process stopped");
}
void hand_over(int fd) {
  const char c = 't';
  require(::write(fd, &c, 1) == 1, "the other process stopped");
}

// Turn k is played by process k % 2: it appends a row with a new key and moves
// the key of row k + 1, then hands over; the other reads both changes at once and
// plays the next turn.
void play(const std::string& path, int me, int in, int out) {
  area a("t", dbf_store::open(disk(), path, false));
  open_cdx_orders(a, disk());
  a.set_order("code");
  // Everything read once: the tag's pages in memory, the files' views mapped.
  require(a.seek(value(code_of(first_rows))) && a.recno() == first_rows, "first rows missing");
  for (int k = 0; k < turns; ++k) {
    if (k % 2 != me) {
      wait_for(in);
      const std::string added = "N" + std::to_string(k);
      const std::string moved = "M" + std::to_string(k);
      require(a.seek(value(added)), "append of turn " + std::to_string(k) + " not seen");
      require(a.recno() == first_rows + uint32_t(k) + 1,
              "append of turn " + std::to_string(k) + " at another row");
      require(a.seek(value(moved)) && a.recno() == uint32_t(k) + 1,
              "replace of turn " + std::to_string(k) + " not seen");
      require(!a.seek(value(code_of(uint32_t(k) + 1))),
              "old key of turn " + std::to_string(k) + " still found");
      require(a.reccount() == first_rows + uint32_t(k) + 1,
              "row count of turn " + std::to_string(k));
      continue;
    }
    a.append({{"CODE", value("N" + std::to_string(k))}, {"N", value(k)}});
    a.go(uint32_t(k) + 1);
    a.replace({{"CODE", value("M" + std::to_string(k))}});
    hand_over(out);
  }
}

TEST(shared_turns, each_change_is_seen_at_the_other_process_next_read) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("vemo_shared_turns_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "t.dbf").string();
  {
    structure s;
    s.add("CODE", 'C', 6);
    s.add("N", 'N', 6);
    s.add("PAD", 'C', 200);
    area a("t", dbf_store::create(disk(), path, s, table_format::vfp));
    for (uint32_t i = 1; i <= first_rows; ++i)
      a.append({{"CODE", value(code_of(i))}, {"N", value(static_cast<int>(i))}});
    index_on(a, disk(), {"code", "CODE"});
  }
  // A write to a process that stopped fails instead of ending this one.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  int to_child[2], to_parent[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(to_parent), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each end of a pipe is held by one process only, so a stop shows as its end.
    ::close(to_child[1]);
    ::close(to_parent[0]);
    int rc = 0;
    try {
      play(path, 1, to_child[0], to_parent[1]);
    } catch (const fail_exit& e) {
      std::fprintf(stderr, "second process: %s\n", e.why.c_str());
      rc = 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "second process: %s\n", e.what());
      rc = 2;
    }
    ::_exit(rc);
  }
  ::close(to_child[0]);
  ::close(to_parent[1]);
  std::string failed;
  try {
    play(path, 0, to_parent[0], to_child[1]);
  } catch (const fail_exit& e) {
    failed = e.why;
  }
  ::close(to_child[1]);
  ::close(to_parent[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::sigaction(SIGPIPE, &before, nullptr);
  EXPECT_EQ(failed, "");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The tag lists exactly the rows.
  area a("t", dbf_store::open(disk(), path, true));
  open_cdx_orders(a, disk());
  a.set_order("code");
  uint32_t seen = 0;
  std::string last;
  for (a.go_top(); !a.eof(); a.skip()) {
    const std::string code = a.get("CODE").text();
    EXPECT_LT(last, code);
    last = code;
    ++seen;
  }
  EXPECT_EQ(seen, first_rows + turns);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
