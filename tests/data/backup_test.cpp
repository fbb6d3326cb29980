/*
 * Takes backups of a small company folder and unpacks them again to compare members, bytes and
 * permissions with the source. The year backup stages copies of the tables under their locks
 * before the archive is complete, so many tests hold a lock, start a backup and look at what it
 * throws or leaves behind. The lock wait is one setting for the whole process: a test that changes
 * it must put it back. One test runs a writer in a second process to show that each archived table
 * agrees with its memos and indexes.
 */
#include "data/upkeep/backup.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "base/text.h"
#include "data/upkeep/restore.h"
#include "support/files.h"
#include "table/format/cdx_tags.h"
#include "table/format/locks.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

namespace fsys = std::filesystem;
using table::value;

using testing::file_bytes;

// Every member of a zip archive with its bytes.
std::map<std::string, std::string> unpack(const std::string& archive) {
  // An archive that cannot be opened gives an empty map, so the callers' checks for a member fail
  // instead of the helper.
  std::map<std::string, std::string> out;
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, i, 0, &st);
    // Sized from the member's unpacked length, so one read fetches the whole content, zero bytes
    // included.
    std::string b(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, i, 0);
    zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    out[st.name] = b;
  }
  zip_close(z);
  return out;
}

// The company part is trimmed and cut to five letters, so ALPHATR gives ALPHA. The ending is the
// weekday alone: 1 and 8 January 2024 are both Mondays and share a name, so a backup replaces the
// one of a week before.
TEST(backup_names, follow_company_year_and_weekday) {
  EXPECT_EQ(backup_name("ALPHATR   ", "2024-2025", base::date(2025, 1, 4)), "ALPHA24-25.Sat");
  EXPECT_EQ(backup_name("AB", "2023-2024", base::date(2024, 1, 1)), "AB23-24.Mon");
  EXPECT_EQ(backup_name("AB", "2023-2024", base::date(2024, 1, 8)), "AB23-24.Mon");
  std::tm t{};
  t.tm_mday = 7;
  // Months count from 0 and years from 1900 in std::tm, so 11 and 126 mean December 2026.
  t.tm_mon = 11;
  t.tm_year = 126;
  t.tm_hour = 9;
  t.tm_min = 5;
  EXPECT_EQ(backall_name(t), "07-Dec-26-09-05.zip");
}

// Sets up year ABC/2024 with a row that has a memo, and around it files that tell the two kinds of
// backup apart. The users file belongs in the archive and the key file in neither kind; the
// company table and the second company's year belong only in the full backup.
struct archived : ::testing::Test {
  testing::upkeep_folder y{"backup"};
  archive_options o;
  void SetUp() override {
    o.program_folder = y.program.string();
    o.backup_folder = (y.program / "backup").string();
    y.rows("actmst", {{{"am_code", value("0001")},
                       {"am_name", value("CASH")},
                       {"notepad", value("a long note")}}});
    std::ofstream(y.program / "sysinfo.ini") << "users";
    std::ofstream(y.program / "vemo.key") << "key";
    fsys::permissions(y.program / "vemo.key", fsys::perms::owner_read | fsys::perms::owner_write);
    y.make("company", {{"org_code", 'C', 10}}, y.program);
    fsys::create_directories(y.program / "XYZ/2023");
    y.make("items", {}, y.program / "XYZ/2023");
  }
};

TEST_F(archived, the_year_backup_unpacks_to_the_same_tables_memos_indexes_and_users) {
  std::string path = backup(o, y.year.string(), "ABC24-25.Mon");
  EXPECT_EQ(fsys::path(path).filename(), "ABC24-25.Mon");
  EXPECT_FALSE(fsys::exists(path + ".stage"));
  auto files = unpack(path);
  // Stops the test here if the member is missing, because the lookups by [] below would quietly
  // add an empty one.
  ASSERT_TRUE(files.count("ABC/2024/actmst.dbf"));
  EXPECT_EQ(files["ABC/2024/actmst.dbf"], file_bytes(y.year / "actmst.dbf"));
  EXPECT_EQ(files["ABC/2024/actmst.fpt"], file_bytes(y.year / "actmst.fpt"));
  EXPECT_EQ(files["sysinfo.ini"], "users");
  EXPECT_FALSE(files.count("vemo.key"));
  EXPECT_EQ(files["ABC/2024/actmst.cdx"], file_bytes(y.year / "actmst.cdx"));
  EXPECT_FALSE(files.count("company.dbf"));
  EXPECT_FALSE(files.count("XYZ/2023/items.dbf"));
  // Every file of the year, and the program folder's sysinfo.ini.
  EXPECT_EQ(files.size(), static_cast<size_t>(std::distance(fsys::directory_iterator(y.year),
                                                            fsys::directory_iterator())) +
                              1);
  EXPECT_EQ(fsys::status(path).permissions(), fsys::perms::owner_read | fsys::perms::owner_write);

  // The same weekday replaces the archive in place.
  fsys::remove(y.year / "vat20.dbf");
  // With a table gone from the year, the second archive must not hold it any more, which shows
  // that the archive is written anew and not added to.
  backup(o, y.year.string(), "ABC24-25.Mon");
  EXPECT_FALSE(unpack(path).count("ABC/2024/vat20.dbf"));
  EXPECT_EQ(std::distance(fsys::directory_iterator(o.backup_folder), fsys::directory_iterator()),
            1);
}

TEST_F(archived, backall_takes_every_company_and_year_but_not_the_backups) {
  std::tm t{};
  t.tm_mday = 1;
  t.tm_year = 125;
  // Puts an archive in the backup folder first, so there is something the full backup has to pass
  // over.
  backup(o, y.year.string(), "ABC24-25.Mon");
  std::vector<std::string> taken;
  auto files = unpack(backall(o, t, &taken));
  EXPECT_TRUE(files.count("company.dbf"));
  EXPECT_TRUE(files.count("XYZ/2023/items.dbf"));
  EXPECT_TRUE(files.count("ABC/2024/actmst.fpt"));
  EXPECT_FALSE(files.count("vemo.key"));
  for (const auto& [name, b] : files) EXPECT_EQ(name.find("backup"), std::string::npos) << name;
  EXPECT_EQ(taken.size(), files.size());
}

TEST_F(archived, a_table_being_written_is_not_archived_half_way) {
  auto& a = y.s.use("actmst");
  a.go_top();
  a.lock_record(1);
  // A short wait makes the backup give up on the locked record at once instead of holding up the
  // test.
  table::set_lock_wait(std::chrono::milliseconds(50));
  EXPECT_THROW(backup(o, y.year.string(), "ABC24-25.Mon"), table::table_error);
  // EXPECT_THROW lets the test run on to this line even when it fails; an ASSERT would return and
  // leave the short wait to later tests.
  table::set_lock_wait(std::chrono::seconds(5));
  EXPECT_FALSE(fsys::exists(fsys::path(o.backup_folder) / "ABC24-25.Mon"));
  y.s.close_all();
}

TEST_F(archived, a_table_in_exclusive_use_is_reported_and_nothing_is_left_staged) {
  // The last argument asks for exclusive use, which keeps the backup from opening the table at
  // all.
  y.s.use("actmst", "held", true);
  table::set_lock_wait(std::chrono::milliseconds(50));
  try {
    backup(o, y.year.string(), "ABC24-25.Mon");
    ADD_FAILURE() << "a table in exclusive use was archived";
  } catch (const table::table_error& e) {
    EXPECT_NE(std::string(e.what()).find("exclusive use"), std::string::npos) << e.what();
  }
  table::set_lock_wait(std::chrono::seconds(5));
  y.s.close_all();
  // Only the folder itself is left: no staged copy, no part archive.
  EXPECT_EQ(std::distance(fsys::directory_iterator(o.backup_folder), fsys::directory_iterator()),
            0);
}

TEST_F(archived, copies_are_staged_privately_while_the_backup_waits) {
  // A later table is held, so the backup waits with the earlier copies staged.
  auto& held = y.s.use("vou_trn");
  held.append_blank();
  held.go_top();
  held.lock_record(1);
  // Must outlast the search for the staged copy below, which takes about 2000 times 5 ms, or 10
  // seconds; with a shorter wait the backup could give up while the test still looks.
  table::set_lock_wait(std::chrono::seconds(20));
  std::string written;
  std::thread run([&] { written = backup(o, y.year.string(), "ABC24-25.Mon"); });
  const fsys::path stage = fsys::path(o.backup_folder) / "ABC24-25.Mon.stage";
  bool seen = false;
  for (int i = 0; i < 2000 && !seen; ++i) {
    std::error_code ec;
    seen = fsys::exists(stage / "0", ec);
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Not an ASSERT: returning here would destroy a thread that has not been joined, and that ends
  // the program.
  EXPECT_TRUE(seen) << "nothing was staged";
  if (seen) {
    EXPECT_EQ(fsys::status(stage).permissions(), fsys::perms::owner_all);
    // A copy is made private right after it is created (inside the private
    // folder): one caught in between is looked at again.
    auto is_private = [](const fsys::path& p) {
      std::error_code ec;
      const auto st = fsys::status(p, ec);
      // A status that cannot be read, as for a copy already gone, counts as private; otherwise no
      // group or other permission bit may be set.
      return ec || (st.permissions() & (fsys::perms::group_all | fsys::perms::others_all)) ==
                       fsys::perms::none;
    };
    for (const auto& e : fsys::directory_iterator(stage)) {
      if (e.path().filename() == "archive.part") continue;  // not yet written
      bool ok = is_private(e.path());
      for (int k = 0; k < 400 && !ok; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ok = is_private(e.path());
      }
      EXPECT_TRUE(ok) << e.path();
    }
  }
  // Has to come before the join: the backup waits for this very lock, so joining first would only
  // end when its wait runs out.
  y.s.close_all();  // gives the lock back
  // The path is written by the other thread and may be read only after this.
  run.join();
  table::set_lock_wait(std::chrono::seconds(5));
  EXPECT_TRUE(fsys::exists(written));
  EXPECT_FALSE(fsys::exists(stage));
}

// The note a row's name asks for: its length varies so memo blocks move.
std::string note_for(const std::string& name) {
  // The length depends on the name alone, from 20 to 919 letters after the colon. The reader can
  // thus work out the right note from the name it finds, and a name paired with another write's
  // memo shows up.
  return name + ":" + std::string(20 + std::hash<std::string>{}(name) % 900, 'n');
}

TEST_F(archived, backups_taken_while_another_process_writes_hold_matching_memos_and_indexes) {
  // Removes the index made with the fixture, so that the table ends with just the two tags added
  // below.
  fsys::remove(y.year / "actmst.cdx");
  {
    auto& a = y.s.use("actmst", "fill", true);
    a.zap();
    for (int r = 1; r <= 20; ++r) {
      std::string name = "N0-" + std::to_string(r);
      a.append({{"am_code", value(std::to_string(1000 + r))},
                {"am_name", value(name)},
                {"notepad", value(note_for(name))}});
    }
    table::index_on(a, table::disk(), {"am_name", "am_name"});
    table::index_on(a, table::disk(), {"am_code", "am_code"});
    // Ends the exclusive use, without which the writer process could not open the table.
    y.s.close_all();
  }
  const fsys::path stop = y.program / "stop", started = y.program / "started";
  // Tells the writer to stop even when an ASSERT leaves the test early. The child ends with _exit,
  // which runs no destructors, so only the parent does this.
  struct stopper {
    fsys::path stop;
    ~stopper() { std::ofstream(stop) << "x"; }
  } stops{stop};
  // The child opens a session of its own, so its locks and buffers are those of a separate user,
  // as when two programs share the folder.
  pid_t child = ::fork();
  if (child == 0) {
    int rc = 0;
    try {
      table::session w(y.program.string());
      w.set_path("ABC/2024");
      auto& a = w.use("actmst");
      for (int k = 1; !fsys::exists(stop) && k < 200000; ++k) {
        a.go(static_cast<uint32_t>(k % 20 + 1));
        // Row and name go together: at k = 5 row 6 becomes N5-6. Name and note are set in one
        // call, so a backup must hold both or neither.
        std::string name = "N" + std::to_string(k) + "-" + std::to_string(k % 20 + 1);
        a.replace({{"am_name", value(name)}, {"notepad", value(note_for(name))}});
        // Lets the parent start its backups only after real writes have begun.
        if (k == 5) std::ofstream(started) << "x";
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "writer: %s\n", e.what());
      // A failed check in the child would not reach the test's report, so an error travels back as
      // the exit code.
      rc = 1;
    }
    ::_exit(rc);
  }
  while (!fsys::exists(started)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    auto files = unpack(backup(o, y.year.string(), "ABC24-25.Mon"));
    const fsys::path copy = y.program / ("copy" + std::to_string(n));
    fsys::create_directories(copy);
    // The prefix ABC/2024/ has 9 characters; cutting them off puts the year's files straight into
    // the copy folder.
    for (const auto& [name, bytes] : files)
      if (name.starts_with("ABC/2024/")) testing::write_file(copy / name.substr(9), bytes);
    ASSERT_TRUE(files.count("ABC/2024/actmst.cdx"));
    EXPECT_NO_THROW(verify_tables(copy.string()));
    table::session c(copy.string());
    auto& a = c.use((copy / "actmst.dbf").string());
    ASSERT_EQ(a.reccount(), 20u);
    for (uint32_t r = 1; r <= 20; ++r) {
      a.go(r);
      // Whatever write the backup caught, the memo must be the one this name asks for.
      std::string name = base::rtrim(a.get("am_name").text());
      EXPECT_EQ(a.get("notepad").text(), note_for(name)) << "row " << r;
    }
  }
  // The writer must be told before the wait for it, or it would go on to its last round.
  std::ofstream(stop) << "x";
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(archived, links_are_never_followed_and_each_is_said) {
  namespace fs = std::filesystem;
  const std::string key = file_bytes(y.program / "vemo.key");
  struct {
    const char* what;
    std::function<void()> make;
    // For a linked folder this is the folder's own name, so that the prefix test below covers
    // whatever might have been taken from inside it.
    std::string left_out;  // the member that must be missing, as named in the message
    bool all = false;      // backall rather than the year's backup
  } cases[] = {
      {"a link to the key as a table",
       [&] { fs::create_symlink("../../vemo.key", y.year / "zz.dbf"); }, "ABC/2024/zz.dbf"},
      {"a link to the key as the index beside a table",
       [&] { fs::create_symlink("../../vemo.key", y.year / "vat20.cdx"); }, "ABC/2024/vat20.cdx"},
      {"a hard link to the key",
       [&] { fs::create_hard_link(y.program / "vemo.key", y.year / "hh.dbf"); }, "ABC/2024/hh.dbf"},
      {"a table with a second name elsewhere",
       [&] { fs::create_hard_link(y.year / "vat15.dbf", y.program / "other.dbf"); },
       "ABC/2024/vat15.dbf"},
      {"a linked folder",
       [&] { fs::create_directory_symlink("../XYZ/2023", y.program / "ABC/2099"); }, "ABC/2099",
       true},
  };
  std::tm when{};
  when.tm_year = 125;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(y.program / "backup");
    // Takes away what an earlier case made, so that each case has one link and one message.
    // Removing a link leaves its target alone, and once other.dbf is gone vat15.dbf has a single
    // name again.
    for (const char* f :
         {"ABC/2024/zz.dbf", "ABC/2024/vat20.cdx", "ABC/2024/hh.dbf", "other.dbf", "ABC/2099"})
      fs::remove(y.program / f);
    c.make();
    std::vector<std::string> said;
    archive_options opt = o;
    opt.left_out = [&said](std::string_view m) { said.emplace_back(m); };
    const auto files = unpack(c.all ? backall(opt, when) : backup(opt, y.year.string(), "A.Mon"));
    for (const auto& [name, bytes] : files) {
      // Compares contents as well as names, in case the key was stored under some other member's
      // name.
      EXPECT_NE(bytes, key) << name << " holds the key";
      EXPECT_FALSE(name.starts_with(c.left_out)) << name;
    }
    ASSERT_EQ(said.size(), 1u);
    // The space after the name makes sure that the message gives the whole name and not a longer
    // one.
    EXPECT_TRUE(said[0].starts_with(c.left_out + " ")) << said[0];
    EXPECT_TRUE(files.count("ABC/2024/actmst.dbf"));
  }
}

TEST_F(archived, the_backup_takes_the_posting_hold_and_says_how_long_it_held) {
  // A posting in progress: another user holds vou_trn's append lock.
  table::session other(y.program.string());
  other.set_path("ABC/2024");
  auto& vou = other.use("vou_trn");
  vou.lock_header();
  archive_options opt = o;
  // With no wait at all the backup reports the held year at once.
  opt.posting_wait = std::chrono::milliseconds(0);
  try {
    backup(opt, y.year.string(), "A.Mon");
    ADD_FAILURE() << "archived while a posting held the year";
  } catch (const table::table_error& e) {
    EXPECT_NE(std::string(e.what()).find("Postings"), std::string::npos) << e.what();
  }
  vou.data().unlock_header();
  other.close_all();
  std::vector<std::string> shown;
  opt.show = [&shown](std::string_view m) { shown.emplace_back(m); };
  // A dead posting's journal goes with the tables.
  testing::write_file(y.year / "posting3.jnl", "plan");
  // Uses at(), which throws when the journal is missing from the archive.
  const auto files = unpack(backup(opt, y.year.string(), "A.Mon"));
  EXPECT_EQ(files.at("ABC/2024/posting3.jnl"), "plan");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].starts_with("Postings were held for ")) << shown[0];

  // vou_trn's index damaged so that the engine refuses the table: the year is
  // held by the same lock byte and archived.
  {
    auto& v = y.s.use("vou_trn", "v", true);
    v.append({{"vou_no", value(1)}});
    table::index_on(v, table::disk(), {"vou_no", "STR(vou_no,6)"});
    y.s.close_all();
  }
  std::string cdx = file_bytes(y.year / "vou_trn.cdx");
  ASSERT_EQ(cdx.substr(16, 4), "VMck");
  cdx[0] = 7;  // the tag directory's root off any page
  testing::write_file(y.year / "vou_trn.cdx", cdx);
  // Proves that the damage works, so that the backup below really deals with a table the engine
  // will not open. The damaged index must then arrive byte for byte.
  EXPECT_THROW(y.s.use("vou_trn"), table::table_error);
  EXPECT_EQ(unpack(backup(opt, y.year.string(), "A.Mon")).at("ABC/2024/vou_trn.cdx"), cdx);
  {
    // Opened as a plain file, since a session refuses this table now.
    auto held =
        table::disk().open((y.year / "vou_trn.dbf").generic_string(), table::open_mode::read_write);
    unsigned char h[32] = {};
    held->read_at(0, h, 32);
    // The place of the lock is worked out from the table's own header, so it is the same one other
    // users lock. The two-byte numbers have the low byte first: 0x28 followed by 0x01 gives 296.
    const table::lock_range r =
        table::lock_layout(h[0], (h[28] & 1) != 0, h[8] | h[9] << 8, h[10] | h[11] << 8).header();
    ASSERT_TRUE(held->try_lock(r.off, r.len, table::lock_kind::exclusive));
    opt.posting_wait = std::chrono::milliseconds(0);
    // The hold is still respected, although this table can no longer be opened by the engine.
    EXPECT_THROW(backup(opt, y.year.string(), "A.Mon"), table::table_error);
    held->unlock(r.off, r.len);
  }
}

}  // namespace
}  // namespace vemo::data
