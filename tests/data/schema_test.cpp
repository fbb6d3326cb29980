/*
 * Runs the steps that bring a year's tables to a newer layout (adding and widening columns,
 * creating tables by copy) on real files in a scratch folder. A test makes a table, runs a step
 * through the session and reads the result back by name or by opening the file directly. The steps
 * return true when they changed something and false when there was nothing to do, so many tests
 * call one twice and expect the second call to leave the data alone. A step that has work to do
 * needs the table closed elsewhere, which is why the helpers close what they open.
 */
#include "data/schema/schema.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "table/format/cdx_tags.h"
#include "table/format/dbf.h"
#include "table/format/file.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;
using table::value;

// Gives each test a program folder with one year folder, ABC/2024, on the session's search path.
class schema_test : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "ABC" / "2024");
    s.set_path("ABC\\2024\\");
  }
  // Areas are closed before the folder goes, since some systems, Windows among them, refuse to
  // delete a file that is open.
  void TearDown() override {
    s.close_all();
    fs::remove_all(root);
  }
  // A year table with rows of (code, amt).
  void make(const std::string& name, const std::vector<std::pair<std::string, int>>& rows,
            const std::string& folder = "ABC/2024") {
    // The columns are fixed at code C(4) and amt N(6,2). Expected values rest on these widths:
    // "G1" reads back as "G1  " and 150 as "150.00".
    auto t = table::dbf_store::create(table::disk(), (root / folder / (name + ".dbf")).string(),
                                      layout({{"code", 'C', 4}, {"amt", 'N', 6, 2}}),
                                      table::table_format::older);
    // Lets go of the handle from create before the session opens the same file.
    t.reset();
    // Opened by full path, so the search order plays no part in which file gets the rows, even
    // when the same name exists in both folders.
    auto& a = s.use((root / folder / (name + ".dbf")).string(), "x");
    for (const auto& [code, amt] : rows) a.append({{"code", code}, {"amt", amt}});
    s.close("x");
  }
  // Opens the table by bare name, so it reads whichever file the search path finds first. Texts
  // keep their padding to the column width and numbers come with their decimals. The area is
  // closed again so that a following step finds the table free.
  std::vector<std::string> values(const std::string& table, const std::string& col) {
    auto& a = s.use(table);
    std::vector<std::string> out;
    a.scan([&](table::area& r) {
      value v = r.get(col);
      out.push_back(v.type() == value::kind::text ? v.text() : v.number().str());
    });
    s.close(table);
    return out;
  }

  // Must stay above the session: members are built in the order they are declared, and `s` takes
  // its folder from `root`.
  fs::path root = testing::fresh_folder("vemo_schema");
  table::session s{root.string()};
};

TEST_F(schema_test, program_folder_is_searched_before_the_year_folder) {
  make("actmst", {{"YEAR", 1}});
  EXPECT_EQ(values("actmst", "code"), std::vector<std::string>{"YEAR"});
  // The folder "." is the program folder itself, so from here on two tables carry the name actmst.
  make("actmst", {{"PROG", 1}}, ".");
  EXPECT_EQ(values("actmst", "code"), std::vector<std::string>{"PROG"});
  // The steps find tables the same way.
  EXPECT_TRUE(add_column(s, "actmst", {"extra", 'C', 2}));
  // The year's file is opened by its path, past the search. A width of 0 means the column is not
  // there, so the step above altered the program folder's table and left this one alone.
  EXPECT_EQ(table::dbf_store::open(table::disk(), (root / "ABC/2024/actmst.dbf").string(), false)
                ->layout()
                .width("extra"),
            0);
}

TEST_F(schema_test, folder_names_are_found_whatever_their_case) {
  fs::rename(root / "ABC", root / "abc");
  EXPECT_EQ(host_folder(s, "ABC\\2024\\"), (root / "abc" / "2024").string());
  // The year 2025 does not exist. The part of the path that does is given as spelt on disk, and
  // the rest as it was asked for.
  EXPECT_EQ(host_folder(s, "ABC\\2025\\"), (root / "abc" / "2025").string());
}

TEST_F(schema_test, create_by_copy_writes_the_older_format_once) {
  auto cols = layout({{"sn_code", 'C', 8}, {"sn_name", 'C', 40}});
  EXPECT_TRUE(create_by_copy(s, "ABC\\2024\\", "stdnar", cols));
  auto t = table::dbf_store::open(table::disk(), (root / "ABC/2024/stdnar.dbf").string(), false);
  EXPECT_EQ(t->format(), table::table_format::older);
  EXPECT_EQ(t->layout().width("sn_name"), 40);
  EXPECT_EQ(t->count(), 0u);
  // The direct handle is dropped before the session opens the table to append.
  t.reset();
  EXPECT_TRUE(fs::exists(root / "abc.dbf"));  // the scratch table stays behind
  s.use("stdnar").append({{"sn_code", "A"}});
  s.close_all();
  // The row added in between is the proof: had the second call created the table afresh, "A" would
  // be gone.
  EXPECT_FALSE(create_by_copy(s, "ABC\\2024\\", "stdnar", cols));
  EXPECT_EQ(values("stdnar", "sn_code"), std::vector<std::string>{"A       "});
}

TEST_F(schema_test, add_column_fires_once_and_keeps_values) {
  make("items", {{"A1", 150}, {"B2", -3}});
  EXPECT_EQ(width_of(s, "items", "rate2"), 0);
  EXPECT_TRUE(add_column(s, "items", {"rate2", 'N', 10, 2}));
  EXPECT_EQ(width_of(s, "items", "rate2"), 10);
  EXPECT_EQ(values("items", "amt"), (std::vector<std::string>{"150.00", "-3.00"}));
  // Rows that were there before the step read as zero in a new number column, not as an error or
  // an empty text.
  EXPECT_EQ(values("items", "rate2"), (std::vector<std::string>{"0.00", "0.00"}));
  // Asks for width 12 where the column has 10. Presence alone decides here, so the column keeps
  // its 10; changing a width is left to widen.
  EXPECT_FALSE(add_column(s, "items", {"rate2", 'N', 12, 2}));
  EXPECT_EQ(width_of(s, "items", "rate2"), 10);
}

TEST_F(schema_test, add_column_default_goes_to_the_current_row_or_every_row) {
  make("setup", {{"A", 1}, {"B", 2}});
  EXPECT_TRUE(add_column(s, "setup", {"sheller", 'C', 1}, "N"));
  // Without a fill mode the default lands in the first row and the second stays blank. With
  // every_row, as in the next step, both rows get it.
  EXPECT_EQ(values("setup", "sheller"), (std::vector<std::string>{"N", " "}));
  EXPECT_TRUE(add_column(s, "setup", {"flag", 'C', 1}, "Y", fill::every_row));
  EXPECT_EQ(values("setup", "flag"), (std::vector<std::string>{"Y", "Y"}));
  // The second run finds the column and writes nothing, default or not.
  s.use("setup").replace("sheller", "X");
  s.close_all();
  // The first row has been set to "X" since. A repeated step must not put its default back over a
  // value changed later.
  EXPECT_FALSE(add_column(s, "setup", {"sheller", 'C', 1}, "N"));
  EXPECT_EQ(values("setup", "sheller"), (std::vector<std::string>{"X", " "}));
}

// The steps share one table and run in order, each starting from the width the one before left:
// code stays 4, 4, becomes 10, stays 10, becomes 16, stays 16, then amt goes from 6 to 11.
// Reordering them changes which ones fire.
TEST_F(schema_test, widen_fires_on_its_test_and_keeps_values) {
  make("mr_trn", {{"0012", 5}, {"ABCD", 7}});
  // `old_width` counts for the `exactly` test, which fires just when the column has that width
  // now: 6 against an actual 4 does nothing, 10 against 10 does. The `narrower` rows leave it 0.
  struct step {
    column col;
    widen_when test;
    int old_width;
    bool fires;
    int width_after;
  };
  const step steps[] = {
      {{"code", 'C', 4}, widen_when::narrower, 0, false, 4},    // already that wide
      {{"code", 'C', 10}, widen_when::exactly, 6, false, 4},    // not the old width
      {{"code", 'C', 10}, widen_when::narrower, 0, true, 10},   // widened
      {{"code", 'C', 10}, widen_when::narrower, 0, false, 10},  // second run
      {{"code", 'C', 16}, widen_when::exactly, 10, true, 16},
      {{"code", 'C', 16}, widen_when::exactly, 10, false, 16},
      {{"amt", 'N', 11, 4}, widen_when::narrower, 0, true, 11},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.col.name + " " + std::to_string(st.col.len));
    EXPECT_EQ(widen(s, "mr_trn", st.col, st.test, st.old_width), st.fires);
    EXPECT_EQ(width_of(s, "mr_trn", st.col.name), st.width_after);
  }
  EXPECT_EQ(values("mr_trn", "code"),
            (std::vector<std::string>{"0012            ", "ABCD            "}));
  // The decimals follow the new definition too: amt was N(6,2) and is now N(11,4), so 5 reads as
  // 5.0000.
  EXPECT_EQ(values("mr_trn", "amt"), (std::vector<std::string>{"5.0000", "7.0000"}));
}

TEST_F(schema_test, widen_of_a_missing_column_adds_it_at_the_new_width) {
  make("items", {{"A", 1}});
  // An absent column counts as width 0. That is narrower than 15, so it is added; it is not
  // exactly 10, so the second call does nothing.
  EXPECT_TRUE(widen(s, "items", {"short", 'C', 15}, widen_when::narrower));
  EXPECT_EQ(width_of(s, "items", "short"), 15);
  EXPECT_FALSE(widen(s, "items", {"other", 'C', 15}, widen_when::exactly, 10));
  EXPECT_EQ(width_of(s, "items", "other"), 0);
}

TEST_F(schema_test, steps_on_a_missing_table_fail_with_its_name) {
  try {
    add_column(s, "nosuch", {"a", 'C', 1});
    FAIL();
  } catch (const table::table_error& e) {
    EXPECT_NE(std::string(e.what()).find("nosuch"), std::string::npos);
  }
  EXPECT_THROW(widen(s, "nosuch", {"a", 'C', 2}, widen_when::narrower), table::table_error);
}

TEST_F(schema_test, a_step_refuses_a_table_that_another_user_has_open) {
  make("items", {{"A", 1}});
  // Opened outside the session and kept in `other`, this handle acts as the second user until it
  // is reset.
  auto other = table::dbf_store::open(table::disk(), (root / "ABC/2024/items.dbf").string(), false);
  EXPECT_THROW(add_column(s, "items", {"b", 'C', 1}), table::table_error);
  EXPECT_THROW(widen(s, "items", {"code", 'C', 8}, widen_when::narrower), table::table_error);
  other.reset();
  EXPECT_TRUE(add_column(s, "items", {"b", 'C', 1}));
}

TEST_F(schema_test, a_step_that_is_not_due_works_while_another_user_has_the_table_open) {
  make("items", {{"A", 1}});
  auto other = table::dbf_store::open(table::disk(), (root / "ABC/2024/items.dbf").string(), false);
  // The column exists, so the call must return before it needs the table to itself. The default 5
  // for every row must not be written either, which the 1.00 read at the end confirms.
  EXPECT_FALSE(add_column(s, "items", {"amt", 'N', 6, 2}, value(5), fill::every_row));
  EXPECT_FALSE(widen(s, "items", {"code", 'C', 4}, widen_when::narrower));
  EXPECT_FALSE(widen(s, "items", {"code", 'C', 8}, widen_when::exactly, 3));
  other.reset();
  EXPECT_EQ(values("items", "amt"), std::vector<std::string>{"1.00"});
}

}  // namespace
}  // namespace vemo::data

namespace vemo::data {
namespace {

TEST_F(schema_test, tags_stay_usable_after_add_column_and_widen) {
  // The rows are stored against key order, B2 before A1, so the tag's order is not the same as the
  // row order.
  make("items", {{"B2", 2}, {"A1", 1}});
  {
    auto& a = s.use("items", "", true);
    table::tag_def t;
    t.name = "code";
    t.key = "code";
    table::index_on(a, table::disk(), t);
    s.close_all();
  }

  // Looks a key up through the tag and returns that row's amt, or an empty text when the key is
  // not found. It closes everything afterwards, or the next step would be refused the table.
  auto seek = [&](const char* key) {
    auto& a = s.use("items");
    a.set_order("code");
    bool hit = a.seek(value(key));
    std::string amt = hit ? a.get("amt").number().str() : "";
    s.close_all();
    return amt;
  };
  EXPECT_EQ(seek("A1"), "1.00");
  EXPECT_TRUE(add_column(s, "items", {"rate", 'N', 8, 2}));

  EXPECT_EQ(seek("B2"), "2.00");
  EXPECT_TRUE(widen(s, "items", {"code", 'C', 12}, widen_when::narrower));
  EXPECT_EQ(seek("A1"), "1.00");
  auto& a = s.use("items");
  ASSERT_NE(a.find_order("code"), nullptr);
  // The tag was built on a code of 4 characters. After the widening its key must be 12 long, so
  // the index was made to match the new column and not just kept.
  EXPECT_EQ(a.find_order("code")->key_len(), 12);
}

TEST_F(schema_test, a_sister_copy_has_the_rows_marked_deleted) {
  make("billmst", {{"B1", 10}, {"B2", 20}});
  // The rows are copied with the layout but all marked deleted: two are counted in the file and
  // none is visible.
  EXPECT_TRUE(copy_sister(s, "ABC\\2024\\", "billmst", "purmst"));
  auto& p = s.use("purmst");
  EXPECT_EQ(p.reccount(), 2u);
  EXPECT_EQ(p.count_visible(), 0u);
  EXPECT_EQ(width_of(s, "purmst", "amt"), 6);
  s.close_all();
  EXPECT_FALSE(copy_sister(s, "ABC\\2024\\", "billmst", "purmst"));
  EXPECT_EQ(table::dbf_store::open(table::disk(), (root / "ABC/2024/purmst.dbf").string(), false)
                ->format(),
            table::table_format::older);
}

TEST_F(schema_test, a_template_copy_is_made_only_when_missing) {
  fs::create_directories(root / "data");
  make("gp_mast", {{"G1", 1}}, "data");
  EXPECT_TRUE(copy_from_template(s, "ABC\\2024\\", "gp_mast"));
  EXPECT_TRUE(fs::exists(root / "ABC/2024/gp_mast.dbf"));
  // A row of the year's own, so that a second copy from the template would show by losing it.
  s.use("gp_mast").append({{"code", "G2"}});
  s.close_all();
  EXPECT_FALSE(copy_from_template(s, "ABC\\2024\\", "gp_mast"));
  EXPECT_EQ(values("gp_mast", "code"), (std::vector<std::string>{"G1  ", "G2  "}));
  // The data folder holds no chqmst, so there is nothing to copy from. That is an error and not a
  // false, which is kept for a table already present.
  EXPECT_THROW(copy_from_template(s, "ABC\\2024\\", "chqmst"), table::table_error);
}

}  // namespace
}  // namespace vemo::data
