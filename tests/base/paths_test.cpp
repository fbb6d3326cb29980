/*
 * Turns Windows-style paths into host paths, finds files whatever the case of their letters, and
 * refuses device names and paths that leave a folder. The fixture tests run in a fresh folder set
 * as the program folder. That setting and the drive root live outside the fixture object, so they
 * are put back after each test and would clash between tests run at once in one process.
 */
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
    // Saved before the next line replaces it, or TearDown would restore the temporary folder.
    saved_ = program_folder();
    set_program_folder(dir_);
    // With no drive root set, paths that start with a backslash fall back to the program folder.
    set_drive_root({});
  }
  void TearDown() override {
    set_program_folder(saved_);
    set_drive_root({});
    fs::remove_all(dir_);
  }
  void touch(const fs::path& p) {
    // An ofstream does not create missing folders, so the parents come first.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }
  fs::path dir_, saved_;
};

TEST_F(paths, windows_paths_map_to_the_host) {
  EXPECT_EQ(to_host("ALPHA\\2024\\"), dir_ / "ALPHA/2024/");
  EXPECT_EQ(to_host("ALPHA\\2024\\ACTMST.DBF"), dir_ / "ALPHA/2024/ACTMST.DBF");
  EXPECT_EQ(to_host("ACTMST.DBF"), dir_ / "ACTMST.DBF");
  // Empty stays empty and does not turn into the program folder.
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
  // Folders are found as well as files, and a slash at the end does no harm.
  EXPECT_EQ(find_file(dir_, "alpha/2024/"), dir_ / "Alpha" / "2024");
  EXPECT_EQ(find_file(dir_, "actmst.cdx"), std::nullopt);
  // A file cannot have a child, so a path that goes on past one finds nothing.
  EXPECT_EQ(find_file(dir_, "actmst.dbf\\x"), std::nullopt);
  EXPECT_EQ(find_file(dir_ / "missing", "actmst.dbf"), std::nullopt);
  EXPECT_EQ(find_file(dir_, ""), std::nullopt);
}

#ifndef _WIN32
// The three names can exist side by side only where file names are case-sensitive.
TEST_F(paths, exact_name_wins_over_case_variants) {
  touch(dir_ / "stock.dbf");
  touch(dir_ / "STOCK.DBF");
  touch(dir_ / "Stock.dbf");
  EXPECT_EQ(find_file(dir_, "Stock.dbf"), dir_ / "Stock.dbf");
  // No name matches exactly, so byte order decides: in the second letter T is 0x54 and t is 0x74,
  // which puts STOCK.DBF first.
  EXPECT_EQ(find_file(dir_, "stock.DBF"), dir_ / "STOCK.DBF");  // first in byte order
}
#endif

TEST(reserved_names, windows_device_names_are_refused_in_every_form) {
  const char* refused[] = {"CON",     "con",         "PRN.txt",  "AUX .txt",    "nul.",
                           "NUL  ",   "COM0",        "com9.log", "LPT0",        "lpt5.a.b",
                           "CONIN$",  "conout$",     "CLOCK$.x", "COM\xC2\xB9", "LPT\xC2\xB2",
                           "COM\xB3", "lpt\xB9.txt", "CON...",   " AUX"};
  // What counts is the part before the first dot, without outer blanks and in either case. The
  // port digit can also be a superscript 1, 2 or 3, as UTF-8 or as a single Latin-1 byte.
  for (const char* n : refused) EXPECT_TRUE(reserved_device_name(n)) << n;
  const char* allowed[] = {"CONS",        "COM",   "COM10",    "LPT",   "LPTX", "ALPHA",
                           "COM\xC2\xB4", "CLOCK", "AUXI.txt", "A.CON", ""};
  for (const char* n : allowed) EXPECT_FALSE(reserved_device_name(n)) << n;
}

TEST_F(paths, confined_keeps_paths_inside_the_folder) {
  fs::create_directories(dir_ / "ALPHA" / "2024");
  fs::create_directories(dir_ / ".." / "vemo_paths_outside");
  // By name the link lies inside the folder, but it leads outside, so link/2024 is refused only if
  // links are resolved.
  fs::create_directory_symlink(dir_ / ".." / "vemo_paths_outside", dir_ / "link");
  EXPECT_EQ(confined(dir_, "ALPHA/2024"), fs::canonical(dir_ / "ALPHA" / "2024"));
  // The target does not have to exist, and the dots in the next path are fine because the result
  // stays inside.
  EXPECT_TRUE(confined(dir_, "ALPHA/new/"));
  EXPECT_TRUE(confined(dir_, "ALPHA/../BETA"));
  EXPECT_TRUE(confined(dir_, dir_ / "ALPHA"));
  for (fs::path out : {fs::path("../xx"), fs::path("ALPHA/../../xx"), fs::path("/etc"),
                       fs::path("link/2024"), dir_.parent_path()})
    EXPECT_FALSE(confined(dir_, out)) << out;
  // This folder lies beside dir_, so TearDown would not remove it.
  fs::remove_all(dir_ / ".." / "vemo_paths_outside");
}

}  // namespace
}  // namespace vemo::base
