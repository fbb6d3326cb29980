#include "data/schema.h"

#include <gtest/gtest.h>

#include "table/dbf.h"
#include "table/file.h"
#include "temp_folder.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;
using table::value;

class schema_test : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "ABC" / "2024");
    s.set_path("ABC\\2024\\");
  }
  void TearDown() override {
    s.close_all();
    fs::remove_all(root);
  }
  // A year table with rows of (code, amt).
  void make(const std::string& name, const std::vector<std::pair<std::string, int>>& rows,
            const std::string& folder = "ABC/2024") {
    auto t = table::dbf_store::create(table::disk(), (root / folder / (name + ".dbf")).string(),
                                      layout({{"code", 'C', 4}, {"amt", 'N', 6, 2}}),
                                      table::table_format::older);
    t.reset();
    auto& a = s.use((root / folder / (name + ".dbf")).string(), "x");
    for (const auto& [code, amt] : rows) a.append({{"code", code}, {"amt", amt}});
    s.close("x");
  }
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

  fs::path root = testing::fresh_folder("vemo_schema");
  table::session s{root.string()};
};

TEST_F(schema_test, program_folder_is_searched_before_the_year_folder) {
  make("actmst", {{"YEAR", 1}});
  EXPECT_EQ(values("actmst", "code"), std::vector<std::string>{"YEAR"});
  make("actmst", {{"PROG", 1}}, ".");
  EXPECT_EQ(values("actmst", "code"), std::vector<std::string>{"PROG"});
  // The steps find tables the same way.
  EXPECT_TRUE(add_column(s, "actmst", {"extra", 'C', 2}));
  EXPECT_EQ(table::dbf_store::open(table::disk(), (root / "ABC/2024/actmst.dbf").string(), false)
                ->layout().width("extra"),
            0);
}

TEST_F(schema_test, folder_names_are_found_whatever_their_case) {
  fs::rename(root / "ABC", root / "abc");
  EXPECT_EQ(host_folder(s, "ABC\\2024\\"), (root / "abc" / "2024").string());
  EXPECT_EQ(host_folder(s, "ABC\\2025\\"), (root / "abc" / "2025").string());
}

TEST_F(schema_test, create_by_copy_writes_the_older_format_once) {
  auto cols = layout({{"sn_code", 'C', 8}, {"sn_name", 'C', 40}});
  EXPECT_TRUE(create_by_copy(s, "ABC\\2024\\", "stdnar", cols));
  auto t = table::dbf_store::open(table::disk(), (root / "ABC/2024/stdnar.dbf").string(), false);
  EXPECT_EQ(t->format(), table::table_format::older);
  EXPECT_EQ(t->layout().width("sn_name"), 40);
  EXPECT_EQ(t->count(), 0u);
  t.reset();
  EXPECT_TRUE(fs::exists(root / "abc.dbf"));  // the scratch table stays behind
  s.use("stdnar").append({{"sn_code", "A"}});
  s.close_all();
  EXPECT_FALSE(create_by_copy(s, "ABC\\2024\\", "stdnar", cols));
  EXPECT_EQ(values("stdnar", "sn_code"), std::vector<std::string>{"A       "});
}

TEST_F(schema_test, add_column_fires_once_and_keeps_values) {
  make("items", {{"A1", 150}, {"B2", -3}});
  EXPECT_EQ(width_of(s, "items", "rate2"), 0);
  EXPECT_TRUE(add_column(s, "items", {"rate2", 'N', 10, 2}));
  EXPECT_EQ(width_of(s, "items", "rate2"), 10);
  EXPECT_EQ(values("items", "amt"), (std::vector<std::string>{"150.00", "-3.00"}));
  EXPECT_EQ(values("items", "rate2"), (std::vector<std::string>{"0.00", "0.00"}));
  EXPECT_FALSE(add_column(s, "items", {"rate2", 'N', 12, 2}));
  EXPECT_EQ(width_of(s, "items", "rate2"), 10);
}

TEST_F(schema_test, add_column_default_goes_to_the_current_row_or_every_row) {
  make("setup", {{"A", 1}, {"B", 2}});
  EXPECT_TRUE(add_column(s, "setup", {"sheller", 'C', 1}, "N"));
  EXPECT_EQ(values("setup", "sheller"), (std::vector<std::string>{"N", " "}));
  EXPECT_TRUE(add_column(s, "setup", {"flag", 'C', 1}, "Y", fill::every_row));
  EXPECT_EQ(values("setup", "flag"), (std::vector<std::string>{"Y", "Y"}));
  // The second run finds the column and writes nothing, default or not.
  s.use("setup").replace("sheller", "X");
  s.close_all();
  EXPECT_FALSE(add_column(s, "setup", {"sheller", 'C', 1}, "N"));
  EXPECT_EQ(values("setup", "sheller"), (std::vector<std::string>{"X", " "}));
}

TEST_F(schema_test, widen_fires_on_its_test_and_keeps_values) {
  make("mr_trn", {{"0012", 5}, {"ABCD", 7}});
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
  EXPECT_EQ(values("mr_trn", "amt"), (std::vector<std::string>{"5.0000", "7.0000"}));
}

TEST_F(schema_test, widen_of_a_missing_column_adds_it_at_the_new_width) {
  make("items", {{"A", 1}});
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
  auto other = table::dbf_store::open(table::disk(), (root / "ABC/2024/items.dbf").string(), false);
  EXPECT_THROW(add_column(s, "items", {"b", 'C', 1}), table::table_error);
  other.reset();
  EXPECT_TRUE(add_column(s, "items", {"b", 'C', 1}));
}

}  // namespace
}  // namespace vemo::data
