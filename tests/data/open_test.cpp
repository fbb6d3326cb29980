/*
 * Builds small tables in a scratch year folder and checks how a session opens them by name: which
 * area ends up selected, whether an area already open keeps its row, and what a missing table
 * leaves behind. The last test covers choosing an index order, including tags that must first be
 * added to the table. Each column holds its own row number, so key order and row order agree,
 * which that test relies on.
 */
#include "data/open.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "data/schema/schema.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/format/file.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;

class open_test : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "ABC" / "2024");
    s.set_path("ABC\\2024\\");
  }
  void TearDown() override {
    // Areas are closed before the folder goes, because on Windows an open file can block its
    // removal.
    s.close_all();
    fs::remove_all(root);
  }
  // A year table with `cols` and `rows` rows, each column holding its row number.
  void make(const std::string& name, const std::vector<column>& cols, int rows = 3) {
    const std::string path = (root / "ABC" / "2024" / (name + ".dbf")).string();
    // The creating store is released at once, so that the path can be opened again as an area and
    // filled.
    table::dbf_store::create(table::disk(), path, layout(cols), table::table_format::older).reset();
    table::area& a = s.use(path, "x");
    for (int r = 1; r <= rows; ++r) {
      a.append_blank();
      for (const column& c : cols)
        a.replace(c.name, c.type == 'N' ? table::value(r) : table::value(std::to_string(r)));
    }
    // With the filling area closed, a test's first open is a real opening and not a selection of
    // this area.
    s.close("x");
  }

  // Has to stay declared before s, whose initialiser reads it: members are initialised in
  // declaration order.
  fs::path root = testing::fresh_folder("vemo_open");
  table::session s{root.string()};
};

TEST_F(open_test, opens_once_and_then_selects_the_open_area_where_it_stands) {
  make("actmst", {{"am_code", 'C', 4}});
  make("vou_trn", {{"vou_acode", 'C', 4}});
  table::area& a = open(s, "actmst");
  EXPECT_EQ(&s.current(), &a);
  EXPECT_EQ(base::upper(a.alias()), "ACTMST");
  // Leaving the first row gives the later recno checks a position to recognise.
  a.go(2);
  open(s, "vou_trn");
  table::area& again = open(s, "actmst");
  EXPECT_EQ(&again, &a) << "not opened a second time";
  EXPECT_EQ(&s.current(), &a);
  EXPECT_EQ(a.recno(), 2u) << "the open area keeps its row";

  table::area& other = open(s, "actmst", "tmpact");
  EXPECT_NE(&other, &a) << "another alias is another area over the same table";
  EXPECT_EQ(other.reccount(), 3u);
  EXPECT_EQ(&open(s, "actmst", "tmpact"), &other);

  open_all(s, {"vou_trn", "actmst"});
  EXPECT_EQ(&s.current(), &a) << "the last one is selected";
  EXPECT_EQ(a.recno(), 2u);
}

TEST_F(open_test, a_missing_table_throws_or_gives_nothing_with_the_session_unchanged) {
  make("actmst", {{"am_code", 'C', 4}});
  table::area& a = open(s, "actmst");
  EXPECT_THROW(open(s, "setup2"), table::table_error);
  EXPECT_EQ(open_if_exists(s, "setup2"), nullptr);
  EXPECT_FALSE(s.used("setup2"));
  EXPECT_EQ(&s.current(), &a);

  make("setup2", {{"act_alpha", 'C', 1}}, 1);
  table::area* st = open_if_exists(s, "setup2");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(&s.current(), st);
  EXPECT_EQ(open_if_exists(s, "setup2"), st);
  EXPECT_EQ(open_if_exists(s, "actmst"), &a);
  EXPECT_EQ(&s.current(), &a);
}

TEST_F(open_test, set_order_adds_a_missing_tag_from_the_catalogue_by_table_name) {
  make("actmst", {{"am_code", 'C', 4}, {"am_name", 'C', 40}});
  make("stkin", {{"stk_num", 'N', 6}});
  make("stkindet", {{"stk_numd", 'N', 6}, {"stk_icode", 'C', 15}});
  // Carries the same am_code column that act_code is keyed on, so the refusal expected below turns
  // on the table's name and not on a missing column.
  make("odd", {{"am_code", 'C', 4}});
  struct tag_case {
    const char* table;
    const char* alias;
    const char* tag;
    const char* key;  // of the tag in force afterwards; nullptr: refused
  };
  const tag_case cases[] = {
      {"actmst", "actmst", "act_code", "am_code"},     // from the catalogue
      {"actmst", "tmpact", "ACT_CODE", "am_code"},     // by table name, under an alias
      {"stkin", "stkin", "stknum", "STR(stk_num,6)"},  // a document table the start makes
      {"stkindet", "stkindet", "stkicode", "stk_icode"},  // one re-indexing alone builds
      {"actmst", "actmst", "stknum", nullptr},         // another table's tag
      {"odd", "odd", "act_code", nullptr},             // a table the catalogue does not know
  };
  for (const tag_case& c : cases) {
    s.close_all();
    table::area& a = open(s, c.table, c.alias);
    if (!c.key) {
      EXPECT_THROW(set_order(a, c.tag), table::table_error) << c.table << " " << c.tag;
      continue;
    }
    set_order(a, c.tag);
    ASSERT_NE(a.current_order(), nullptr) << c.alias << " " << c.tag;
    EXPECT_EQ(base::upper(a.current_order()->name()), base::upper(c.tag));
    EXPECT_EQ(a.current_order()->def().key, c.key);
    // The keys run 1, 2, 3 as the rows were appended, so the first row in key order is record 1.
    a.go_top();
    EXPECT_EQ(a.recno(), 1u);
    const size_t orders = a.orders().size();
    set_order(a, c.tag);  // held now: set, not added again
    EXPECT_EQ(a.orders().size(), orders);
  }
}

}  // namespace
}  // namespace vemo::data
