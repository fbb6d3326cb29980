#include "base/paths.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vemo::base {
namespace {
namespace fs = std::filesystem;

class paths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = vemo::testing::fresh_folder("vemo_paths");
    saved_ = program_folder();
    set_program_folder(dir_);
    set_drive_root({});
  }
  void TearDown() override {
    set_program_folder(saved_);
    set_drive_root({});
    fs::remove_all(dir_);
  }
  void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }
  fs::path dir_, saved_;
};

TEST_F(paths, windows_paths_map_to_the_host) {
  EXPECT_EQ(to_host("ALPHA\\2024\\"), dir_ / "ALPHA/2024/");
  EXPECT_EQ(to_host("ALPHA\\2024\\ACTMST.DBF"), dir_ / "ALPHA/2024/ACTMST.DBF");
  EXPECT_EQ(to_host("ACTMST.DBF"), dir_ / "ACTMST.DBF");
  EXPECT_EQ(to_host(""), fs::path());
#ifndef _WIN32
  // "\..." is the current drive's root: the program folder unless set.
  EXPECT_EQ(to_host("\\xlsfile\\"), dir_ / "xlsfile/");
  EXPECT_EQ(to_host("\\EINVOICE\\a.json"), dir_ / "EINVOICE/a.json");
  EXPECT_EQ(to_host("D:\\BACKUP\\"), dir_ / "BACKUP/");
  set_drive_root("/srv/drive");
  EXPECT_EQ(to_host("\\backup\\"), fs::path("/srv/drive/backup/"));
  EXPECT_EQ(to_host("ALPHA\\"), dir_ / "ALPHA/");  // relative paths stay under the program folder
  EXPECT_EQ(to_host("/home/x/a.dbf"), fs::path("/home/x/a.dbf"));
#endif
}

TEST_F(paths, find_file_ignores_case) {
  touch(dir_ / "ACTMST.DBF");
  touch(dir_ / "Alpha" / "2024" / "VOUCHER.CDX");
  EXPECT_EQ(find_file(dir_, "actmst.dbf"), dir_ / "ACTMST.DBF");
  EXPECT_EQ(find_file(dir_, "ACTMST.DBF"), dir_ / "ACTMST.DBF");
  EXPECT_EQ(find_file(dir_, "ALPHA\\2024\\voucher.cdx"), dir_ / "Alpha" / "2024" / "VOUCHER.CDX");
  EXPECT_EQ(find_file(dir_, "alpha/2024/"), dir_ / "Alpha" / "2024");
  EXPECT_EQ(find_file(dir_, "actmst.cdx"), std::nullopt);
  EXPECT_EQ(find_file(dir_, "actmst.dbf\\x"), std::nullopt);
  EXPECT_EQ(find_file(dir_ / "missing", "actmst.dbf"), std::nullopt);
  EXPECT_EQ(find_file(dir_, ""), std::nullopt);
}

#ifndef _WIN32
TEST_F(paths, exact_name_wins_over_case_variants) {
  touch(dir_ / "stock.dbf");
  touch(dir_ / "STOCK.DBF");
  touch(dir_ / "Stock.dbf");
  EXPECT_EQ(find_file(dir_, "Stock.dbf"), dir_ / "Stock.dbf");
  EXPECT_EQ(find_file(dir_, "stock.DBF"), dir_ / "STOCK.DBF");  // first in byte order
}
#endif

}  // namespace
}  // namespace vemo::base
