/*
 * Checks how single settings are read from the first row of a table, and how the empty work table
 * actdet is made. A lookup opens the table through the session's search path if needed and gives
 * blank text when the table, the column or the row is absent. The remaining concern is side
 * effects: a table that is already open should stay on its row, and the current area should not
 * change.
 */
#include "data/settings.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "data/cursors.h"
#include "data/schema/schema.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/format/file.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;

// Puts one table in the program folder and one in the year folder, so lookups go through both
// places on the search path.
class settings_test : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "ABC" / "2024");
    s.set_path("ABC\\2024\\");
    // stamp in the program folder: dubai, a number switch and a second row that is
    // never read.
    const std::string path = (root / "stamp.dbf").string();
    table::dbf_store::create(table::disk(), path,
                             layout({{"dubai", 'C', 1}, {"vatqtr", 'C', 10}, {"bartype", 'N', 1}}),
                             table::table_format::older)
        .reset();
    table::area& a = s.use(path, "x");
    a.append({{"dubai", "Y"}, {"vatqtr", "  Q2  "}, {"bartype", table::value(2)}});
    a.append({{"dubai", "N"}, {"vatqtr", "Q3"}});
    s.close("x");
    // setup2 in the year folder, without rows.
    table::dbf_store::create(table::disk(), (root / "ABC" / "2024" / "setup2.dbf").string(),
                             layout({{"act_alpha", 'C', 1}}), table::table_format::older)
        .reset();
  }
  void TearDown() override {
    s.close_all();
    fs::remove_all(root);
  }

  // Declared before the session, which is built from it.
  fs::path root = testing::fresh_folder("vemo_settings");
  table::session s{root.string()};
};

TEST_F(settings_test, reads_the_trimmed_first_row_and_is_blank_when_anything_is_missing) {
  struct read_case {
    const char* table;
    const char* column;
    const char* value;
    bool open_after;
  };
  const read_case cases[] = {
      {"stamp", "dubai", "Y", true},        // opened through the search path
      {"stamp", "VATQTR", "Q2", true},      // trimmed; column names in any case
      {"stamp", "inv_updt", "", true},      // no such column
      {"stamp", "bartype", "2", true},      // a number switch, as its digits
      {"setup2", "act_alpha", "", true},    // no row
      {"printset", "prnstyle", "", false},  // no such table: not opened
  };
  for (const read_case& c : cases) {
    // Closing everything first makes the check after the lookup meaningful: a table found open was
    // opened by that lookup and not by the case before.
    s.close_all();
    EXPECT_EQ(setting(s, c.table, c.column), c.value) << c.table << "." << c.column;
    EXPECT_EQ(s.used(c.table), c.open_after) << c.table;
  }
}

TEST_F(settings_test, an_open_area_keeps_its_row) {
  table::area& st = s.use("stamp");
  st.go(2);
  // The area stands on row 2, where vatqtr is "Q3". The answer must still come from row 1, and the
  // position and current area must be as before.
  EXPECT_EQ(setting(s, "stamp", "vatqtr"), "Q2");
  EXPECT_EQ(st.recno(), 2u);
  EXPECT_EQ(&s.current(), &st);
  st.go_bottom();
  // One step past the last row puts the area at end of file, where there is no row to go back to.
  st.skip(1);
  ASSERT_TRUE(st.eof());
  EXPECT_EQ(setting(s, "stamp", "dubai"), "Y");
  EXPECT_EQ(st.recno(), 1u) << "after the last row it is left on the first";
}

TEST(actdet_cursor, holds_the_statement_columns_and_no_rows) {
  table::session s{"."};
  table::area& a = create_actdet(s);
  EXPECT_EQ(&s.current(), &a);
  EXPECT_EQ(a.alias(), "actdet");
  EXPECT_EQ(a.reccount(), 0u);
  EXPECT_TRUE(a.orders().empty());
  // Name, type, length and decimals of each column, in table order.
  const std::vector<std::tuple<const char*, char, int, int>> want = {{"NARR", 'C', 120, 0},
                                                                     {"VOU_NO", 'N', 6, 0},
                                                                     {"VOU_DATE", 'D', 8, 0},
                                                                     {"VOU_TYPE", 'C', 2, 0}};
  // Stops on a different number of columns, so the loop below can't index past the end.
  ASSERT_EQ(a.layout().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const table::field& f = a.layout()[i];
    EXPECT_EQ(base::upper(f.name), std::get<0>(want[i]));
    EXPECT_EQ(f.type, std::get<1>(want[i]));
    EXPECT_EQ(f.len, std::get<2>(want[i]));
    EXPECT_EQ(f.dec, std::get<3>(want[i]));
  }
  a.append_blank();
  // A row was added just before, so a count of 0 shows the old content was dropped. The table is
  // looked up by alias again because `a` refers to the area from the first call.
  create_actdet(s);
  EXPECT_EQ(s.find("actdet")->reccount(), 0u) << "made again empty";
}

}  // namespace
}  // namespace vemo::data
