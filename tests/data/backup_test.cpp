#include "data/upkeep/backup.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <map>

#include "support/files.h"
#include "table/format/locks.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

namespace fsys = std::filesystem;
using table::value;

using testing::file_bytes;

// Every member of a zip archive with its bytes.
std::map<std::string, std::string> unpack(const std::string& archive) {
  std::map<std::string, std::string> out;
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, i, 0, &st);
    std::string b(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, i, 0);
    zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    out[st.name] = b;
  }
  zip_close(z);
  return out;
}

TEST(backup_names, follow_company_year_and_weekday) {
  EXPECT_EQ(backup_name("ALPHATR   ", "2024-2025", base::date(2025, 1, 4)), "ALPHA24-25.Sat");
  EXPECT_EQ(backup_name("AB", "2023-2024", base::date(2024, 1, 1)), "AB23-24.Mon");
  EXPECT_EQ(backup_name("AB", "2023-2024", base::date(2024, 1, 8)), "AB23-24.Mon");
  std::tm t{};
  t.tm_mday = 7;
  t.tm_mon = 11;
  t.tm_year = 126;
  t.tm_hour = 9;
  t.tm_min = 5;
  EXPECT_EQ(backall_name(t), "07-Dec-26-09-05.zip");
}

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
    std::ofstream(y.year / "actmst.cdx") << "index";
    y.make("company", {{"org_code", 'C', 10}}, y.program);
    fsys::create_directories(y.program / "XYZ/2023");
    y.make("items", {}, y.program / "XYZ/2023");
  }
};

TEST_F(archived, the_year_backup_unpacks_to_the_same_tables_memos_users_and_key) {
  std::string path = backup(o, y.year.string(), "ABC24-25.Mon");
  EXPECT_EQ(fsys::path(path).filename(), "ABC24-25.Mon");
  auto files = unpack(path);
  ASSERT_TRUE(files.count("ABC/2024/actmst.dbf"));
  EXPECT_EQ(files["ABC/2024/actmst.dbf"], file_bytes(y.year / "actmst.dbf"));
  EXPECT_EQ(files["ABC/2024/actmst.fpt"], file_bytes(y.year / "actmst.fpt"));
  EXPECT_EQ(files["sysinfo.ini"], "users");
  EXPECT_EQ(files["vemo.key"], "key");
  EXPECT_FALSE(files.count("ABC/2024/actmst.cdx"));
  EXPECT_FALSE(files.count("company.dbf"));
  EXPECT_FALSE(files.count("XYZ/2023/items.dbf"));
  EXPECT_EQ(files.size(), testing::always_tables().size() + 3);
  EXPECT_EQ(fsys::status(path).permissions(), fsys::status(y.program / "vemo.key").permissions());

  // The same weekday replaces the archive in place.
  fsys::remove(y.year / "vat20.dbf");
  backup(o, y.year.string(), "ABC24-25.Mon");
  EXPECT_FALSE(unpack(path).count("ABC/2024/vat20.dbf"));
  EXPECT_EQ(std::distance(fsys::directory_iterator(o.backup_folder), fsys::directory_iterator()),
            1);
}

TEST_F(archived, backall_takes_every_company_and_year_but_not_the_backups) {
  std::tm t{};
  t.tm_mday = 1;
  t.tm_year = 125;
  backup(o, y.year.string(), "ABC24-25.Mon");
  std::vector<std::string> taken;
  auto files = unpack(backall(o, t, &taken));
  EXPECT_TRUE(files.count("company.dbf"));
  EXPECT_TRUE(files.count("XYZ/2023/items.dbf"));
  EXPECT_TRUE(files.count("ABC/2024/actmst.fpt"));
  EXPECT_TRUE(files.count("vemo.key"));
  for (const auto& [name, b] : files) EXPECT_EQ(name.find("backup"), std::string::npos) << name;
  EXPECT_EQ(taken.size(), files.size());
}

TEST_F(archived, a_table_being_written_is_not_archived_half_way) {
  auto& a = y.s.use("actmst");
  a.go_top();
  a.lock_record(1);
  table::set_lock_wait(std::chrono::milliseconds(50));
  EXPECT_THROW(backup(o, y.year.string(), "ABC24-25.Mon"), table::table_error);
  table::set_lock_wait(std::chrono::seconds(5));
  EXPECT_FALSE(fsys::exists(fsys::path(o.backup_folder) / "ABC24-25.Mon"));
  y.s.close_all();
}

}  // namespace
}  // namespace vemo::data
