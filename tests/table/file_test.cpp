/*
 * Checks the storage layer from the plain file contract up to simulated disk failures. The
 * contract tests run once on memfs and once on the real disk, so both must agree on sizes, names
 * and locks. Tests of mapped views and of locks between processes use the disk, since they depend
 * on the operating system. The fault tests wrap a memfs in a faultfs: changes go in through the
 * wrapper, and the memfs beneath is read directly to see what really got through, even after a
 * simulated crash has closed the wrapper.
 */
#include "table/format/file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "table/format/faultfs.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

std::string read_all(file& f) {
  // Sized from the file first, then cut to the count read_at returns, so a short read shows up as
  // a shorter string and not as trailing zeros.
  std::string s(static_cast<size_t>(f.size()), '\0');
  s.resize(f.read_at(0, s.data(), s.size()));
  return s;
}

void write(file& f, uint64_t off, std::string_view s) { f.write_at(off, s.data(), s.size()); }

// A fresh folder on disk, removed afterwards.
struct temp_dir {
  std::string path;
  temp_dir() {
    // mkdtemp replaces the X's inside this buffer, so the string holds the real folder name
    // afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vemo_file_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~temp_dir() { std::filesystem::remove_all(path); }
};

// The same contract for the disk and for memfs.
class file_contract : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the storage: true makes a temporary folder and prefixes names with it,
  // false makes a memfs and leaves root_ empty. Just one of mem_ and dir_ is set, and fs() relies
  // on that to choose.
  void SetUp() override {
    if (GetParam()) {
      dir_ = std::make_unique<temp_dir>();
      root_ = dir_->path + "/";
    } else {
      mem_ = std::make_unique<memfs>();
    }
  }
  filesystem& fs() { return mem_ ? static_cast<filesystem&>(*mem_) : disk(); }
  std::string at(const std::string& name) { return root_ + name; }

  std::unique_ptr<memfs> mem_;
  std::unique_ptr<temp_dir> dir_;
  std::string root_;
};

INSTANTIATE_TEST_SUITE_P(fs, file_contract, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "disk" : "mem"; });

TEST_P(file_contract, reads_writes_and_sizes) {
  auto f = fs().create(at("t.dbf"));
  EXPECT_EQ(f->path(), at("t.dbf"));
  EXPECT_EQ(f->size(), 0u);
  write(*f, 0, "hello");
  // "hello" ends at offset 5, so bytes 5 to 7 were never written and must read as zeros.
  write(*f, 8, "xy");  // leaves a gap of zero bytes
  EXPECT_EQ(f->size(), 10u);
  EXPECT_EQ(read_all(*f), std::string("hello\0\0\0xy", 10));

  char buf[8] = {};
  // Of the 8 bytes asked for at offset 7, only 7, 8 and 9 exist in a file of 10. Reading at or
  // past the end returns 0 and doesn't throw.
  EXPECT_EQ(f->read_at(7, buf, 8), 3u);  // short at end of file
  EXPECT_EQ(f->read_at(10, buf, 8), 0u);
  EXPECT_EQ(f->read_at(0x7FFFFFFF, buf, 8), 0u);

  f->truncate(3);
  EXPECT_EQ(read_all(*f), "hel");
  // Truncating to a larger size extends the file with zeros; the "lo" cut off before must not come
  // back.
  f->truncate(5);
  EXPECT_EQ(read_all(*f), std::string("hel\0\0", 5));
  f->sync();

  auto r = fs().open(at("t.dbf"), open_mode::read_only);
  EXPECT_EQ(read_all(*r), std::string("hel\0\0", 5));
  try {
    write(*r, 0, "x");
    FAIL() << "write on a read-only handle";
  } catch (const table_error& e) {
    EXPECT_NE(std::string(e.what()).find(at("t.dbf")), std::string::npos) << e.what();
  }
  EXPECT_THROW(r->truncate(0), table_error);
  // A read-only handle may take shared locks but not exclusive ones.
  EXPECT_THROW(r->try_lock(0, 1, lock_kind::exclusive), table_error);
  EXPECT_TRUE(r->try_lock(0, 1, lock_kind::shared));
}

TEST_P(file_contract, names) {
  EXPECT_FALSE(fs().exists(at("a")));
  try {
    fs().open(at("a"), open_mode::read_write);
    FAIL() << "opened a missing file";
  } catch (const table_error& e) {
    EXPECT_NE(std::string(e.what()).find(at("a")), std::string::npos) << e.what();
  }
  EXPECT_THROW(fs().remove(at("a")), table_error);
  EXPECT_THROW(fs().rename(at("a"), at("b")), table_error);

  write(*fs().create(at("a")), 0, "new");
  write(*fs().create(at("b")), 0, "old");
  // Opened before the rename replaces b, so this handle must go on reading "old" while a fresh
  // open of the same name reads "new".
  auto old_b = fs().open(at("b"), open_mode::read_only);
  fs().rename(at("a"), at("b"));
  EXPECT_FALSE(fs().exists(at("a")));
  EXPECT_EQ(read_all(*fs().open(at("b"), open_mode::read_only)), "new");
  EXPECT_EQ(read_all(*old_b), "old");  // an open handle keeps the file it opened

  // The same rule for remove: the name goes at once, the contents stay readable through the open
  // handle.
  auto keep = fs().open(at("b"), open_mode::read_write);
  fs().remove(at("b"));
  EXPECT_FALSE(fs().exists(at("b")));
  EXPECT_EQ(read_all(*keep), "new");

  write(*fs().create(at("c")), 0, "abc");
  EXPECT_EQ(fs().create(at("c"))->size(), 0u);  // create truncates
}

// The first handle takes range 1, then the second asks for range 2; granted says whether that
// second request succeeds at once.
struct lock_case {
  uint64_t off1, len1;
  lock_kind kind1;
  uint64_t off2, len2;
  lock_kind kind2;
  bool granted;
};

TEST_P(file_contract, two_handles_conflict_like_two_processes) {
  using enum lock_kind;
  // Ranges are an offset and a length, so 0x77FFFFFF with length 0x07FFFFFF ends at 0x7FFFFFFD: it
  // covers 0x7FFFFFF0 but stops just short of 0x7FFFFFFE. 0x40000000 with length 0x3FFFFFFF
  // reaches one byte further and does collide there. The offsets lie far past the file's single
  // byte, as a lock needs no data under it.
  const lock_case cases[] = {
      {0x7FFFFFFD, 1, exclusive, 0x7FFFFFFD, 1, exclusive, false},
      {0x7FFFFFFD, 1, exclusive, 0x7FFFFFFD, 1, shared, false},
      {0x7FFFFFFD, 1, shared, 0x7FFFFFFD, 1, exclusive, false},
      {0x7FFFFFFD, 1, shared, 0x7FFFFFFD, 1, shared, true},
      {0x7FFFFFFD, 1, exclusive, 0x7FFFFFFE, 1, exclusive, true},   // neighbours
      {0x7FFFFFFD, 1, exclusive, 0x7FFFFFFC, 1, exclusive, true},
      {0x77FFFFFF, 0x07FFFFFF, exclusive, 0x7FFFFFF0, 1, shared, false},  // file vs record
      {0x77FFFFFF, 0x07FFFFFF, exclusive, 0x7FFFFFFE, 1, exclusive, true},  // vs header
      {0x77FFFFFF, 0x07FFFFFF, shared, 0x40000000, 0x3FFFFFFF, shared, true},
      {0x40000000, 0x3FFFFFFF, exclusive, 0x7FFFFFFE, 1, exclusive, false},
      {0x100000000, 1, exclusive, 0x100000000, 1, exclusive, false},  // past 4 GiB
  };
  auto f = fs().create(at("t.dbf"));
  write(*f, 0, "x");
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.off1 << "+" << c.len1 << " / " << c.off2
                                      << "+" << c.len2);
    // Opened anew for each case, so locks from the case before are dropped with their handles.
    auto a = fs().open(at("t.dbf"), open_mode::read_write);
    auto b = fs().open(at("t.dbf"), open_mode::read_write);
    ASSERT_TRUE(a->try_lock(c.off1, c.len1, c.kind1));
    EXPECT_EQ(b->try_lock(c.off2, c.len2, c.kind2), c.granted);
    // Once a lets go, b must get its range whether or not it was refused before. b then holds it,
    // so a's exclusive request fails even when b's lock is only shared.
    a->unlock(c.off1, c.len1);
    EXPECT_TRUE(b->try_lock(c.off2, c.len2, c.kind2));
    EXPECT_FALSE(a->try_lock(c.off2, c.len2, lock_kind::exclusive));
  }
}

TEST_P(file_contract, locks_belong_to_the_handle) {
  write(*fs().create(at("t.dbf")), 0, "x");
  auto a = fs().open(at("t.dbf"), open_mode::read_write);
  auto b = fs().open(at("t.dbf"), open_mode::read_write);
  ASSERT_TRUE(a->try_lock(0x7FFFFFFE, 1, lock_kind::exclusive));
  {
    // Classic POSIX record locks are dropped when a process closes any descriptor of the file.
    // This handle is opened and closed to show that a's lock outlives it.
    auto c = fs().open(at("t.dbf"), open_mode::read_only);
    EXPECT_FALSE(c->try_lock(0x7FFFFFFE, 1, lock_kind::shared));
  }  // closing another handle keeps a's lock
  EXPECT_FALSE(b->try_lock(0x7FFFFFFE, 1, lock_kind::exclusive));

  // The holder may relock what it holds: upgrade, downgrade, and overlap.
  ASSERT_TRUE(a->try_lock(0x7FFFFFF0, 16, lock_kind::shared));
  // Two shared holders now overlap on this byte, which blocks a's upgrade until b unlocks it.
  EXPECT_TRUE(b->try_lock(0x7FFFFFF0, 1, lock_kind::shared));
  EXPECT_FALSE(a->try_lock(0x7FFFFFF0, 1, lock_kind::exclusive));  // b shares it now
  b->unlock(0x7FFFFFF0, 1);
  EXPECT_TRUE(a->try_lock(0x7FFFFFF0, 1, lock_kind::exclusive));

  // Unlocking the middle of a range keeps both ends.
  ASSERT_TRUE(a->try_lock(1000, 10, lock_kind::exclusive));
  // Of bytes 1000 to 1009, this frees 1004 and 1005, leaving a with 1000 to 1003 and 1006 to 1009.
  // The requests at 1003 and 1006 probe the two inner edges.
  a->unlock(1004, 2);
  EXPECT_FALSE(b->try_lock(1003, 1, lock_kind::shared));
  EXPECT_TRUE(b->try_lock(1004, 2, lock_kind::exclusive));
  EXPECT_FALSE(b->try_lock(1006, 1, lock_kind::shared));

  a.reset();  // closing the holder drops its locks
  EXPECT_TRUE(b->try_lock(0x7FFFFFFE, 1, lock_kind::exclusive));
  // b already holds 1004 and 1005 from above, so this also checks that a new range may overlap the
  // handle's own lock.
  EXPECT_TRUE(b->try_lock(1000, 10, lock_kind::exclusive));
}

// Runs fn in a child process and returns its exit status.
int in_child(const std::function<int()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    // Stays 99 if fn throws. A status carries only 8 bits, so fn should return 0 to 255 and avoid
    // 99; a child that didn't exit normally gives -1. The child leaves by _exit so that it doesn't
    // run the parent's exit handlers or flush its copied output buffers.
    int rc = 99;
    try {
      rc = fn();
    } catch (...) {
    }
    ::_exit(rc);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A view shows what the handle writes, shows what the file grows by within the
// room its mapping has past the end (earlier views staying where they are), maps
// again beyond that room, and never reaches past the end after a truncate.
TEST(disk_view, follows_writes_growth_and_truncation) {
  temp_dir dir;
  auto f = disk().create(dir.path + "/v.cdx");
  std::string page(4096, 'a');
  write(*f, 0, page);
  const char* v = f->view(0, 4096);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(std::string(v, 4), "aaaa");
  write(*f, 1, "xyz");
  EXPECT_EQ(std::string(v, 4), "axyz");
  // The whole range must lie inside the file: 4090 + 10 is 4100, beyond the 4096 bytes there are,
  // so there is no partial view.
  EXPECT_EQ(f->view(4090, 10), nullptr);  // past the end
  write(*f, 4096, std::string(100, 'b'));
  EXPECT_EQ(f->view(4190, 10), nullptr);  // past the end
  const char* g = f->view(4096, 10);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g, v + 4096);  // the same mapping
  EXPECT_EQ(std::string(g, 2), "bb");
  EXPECT_EQ(std::string(v, 4), "axyz");
  EXPECT_EQ(read_all(*f).substr(4096, 2), "bb");
  // The added 2 MiB is meant to outgrow the mapping's spare room, so the next view has to map
  // again.
  write(*f, 4196, std::string(2 << 20, 'c'));
  const char* w = f->view(4096, 200);
  ASSERT_NE(w, nullptr);
  // This view starts at 4096, so w + 99 is offset 4195, the last 'b', and the next byte is the
  // first 'c'.
  EXPECT_EQ(std::string(w + 99, 2), "bc");
  f->truncate(10);
  // A range that was valid before the truncate must be refused now, as touching mapped pages
  // wholly past the end of a file raises SIGBUS.
  EXPECT_EQ(f->view(0, 20), nullptr);
  const char* t = f->view(0, 10);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(std::string(t, 4), "axyz");
  // Other kinds of storage give no view; the file layer reads instead.
  memfs mem;
  auto m = mem.create("m");
  write(*m, 0, "abc");
  EXPECT_EQ(m->view(0, 3), nullptr);
}

// A write into the view is seen by another handle's reads and is synced like one
// through write_at; what lies past the end, or has no view yet, goes through write_at.
TEST(disk_view, writes_into_it_reach_every_reader) {
  temp_dir dir;
  const std::string path = dir.path + "/w.cdx";
  auto f = disk().create(path);
  write(*f, 0, std::string(1024, 'a'));
  auto other = disk().open(path, open_mode::read_only);
  // write_view doesn't create a mapping; it needs an earlier call to view.
  EXPECT_EQ(f->write_view(0, 1), nullptr);  // not mapped yet
  write_current(*f, 0, "b", 1);
  ASSERT_NE(f->view(0, 1024), nullptr);
  char* to = f->write_view(10, 2);
  ASSERT_NE(to, nullptr);
  std::memcpy(to, "cd", 2);
  // Ends exactly at 1024, the last byte of the file, so it still fits the view. The next write
  // starts at 1022 and ends at 1026, overwriting "gh" and growing the file, which leaves "efijkl"
  // from 1020 on.
  write_current(*f, 1020, "efgh", 4);
  write_current(*f, 1022, "ijkl", 4);  // grows the file: written, not mapped
  EXPECT_EQ(f->size(), 1026u);
  const std::string seen = read_all(*other);
  EXPECT_EQ(seen.substr(0, 2), "ba");
  EXPECT_EQ(seen.substr(10, 2), "cd");
  EXPECT_EQ(seen.substr(1020), "efijkl");
  EXPECT_EQ(other->write_view(0, 1), nullptr);  // read-only handles write nothing
  f->sync();
  auto ro = disk().open(path, open_mode::read_only);
  // Mapped first, so that the null from write_view comes from the read-only mode and not from a
  // view that is lacking, as it could for other above.
  ASSERT_NE(ro->view(0, 4), nullptr);
  EXPECT_EQ(ro->write_view(0, 1), nullptr);
  EXPECT_EQ(read_all(*ro).substr(0, 2), "ba");
}

TEST(disk_locks, another_process_sees_the_lock) {
  temp_dir dir;
  std::string path = dir.path + "/t.dbf";
  write(*disk().create(path), 0, "x");
  auto a = disk().open(path, open_mode::read_write);
  ASSERT_TRUE(a->try_lock(0x7FFFFFFD, 1, lock_kind::exclusive));
  ASSERT_TRUE(a->try_lock(0x40000000, 8, lock_kind::shared));

  // Opens its own handle in the child, so its requests are judged against a's locks. Each granted
  // request sets one bit: 1 for the exclusively locked byte, 2 for its free neighbour, 4 and 8 for
  // a shared and an exclusive lock inside a's shared range.
  auto probe = [&] {
    auto f = disk().open(path, open_mode::read_write);
    int bits = 0;
    if (f->try_lock(0x7FFFFFFD, 1, lock_kind::shared)) bits |= 1;
    if (f->try_lock(0x7FFFFFFC, 1, lock_kind::exclusive)) bits |= 2;
    if (f->try_lock(0x40000004, 1, lock_kind::shared)) bits |= 4;
    if (f->try_lock(0x40000004, 1, lock_kind::exclusive)) bits |= 8;
    return bits;
  };
  // Only the neighbour and the shared-with-shared request get through, 2 + 4 = 6. After both
  // unlocks all four do.
  EXPECT_EQ(in_child(probe), 2 | 4);
  a->unlock(0x7FFFFFFD, 1);
  a->unlock(0x40000000, 8);
  EXPECT_EQ(in_child(probe), 1 | 2 | 4 | 8);
}

TEST(memfs, bounds_and_helpers) {
  // The argument caps the size of a file: a write ending at 1024 passes, while truncating to 1025
  // throws.
  memfs fs(1024);
  fs.put("a", std::string("abc"));
  EXPECT_EQ(fs.get("a"), "abc");
  EXPECT_THROW(fs.get("b"), table_error);
  auto f = fs.open("a", open_mode::read_write);
  EXPECT_THROW(write(*f, 0x7FFFFFFE, "x"), table_error);  // beyond max_size
  EXPECT_THROW(f->truncate(1025), table_error);
  // Offset plus length wraps round to 1 in 64 bits, so a plain sum compared with the size would
  // let this through. It has to throw before the null buffer is touched.
  EXPECT_THROW(f->read_at(UINT64_MAX, nullptr, 2), table_error);
  EXPECT_EQ(fs.get("a"), "abc");
  write(*f, 1023, "z");
  EXPECT_EQ(f->size(), 1024u);
  EXPECT_TRUE(f->try_lock(0x7FFFFFFE, 1, lock_kind::exclusive));  // locks need no bytes
}

class fault : public ::testing::Test {
 protected:
  void SetUp() override { write(*mem.create("t"), 0, "0123456789"); }
  memfs mem;
  // Declared after mem because it is built on a reference to it.
  faultfs fs{mem};
};

TEST_F(fault, failed_and_short_writes) {
  auto f = fs.open("t", open_mode::read_write);
  // Writes are counted from 1: the second fails whole and the third stores 2 of its bytes before
  // throwing, so "cccc" at 4 leaves "cc" there.
  fs.fail_write(2);
  fs.short_write(3, 2);
  write(*f, 0, "a");
  EXPECT_THROW(write(*f, 1, "bbb"), table_error);
  EXPECT_EQ(mem.get("t"), "a123456789");
  EXPECT_THROW(write(*f, 4, "cccc"), table_error);
  EXPECT_EQ(mem.get("t"), "a123cc6789");
  write(*f, 9, "d");
  EXPECT_EQ(mem.get("t"), "a123cc678d");
  // Failed writes count as writes, but only stored bytes are added up: 1 + 0 + 2 + 1 = 4.
  EXPECT_EQ(fs.writes(), 4u);
  EXPECT_EQ(fs.bytes_written(), 4u);
}

TEST_F(fault, crash_stops_everything_after_n_changes) {
  auto f = fs.open("t", open_mode::read_write);
  ASSERT_TRUE(f->try_lock(0x7FFFFFFE, 1, lock_kind::exclusive));
  // The write and the truncate are the two changes allowed. Both take effect, and the crash sets
  // in right after the second, before any further call.
  fs.crash_after(2);
  write(*f, 0, "A");
  f->truncate(5);
  EXPECT_TRUE(fs.crashed());
  EXPECT_THROW(write(*f, 1, "B"), table_error);
  EXPECT_THROW(fs.rename("t", "u"), table_error);
  EXPECT_THROW(fs.create("v"), table_error);
  EXPECT_THROW(f->read_at(0, nullptr, 0), table_error);
  EXPECT_THROW(f->sync(), table_error);
  EXPECT_THROW(fs.open("t", open_mode::read_only), table_error);
  // Unlocking must not throw even now, since cleanup code may run after a failure. That the lock
  // is gone is checked through mem, as fs refuses to open.
  f->unlock(0x7FFFFFFE, 1);  // quiet, and the lock is gone
  EXPECT_EQ(mem.get("t"), "A1234");
  EXPECT_FALSE(mem.exists("u") || mem.exists("v"));
  EXPECT_TRUE(mem.open("t", open_mode::read_write)->try_lock(0x7FFFFFFE, 1, lock_kind::exclusive));
  EXPECT_EQ(fs.changes(), 2u);  // calls after the crash never started

  // Lifts the crash; the files keep the state they had when it struck.
  fs.reset();
  fs.rename("t", "u");
  EXPECT_EQ(mem.get("u"), "A1234");
}

TEST_F(fault, a_full_or_failing_disk_refuses_until_it_is_back) {
  auto f = fs.open("t", open_mode::read_write);
  // True only if the change throws a table_error whose text contains why; a change that goes
  // through gives false.
  const auto refused = [&](auto&& change, const char* why) {
    try {
      change();
    } catch (const table_error& e) {
      return std::string(e.what()).find(why) != std::string::npos;
    }
    return false;
  };
  // From the second write on the disk is full: what would grow the file is refused, while writes
  // in place and syncs still work. "bb" at 9 would reach 11 bytes in a file of 10, and none of it
  // is stored, so the '9' survives.
  fs.break_at_write(disk_fault::no_space, 2);
  write(*f, 0, "a");
  EXPECT_TRUE(refused([&] { write(*f, 9, "bb"); }, "t: No space left on device"));
  write(*f, 1, "c");  // in place: the disk holds it
  f->sync();
  EXPECT_TRUE(refused([&] { f->truncate(20); }, "No space left on device"));
  fs.reset();
  write(*f, 10, "d");
  EXPECT_EQ(mem.get("t"), "ac23456789d");

  // The sync made earlier isn't counted. The first one here passes and the second fails, after
  // which writes, renames and creates are refused too. The "e" written before the failed sync
  // stays visible in mem.
  fs.break_at_sync(disk_fault::io_error, 2);
  f->sync();
  write(*f, 0, "e");
  EXPECT_TRUE(refused([&] { f->sync(); }, "t: Input/output error"));
  EXPECT_TRUE(refused([&] { write(*f, 0, "f"); }, "Input/output error"));
  EXPECT_TRUE(refused([&] { fs.rename("t", "u"); }, "Input/output error"));
  EXPECT_TRUE(refused([&] { fs.create("v"); }, "Input/output error"));
  EXPECT_EQ(mem.get("t"), "ec23456789d");
  fs.reset();
  f->sync();
  fs.rename("t", "u");

  // Counting the writes to one kind of file only.
  write(*mem.create("u.cdx"), 0, "0");
  auto idx = fs.open("u.cdx", open_mode::read_write);
  // The write to f in between has no .cdx name and isn't counted, so the second write to idx is
  // the one that breaks. After that the whole disk is broken, for f as well.
  fs.break_at_write(disk_fault::io_error, 2, ".cdx");
  write(*idx, 0, "1");
  write(*f, 0, "g");
  EXPECT_FALSE(fs.broken());
  EXPECT_TRUE(refused([&] { write(*idx, 0, "2"); }, "u.cdx: Input/output error"));
  EXPECT_TRUE(fs.broken());
  EXPECT_TRUE(refused([&] { write(*f, 0, "h"); }, "Input/output error"));
}

TEST_F(fault, failed_sync) {
  auto f = fs.open("t", open_mode::read_write);
  // Fails just that one sync, unlike break_at_sync: the third succeeds, and the failed one is
  // counted too. crash_after(0) then crashes at once, without waiting for a change, and even size
  // throws.
  fs.fail_sync(2);
  f->sync();
  EXPECT_THROW(f->sync(), table_error);
  f->sync();
  EXPECT_EQ(fs.syncs(), 3u);
  fs.crash_after(0);
  EXPECT_THROW(f->size(), table_error);
}

// A power cut keeps what was synced: file bytes since a file's sync go (or every
// other sector of them stays), names since their folder's sync come back.
TEST(power_cut, keeps_only_what_was_synced) {
  const std::string old(1024, 'o'), grown = std::string(1536, 'n');
  struct setup {
    memfs mem;
    faultfs fs{mem};
    setup(const std::string& old) {
      mem.put("d/t", old);
      mem.put("d/gone", "g");
      mem.put("d/kept", "k");
      // Called after the files are put in place, so they are the state that a cut falls back to.
      fs.watch_power();
    }
  };
  for (auto kind : {faultfs::cut::drop, faultfs::cut::torn_even, faultfs::cut::torn_odd}) {
    setup u(old);
    auto f = u.fs.open("d/t", open_mode::read_write);
    write(*f, 0, grown);
    write(*u.fs.create("d/new"), 0, "fresh");
    u.fs.remove("d/gone");
    u.fs.rename("d/kept", "d/moved");
    u.fs.cut_power(kind);
    EXPECT_TRUE(u.fs.crashed());
    // With 512-byte sectors the 1536 new bytes fill sectors 0, 1 and 2 over an old file of two.
    // drop gives back the old 1024 bytes. torn_even keeps new sectors 0 and 2 around old sector 1.
    // torn_odd keeps only new sector 1, and sector 2, which has no old bytes, reads as zeros.
    std::string want = old;
    if (kind == faultfs::cut::torn_even)
      want = std::string(512, 'n') + std::string(512, 'o') + std::string(512, 'n');
    if (kind == faultfs::cut::torn_odd)
      want = std::string(512, 'o') + std::string(512, 'n') + std::string(512, '\0');
    EXPECT_EQ(u.mem.get("d/t"), want);
    // The folder was never synced, so the create, the remove and the rename are all undone.
    EXPECT_FALSE(u.mem.exists("d/new") || u.mem.exists("d/moved"));
    EXPECT_EQ(u.mem.get("d/gone"), "g");
    EXPECT_EQ(u.mem.get("d/kept"), "k");
  }
  // Synced, they stay; the cut at an event is instead of it.
  setup u(old);
  auto f = u.fs.open("d/t", open_mode::read_write);
  write(*f, 0, "x");
  f->sync();
  write(*u.fs.create("d/new"), 0, "fresh");  // its bytes never synced
  u.fs.remove("d/gone");
  // Makes the names last but not the contents: d/new survives as an empty file and d/gone stays
  // removed.
  u.fs.sync_folder("d");
  const uint64_t at = u.fs.events();
  // Counts from here: writing "y" is event 1 and the sync is event 2. The cut takes the place of
  // that sync, so "y" is lost and only the "x" synced earlier remains.
  u.fs.cut_power_at(2);
  write(*f, 1, "y");
  EXPECT_THROW(f->sync(), table_error);
  EXPECT_TRUE(u.fs.power_cut());
  EXPECT_EQ(u.fs.events(), at + 2);
  EXPECT_EQ(u.mem.get("d/t"), "x" + old.substr(1));
  EXPECT_EQ(u.mem.get("d/new"), "");
  EXPECT_FALSE(u.mem.exists("d/gone"));
}

}  // namespace
}  // namespace vemo::table
