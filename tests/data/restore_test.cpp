/*
 * Runs restores of a backed-up year and compares folder contents byte for byte before and after.
 * The fixture fills a table of thirty rows, indexes it, closes it and archives the year, so a test
 * starts with a year folder and an archive that agree. From there a test changes the year, the
 * archive or both, calls restore, and checks the year, the dated folder the old year was moved to,
 * or the error text. Snapshots must be taken before the step they are compared across, and areas
 * closed first. The last test skips restore and runs the table check alone on rows torn by hand.
 */
#include "data/upkeep/restore.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "base/failure.h"
#include "data/upkeep/backup.h"
#include "support/files.h"
#include "table/format/cdx_tags.h"
#include "table/format/locks.h"
#include "table/mend.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

namespace fsys = std::filesystem;
using table::value;
using testing::file_bytes;

// Every file below `folder` with its bytes, by name relative to it.
std::map<std::string, std::string> contents(const fsys::path& folder) {
  // The map is sorted by relative name, so two snapshots are equal just when they hold the same
  // names with the same bytes, whatever order the folder walk took. Folders are not recorded: an
  // empty one left behind does not show in a comparison.
  std::map<std::string, std::string> out;
  for (const auto& e : fsys::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out[fsys::relative(e.path(), folder).generic_string()] = file_bytes(e.path());
  return out;
}

// A copy of the archive `from` with the member `name` set to `bytes`.
std::string with_member(const std::string& from, const std::string& name,
                        const std::string& bytes) {
  // The counter gives each copy its own name (".changed1", ".changed2" and so on), so several
  // variants of one archive can stand side by side, as the table of bad archives needs.
  static int made = 0;
  const std::string to = from + ".changed" + std::to_string(++made);
  fsys::copy_file(from, to, fsys::copy_options::overwrite_existing);
  int err = 0;
  zip_t* z = zip_open(to.c_str(), 0, &err);
  // With a last argument of 0 libzip neither copies nor frees the buffer. It reads `bytes` during
  // zip_close, so the string has to live until then; a temporary passed by the caller does, as it
  // lasts until the call returns.
  zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
  // The overwrite flag replaces a member that has this name and adds a new one otherwise, so the
  // same helper serves for a changed table and for a foreign name such as "../evil.dbf".
  zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
  zip_close(z);
  return to;
}

// A fixed clock, so that names made from the time can be compared exactly. Months count from 0 and
// years from 1900: 11 and 126 mean December 2026, which appears as "28-Dec-26-12-00".
std::tm at_noon() {
  std::tm t{};
  t.tm_mday = 28;
  t.tm_mon = 11;
  t.tm_year = 126;
  t.tm_hour = 12;
  return t;
}

// Holds the open session, the backup options and the path of the finished archive. The archive is
// made before a test body runs, so whatever the body does to the year is later than the backup.
struct restored : ::testing::Test {
  testing::upkeep_folder y{"restore"};
  archive_options o;
  std::string archive;
  void SetUp() override {
    o.program_folder = y.program.string();
    o.backup_folder = (y.program / "backup").string();
    auto& a = y.s.use("actmst", "fill", true);
    // Codes run from 1001 to 1030 and the notepad texts grow from 13 to 390 bytes, so rows differ
    // in both content and length.
    for (int r = 1; r <= 30; ++r)
      a.append({{"am_code", value(std::to_string(1000 + r))},
                {"am_name", value("NAME " + std::to_string(r))},
                {"notepad", value(std::string(static_cast<size_t>(r * 13), 'm'))}});
    table::index_on(a, table::disk(), {"am_name", "am_name"});
    // The second tag carries a condition: of the thirty codes, 1011 to 1030 meet it, so the
    // archive also holds an index that does not cover every row.
    table::index_on(a, table::disk(), {"am_code", "am_code", "am_code > '1010'"});
    y.s.close_all();
    archive = backup(o, y.year.string(), "ABC24-25.Mon");
  }
  // Later work in the year: rows changed, added and deleted.
  void change_the_year() {
    auto& a = y.s.use("actmst");
    // Touches rows 1, 4, 7 up to 28, ten in all. The row deleted below is number 2, which this
    // loop skips, so replaced, added and deleted rows are three separate cases.
    for (uint32_t r = 1; r <= 30; r += 3) {
      a.go(r);
      a.replace({{"am_name", value("LATER")}, {"notepad", value(std::string(900, 'z'))}});
    }
    a.append({{"am_code", value("9999")}, {"am_name", value("NEW")}});
    a.go(2);
    a.delete_row();
    y.s.close_all();
  }
};

TEST_F(restored, the_year_comes_back_as_archived_and_the_old_one_is_kept_dated) {
  const auto at_backup = contents(y.year);
  change_the_year();
  const auto before_restore = contents(y.year);
  restore_done done = restore(o.program_folder, archive, "ABC\\2024\\", at_noon());
  EXPECT_TRUE(contents(y.year) == at_backup) << "not as at the backup";
  EXPECT_EQ(fsys::path(done.kept_as).filename(), "2024.old-28-Dec-26-12-00");
  EXPECT_TRUE(contents(done.kept_as) == before_restore) << "the old year was not kept";
  EXPECT_FALSE(fsys::exists(y.program / "ABC" / "2024.restore"));
  // verify_tables returns how many tables it checked. Comparing that with the count for the folder
  // shows that none was passed over, beyond the fact that it did not throw.
  EXPECT_EQ(verify_tables(y.year.string()), static_cast<int>(testing::year_tables(y.year)));
  // A second restore in the same minute keeps both earlier folders.
  done = restore(o.program_folder, archive, "abc\\2024", at_noon());
  EXPECT_EQ(fsys::path(done.kept_as).filename(), "2024.old-28-Dec-26-12-00-2");
}

TEST_F(restored, an_archive_that_does_not_hold_changes_nothing) {
  change_the_year();
  // The snapshot covers the whole ABC folder and not just the year, so a work folder or a dated
  // copy left beside the year by a failed restore would fail the comparison too.
  const auto before = contents(y.program / "ABC");
  // An index of the later rows beside the archived table.
  const std::string later_cdx = file_bytes(y.year / "actmst.cdx");
  std::string damaged = file_bytes(archive);
  // XOR with a nonzero value is sure to change the byte, whatever it was, while the length of the
  // archive stays the same.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
  const std::string damaged_zip = archive + ".damaged";
  testing::write_file(damaged_zip, damaged);
  // `said` is a piece of the message the failure must contain, so a case can't pass by failing for
  // some other reason. The last case adds "missing" to the path of a copy, which names a file that
  // does not exist.
  struct {
    const char* what;
    std::string archive;
    const char* said;
  } cases[] = {
      {"member outside", with_member(archive, "../evil.dbf", "x"), "outside its folder"},
      {"absolute member", with_member(archive, "/tmp/evil.dbf", "x"), "outside its folder"},
      {"table that does not open", with_member(archive, "ABC/2024/vat20.dbf", "not a table"),
       "vat20.dbf"},
      {"index of other rows", with_member(archive, "ABC/2024/actmst.cdx", later_cdx), "actmst"},
      {"damaged data", damaged_zip, "damaged"},
      {"not a zip", with_member(archive, "x", "x") + "missing", "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      restore(o.program_folder, c.archive, "ABC\\2024\\", at_noon());
      ADD_FAILURE() << "restored";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
    // Compared after each case, as all of them run against the same year: a change let through by
    // one would otherwise be carried into the next.
    EXPECT_TRUE(contents(y.program / "ABC") == before) << "the year was changed";
  }
  EXPECT_FALSE(fsys::exists(y.program / "evil.dbf"));
  try {
    // The archive is sound here but holds 2024, while 2023 is asked for. The message has to tell
    // the user which year it holds and where that belongs.
    restore(o.program_folder, archive, "ABC\\2023\\", at_noon());
    ADD_FAILURE() << "restored another year";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("it holds the year ABC\\2024\\: restore it into the "
                                         "company of folder ABC"),
              std::string::npos)
        << e.what();
  }
  // The path would lead back to a folder called ABC, yet a year name that starts by stepping
  // upwards is refused as such.
  EXPECT_THROW(restore(o.program_folder, archive, "..\\ABC\\2024\\", at_noon()), base::failure);
}

TEST_F(restored, a_year_another_user_holds_is_not_swapped) {
  change_the_year();
  const auto before = contents(y.year);
  // This area stays open across the call and plays the part of the other user.
  y.s.use("actmst");
  // The wait is shared by later lock attempts, so it is cut to 50 ms to let the refusal come
  // quickly and set to five seconds again afterwards for the tests that follow.
  table::set_lock_wait(std::chrono::milliseconds(50));
  EXPECT_THROW(restore(o.program_folder, archive, "ABC\\2024\\", at_noon()), table::table_error);
  table::set_lock_wait(std::chrono::seconds(5));
  y.s.close_all();
  EXPECT_TRUE(contents(y.year) == before) << "the year was changed";
  EXPECT_FALSE(fsys::exists(y.program / "ABC" / "2024.restore"));
}

TEST_F(restored, a_swap_stopped_half_way_is_finished_by_the_next_restore) {
  const auto at_backup = contents(y.year);
  // What a stop between the renames leaves: the year moved away, the checked copy beside.
  fsys::rename(y.year, y.program / "ABC" / "2024.old-28-Dec-26-11-00");
  // When restore is called below there is no folder 2024 at all, just the dated old one and this
  // copy with its marker file.
  fsys::create_directories(y.program / "ABC" / "2024.restore");
  for (const auto& [name, bytes] : at_backup)
    testing::write_file(y.program / "ABC" / "2024.restore" / name, bytes);
  std::ofstream(y.program / "ABC" / "2024.restore" / ".restore-complete") << "checked\n";
  restore_done done = restore(o.program_folder, archive, "ABC\\2024\\", at_noon());
  EXPECT_TRUE(contents(y.year) == at_backup) << "not as at the backup";
  // The folder from the stopped run holds the user's old year, so the second restore must leave it
  // in place beside its own.
  EXPECT_TRUE(fsys::exists(y.program / "ABC" / "2024.old-28-Dec-26-11-00"));
  EXPECT_TRUE(fsys::exists(done.kept_as));
}

TEST_F(restored, an_index_archived_while_a_writer_changed_it_is_rebuilt) {
  const auto at_backup = contents(y.year);
  int err = 0;
  std::string cdx;
  {
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, "ABC/2024/actmst.cdx", 0, &st), 0);
    // The buffer is sized from the member's stated size first, because zip_fread writes straight
    // into it.
    cdx.resize(st.size);
    zip_file_t* f = zip_fopen(z, "ABC/2024/actmst.cdx", 0);
    zip_fread(f, cdx.data(), st.size);
    zip_fclose(f);
    zip_close(z);
  }
  // Makes sure the block at offset 16 is where the test expects it before byte 28 is altered. If
  // the layout moved, the test stops here instead of damaging some other byte.
  ASSERT_EQ(cdx.substr(16, 4), "VMck");
  cdx[28] = 1;  // the update mark of a writer the copy caught
  change_the_year();
  restore(o.program_folder, with_member(archive, "ABC/2024/actmst.cdx", cdx), "ABC\\2024\\",
          at_noon());
  // The rows as archived (the header's change stamp moves with the rebuilt index).
  EXPECT_EQ(file_bytes(y.year / "actmst.dbf").substr(32), at_backup.at("actmst.dbf").substr(32));
  // The mark from the archive must be gone. Together with the table check below, this shows an
  // index that was made anew and agrees with the rows, not one copied as it was.
  EXPECT_NE(file_bytes(y.year / "actmst.cdx")[28], 1);
  EXPECT_EQ(verify_tables(y.year.string()), static_cast<int>(testing::year_tables(y.year)));
}

TEST_F(restored, a_link_in_the_archive_is_left_out) {
  const std::string linked = archive + ".linked";
  fsys::copy_file(archive, linked);
  int err = 0;
  zip_t* z = zip_open(linked.c_str(), 0, &err);
  // In a zip a symbolic link is a member whose data is the path it points to. The string must
  // outlive zip_close, which is when it is read.
  const std::string target = "../../vemo.key";
  zip_source_t* src = zip_source_buffer(z, target.data(), target.size(), 0);
  const zip_int64_t i = zip_file_add(z, "ABC/2024/zz.dbf", src, 0);
  ASSERT_GE(i, 0);
  // For Unix members the upper 16 bits of the attributes are the file mode, and octal 0120777 is a
  // symbolic link with all permissions. The cast to unsigned comes before the shift because the
  // result needs the top bit of 32.
  zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                   static_cast<zip_uint32_t>(0120777) << 16);
  ASSERT_EQ(zip_close(z), 0);
  restore_done done = restore(o.program_folder, linked, "ABC\\2024\\", at_noon());
  // symlink_status looks at the link itself. A plain exists would follow it and report nothing for
  // a link whose target is absent, hiding a link that had been unpacked.
  EXPECT_FALSE(fsys::exists(fsys::symlink_status(y.year / "zz.dbf")));
  ASSERT_EQ(done.left_out.size(), 1u);
  EXPECT_NE(done.left_out[0].find("ABC/2024/zz.dbf"), std::string::npos) << done.left_out[0];
}

// The check calls a live row torn by a stop damage: zeros (deletion byte 0x00), or
// half a row with zeros after it.
TEST_F(restored, a_torn_live_row_is_damage) {
  const fsys::path dbf = y.year / "actmst.dbf";
  const table::header_info h = table::inspect_header(dbf.string());
  const std::string good = file_bytes(dbf);
  // Rows are counted from 1 and the first starts right after the header, so row 5 lies four record
  // lengths further on.
  const uint64_t row5 = h.header_length + 4ull * h.record_length;
  // Zeroed from `from` to the row's end, the deletion byte set to `flag`.
  for (const auto& [from, flag] : {std::pair<size_t, char>{0, '\0'}, {h.record_length / 2, ' '}}) {
    // Each round starts from the good bytes, so the second tear is not laid over the first.
    std::string b = good;
    std::fill(b.begin() + static_cast<long>(row5 + from),
              b.begin() + static_cast<long>(row5 + h.record_length), '\0');
    // Set after the fill, which in the first round also covers this byte. A blank marks a live
    // row, so the second round gives a row that claims to be live with its second half zeroed.
    b[row5] = flag;
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the check opens it.
    std::ofstream(dbf, std::ios::binary | std::ios::trunc) << b;
    try {
      verify_tables(y.year.string());
      ADD_FAILURE() << "a row torn from byte " << from << " passed";
    } catch (const table::table_error& e) {
      EXPECT_NE(std::string(e.what()).find("Row 5 of actmst.dbf is damaged"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace vemo::data
