// Two processes append to and replace in one shared table at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "table/codec.h"
#include "table/format/dbf.h"

namespace vemo::table {
namespace {

// An even number: the last append, at i = 299, is then not followed by a replace.
constexpr int rows_each = 300;

// The order counts: the code below reaches the columns by position, s[0] for WHO up to s[4] for
// NOTE.
structure columns() {
  structure s;
  s.add("WHO", 'C', 1);
  s.add("SEQ", 'N', 6);
  s.add("VER", 'N', 6);
  s.add("PAD", 'C', 120);
  s.add("NOTE", 'M', 10);
  return s;
}

// PAD and NOTE follow from WHO, SEQ and VER, so a row written half by one process
// and half by another, or a memo given to two rows, shows.
std::string pad_for(char who, long long seq, long long ver) {
  // The letter moves on with each version, so a mix of two versions shows: SEQ 3 has D at version
  // 0 and E at version 1.
  std::string s(120, static_cast<char>('A' + (seq + ver) % 26));
  s[0] = who;
  return s;
}
std::string note_for(char who, long long seq, long long ver) {
  std::ostringstream o;
  // The run of x is 20 + (ver * 37) % 200 long, 20 at version 0, 57 at version 1 and 42 at version
  // 6, so rewritten notes both grow and shrink.
  o << who << ':' << seq << ':' << ver << ':' << std::string(static_cast<size_t>(20 + ver * 37 % 200), 'x');
  return o.str();
}

struct row {
  char who;
  long long seq, ver;
  std::string pad, note;
};

// All columns are decoded from one loaded copy of the record, and the note is fetched through the
// memo reference in that same copy.
row read_row(dbf_store& t, uint32_t recno) {
  const structure& s = t.layout();
  std::string rec;
  t.load(recno, rec);
  row r;
  r.who = decode(s[0], rec, s).text()[0];
  r.seq = decode(s[1], rec, s).number().to_ll();
  r.ver = decode(s[2], rec, s).number().to_ll();
  r.pad = decode(s[3], rec, s).text();
  r.note = t.memo_get(recno, rec, s[4]);
  return r;
}

bool consistent(const row& r) {
  return r.pad == pad_for(r.who, r.seq, r.ver) && r.note == note_for(r.who, r.seq, r.ver);
}

// Thrown in place of a gtest assertion, because a failure recorded in a forked child would never
// reach the parent's results. spawn turns it into an exit code.
struct fail_exit {
  std::string why;
};
void require(bool ok, const std::string& why) {
  if (!ok) throw fail_exit{why};
}

// One process's work: append rows_each rows, replace one of the first rows after
// every second append (under its record lock), and check what the other appended.
// Writes its record numbers and replace count to `out`.
void worker(const std::string& path, char who, int start_fd, FILE* out) {
  // Nothing is ever written to the pipe. The read returns at end-of-file, once the parent and both
  // children have closed their write ends, so neither worker starts before both exist.
  char c;
  (void)::read(start_fd, &c, 1);  // start together
  // Opened after the fork, so the two processes share no handle on the table.
  auto t = dbf_store::open(disk(), path, false);
  const structure& s = t->layout();
  // Seeded by the process letter: each process draws its own sequence, the same on every run.
  std::mt19937 rnd(static_cast<unsigned>(who));
  std::vector<uint32_t> mine;
  int replaces = 0;
  bool saw_other = false;
  for (int i = 0; i < rows_each; ++i) {
    std::string rec = blank_record(s);
    encode(s[0], rec, value(std::string(1, who)), s);
    encode(s[1], rec, value(i), s);
    encode(s[2], rec, value(0), s);
    encode(s[3], rec, value(pad_for(who, i, 0)), s);
    // Goes before add, since it puts the note's reference into rec, which add then writes to the
    // table.
    t->memo_put(rec, s[4], note_for(who, i, 0));
    uint32_t n = t->add(rec);
    // The other process's rows may leave gaps, but this process's own numbers must keep rising.
    require(mine.empty() || n > mine.back(), "record numbers went backwards");
    mine.push_back(n);
    // Only even i go on to a replace, which makes 150 in each process.
    if (i % 2) continue;

    // Mostly the first rows, so both processes often want the same one.
    uint32_t target = std::uniform_int_distribution<uint32_t>(1, std::min(t->count(), 16u))(rnd);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!t->try_lock_record(target)) {
      require(std::chrono::steady_clock::now() < until, "record lock never granted");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Read only once the lock is held. If both processes read version 4 before either wrote, both
    // would write 5 and one replace would be lost.
    row r = read_row(*t, target);
    require(consistent(r), "torn row " + std::to_string(target));
    if (r.who != who) saw_other = true;
    std::string rec2;
    t->load(target, rec2);
    // WHO and SEQ stay those of the process that appended the row; only the version moves on, with
    // PAD and NOTE rebuilt to match it.
    encode(s[2], rec2, value(static_cast<long long>(r.ver + 1)), s);
    encode(s[3], rec2, value(pad_for(r.who, r.seq, r.ver + 1)), s);
    t->memo_put(rec2, s[4], note_for(r.who, r.seq, r.ver + 1));
    t->save(target, rec2);
    // Unlocked only after the save, so the next holder reads the new version.
    t->unlock_record(target);
    ++replaces;
  }
  // The other process's rows become visible as it appends them.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // A process's last replace comes before its last append, so at 600 rows both have finished
  // writing and the rows can be read without locks.
  while (t->count() < 2 * rows_each) {
    require(std::chrono::steady_clock::now() < until, "the other rows never appeared");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  require(t->count() == 2 * rows_each, "more rows than appended");
  std::set<long long> other;
  for (uint32_t n = 1; n <= t->count(); ++n) {
    row r = read_row(*t, n);
    if (r.who != who) {
      saw_other = true;
      other.insert(r.seq);
    }
  }
  require(saw_other && other.size() == rows_each, "rows of the other process missing");
  std::fprintf(out, "%d", replaces);
  for (uint32_t n : mine) std::fprintf(out, " %u", n);
  std::fprintf(out, "\n");
}

pid_t spawn(const std::string& path, char who, const int start[2], const std::string& report) {
  pid_t pid = ::fork();
  // The child must close its own copy of the write end, or its read in worker would wait for
  // itself forever.
  if (pid != 0) return pid;
  ::close(start[1]);
  const int start_fd = start[0];
  int rc = 0;
  try {
    FILE* out = std::fopen(report.c_str(), "w");
    worker(path, who, start_fd, out);
    // Closing flushes the report; _exit leaves stdio buffers unwritten. _exit is used so that the
    // child never returns into the test runner.
    std::fclose(out);
  } catch (const fail_exit& e) {
    std::fprintf(stderr, "process %c: %s\n", who, e.why.c_str());
    rc = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "process %c: %s\n", who, e.what());
    rc = 2;
  }
  ::_exit(rc);
}

class multiprocess : public ::testing::TestWithParam<table_format> {};

INSTANTIATE_TEST_SUITE_P(format, multiprocess,
                         ::testing::Values(table_format::older, table_format::vfp),
                         [](const auto& p) { return p.param == table_format::vfp ? "vfp" : "older"; });

TEST_P(multiprocess, appends_and_replaces_lose_nothing) {
  std::string dir = (std::filesystem::temp_directory_path() / "vemo_mp_XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in dir, so path can only be built
  // afterwards.
  ASSERT_TRUE(::mkdtemp(dir.data()));
  const std::string path = dir + "/shared.dbf";
  // Closed at once, so that the children inherit no open handle.
  dbf_store::create(disk(), path, columns(), GetParam()).reset();

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  pid_t a = spawn(path, 'a', start, dir + "/a.txt");
  pid_t b = spawn(path, 'b', start, dir + "/b.txt");
  ::close(start[0]);
  ::close(start[1]);  // both read end-of-file and start
  for (pid_t p : {a, b}) {
    int status = 0;
    ASSERT_EQ(::waitpid(p, &status, 0), p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "worker failed: " << status;
  }

  auto t = dbf_store::open(disk(), path, true);
  ASSERT_EQ(t->count(), 2u * rows_each);
  // The header, 600 records and one closing byte: two appends that each extended the file on their
  // own would change this size.
  EXPECT_EQ(std::filesystem::file_size(path), t->header_length() + 2ull * rows_each * t->layout().record_length() + 1);
  std::map<uint32_t, char> owner;
  long long replaces = 0;
  for (char who : {'a', 'b'}) {
    std::ifstream in(dir + "/" + who + ".txt");
    long long n = 0;
    in >> n;
    replaces += n;
    long long seq = 0;
    // The report lists record numbers in the order they were appended, so the number at position
    // seq must be the row with that SEQ.
    for (uint32_t recno; in >> recno; ++seq) {
      ASSERT_TRUE(owner.emplace(recno, who).second) << "record " << recno << " given twice";
      row r = read_row(*t, recno);
      EXPECT_EQ(r.who, who);
      EXPECT_EQ(r.seq, seq);
    }
    EXPECT_EQ(seq, rows_each);
  }
  long long versions = 0;
  for (uint32_t n = 1; n <= t->count(); ++n) {
    row r = read_row(*t, n);
    EXPECT_TRUE(consistent(r)) << "record " << n;
    versions += r.ver;
  }
  // Each replace raises one VER by exactly 1, so the sum must be 150 + 150 = 300; a lost one
  // leaves it short.
  EXPECT_EQ(versions, replaces);  // no replace was lost
  t.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
