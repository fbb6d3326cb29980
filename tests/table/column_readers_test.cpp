// The column readers of a work area and what it says of its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "table/alter.h"
#include "table/area.h"
#include "table/format/memfs.h"
#include "table/session.h"

namespace vemo::table {
namespace {

// Holds one column of each type the readers must tell apart. AMT is second, which the damage test
// relies on when it takes layout()[1].
structure layout() {
  structure s;
  s.add("CODE", 'C', 8);
  s.add("AMT", 'N', 10, 2);
  s.add("ON", 'D', 8);
  s.add("OK", 'L', 1);
  s.add("NOTE", 'M', 4);
  return s;
}

TEST(column_readers, read_one_column_by_name_and_blank_when_missing_or_of_another_kind) {
  session s("/nonexistent");
  area& a = s.create_cursor("t", layout());
  // The readers below run with no go() first, so they also rely on append leaving the area on the
  // new row.
  a.append({{"CODE", value("  A1 ")},
            {"AMT", value(decimal::parse("12.50"))},
            {"ON", value(date(2024, 6, 5))},
            {"OK", value(true)},
            {"NOTE", value(" memo text ")}});
  struct text_case {
    const char* column;
    trimmed trim;
    std::string want;
  };
  // CODE is 8 wide, so "  A1 " is stored as "  A1" and four blanks: trimming right gives "  A1",
  // trimming nothing gives all 8 bytes. Names match in any case, and a column that is not text
  // reads as "" instead of throwing.
  const text_case texts[] = {
      {"CODE", trimmed::both, "A1"},       {"code", trimmed::right, "  A1"},
      {"Code", trimmed::none, "  A1    "}, {"NOTE", trimmed::both, "memo text"},
      {"MISSING", trimmed::none, ""},      {"AMT", trimmed::none, ""},
      {"ON", trimmed::both, ""},           {"OK", trimmed::both, ""},
  };
  for (const text_case& c : texts) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(a.text(c.column, c.trim), c.want);
  }
  EXPECT_EQ(a.number("amt"), decimal::parse("12.50"));
  EXPECT_EQ(a.day("on"), date(2024, 6, 5));
  for (const char* other : {"MISSING", "CODE", "ON", "OK", "NOTE"}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(a.number(other).is_zero());
  }
  for (const char* other : {"MISSING", "CODE", "AMT", "OK", "NOTE"}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(a.day(other).empty());
  }
  // Past the last row every column reads blank.
  a.skip(1);
  ASSERT_TRUE(a.eof());
  EXPECT_EQ(a.text("CODE"), "");
  EXPECT_EQ(a.text("NOTE"), "");
  EXPECT_TRUE(a.number("AMT").is_zero());
  EXPECT_TRUE(a.day("ON").empty());
}

TEST(column_readers, damaged_bytes_still_fail_naming_the_column) {
  session s("/nonexistent");
  area& a = s.create_cursor("t", layout());
  a.append({{"AMT", value(decimal::parse("1.00"))}});
  std::string rec;
  a.data().load(1, rec);
  // AMT starts at byte 9, after the flag and the 8 bytes of CODE. The new text is also 10 bytes
  // long, so the other columns stay in place.
  rec.replace(static_cast<size_t>(a.layout()[1].offset), 10, "    12x.00");
  a.data().save(1, rec);
  // The bytes were saved in the store beneath the area, so the area is set on the row again before
  // it reads.
  a.go(1);
  EXPECT_EQ(a.text("CODE"), "");  // the row's other columns still read
  try {
    (void)a.number("AMT");
    ADD_FAILURE() << "a damaged number was read";
  } catch (const table_error& e) {
    EXPECT_EQ(std::string(e.what()), "Column AMT of row 1 of T holds damaged data \"    12x.00\"");
  }
}

TEST(column_readers, an_area_says_its_file_and_whether_it_lies_on_the_disk) {
  const std::filesystem::path dir = vemo::testing::fresh_folder("vemo_area_file");
  const std::string on_disk = (dir / "t.dbf").generic_string();
  // reset() drops the new table's store before the session opens the same file.
  create_table(on_disk, layout(), table_format::older).reset();
  session s(dir.string());
  area& d = s.use("t");
  EXPECT_EQ(d.path(), on_disk);
  EXPECT_TRUE(d.on_disk());

  memfs fs;
  create_table(fs, "m.dbf", layout(), table_format::vfp).reset();
  area& m = s.attach("m", open_table_file(fs, "m.dbf", false));
  EXPECT_EQ(m.path(), "m.dbf");
  EXPECT_FALSE(m.on_disk());

  area& c = s.create_cursor("c", layout());
  EXPECT_EQ(c.path(), "");
  EXPECT_FALSE(c.on_disk());
  // The tables are closed before their folder goes, as Windows does not remove files that are
  // still open.
  s.close_all();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
