#include "data/installation.h"

#include <gtest/gtest.h>

#include "table/file.h"
#include "table/session.h"
#include "support/temp_folder.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;

class installation_test : public ::testing::Test {
 protected:
  void SetUp() override { root = testing::fresh_folder("vemo_install"); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(installation_test, makes_the_template_and_the_program_tables) {
  EXPECT_FALSE(installed(root));
  install(root, "$stored$");
  EXPECT_TRUE(installed(root));
  for (const auto& d : year_tables()) {
    SCOPED_TRACE(d.name);
    auto t =
        table::dbf_store::open(table::disk(), (root / "data" / (d.name + ".dbf")).string(), false);
    EXPECT_EQ(t->format(), table::table_format::older);
    EXPECT_EQ(t->count(), d.one_row ? 1u : 0u);
    EXPECT_EQ(t->layout().size(), d.layout.size());
    EXPECT_EQ(t->structural_cdx(), !d.tags.empty());
  }
  {
    table::session tmpl((root / "data").string());
    auto& a = tmpl.use("vou_trn");
    for (const auto& t : find_table("vou_trn")->tags) EXPECT_NE(a.find_order(t.name), nullptr) << t.name;
  }
  table::session s(root.string());
  auto& users = s.use("sysinfo.ini", "sysinfo");
  ASSERT_EQ(users.reccount(), 1u);
  users.go_top();
  EXPECT_EQ(users.get("id_name").text().substr(0, 14), "ADMINISTRATOR ");
  EXPECT_EQ(users.get("id_pass").text().substr(0, 8), "$stored$");
  EXPECT_EQ(users.get("inv_salrep").text(), "Y");
  auto& stamp = s.use("stamp");
  stamp.go_top();
  EXPECT_EQ(stamp.get("printer").text(), "L");
  EXPECT_EQ(stamp.get("lan").logical(), false);
  EXPECT_EQ(s.use("company").reccount(), 0u);
  EXPECT_EQ(s.use("fin_year").reccount(), 0u);
}

TEST_F(installation_test, every_tag_column_is_in_its_table) {
  // The tags compile against the template tables (install builds them), and a
  // definition keys only on columns that the table has.
  table::session s(root.string());
  for (const auto* list : {&program_tables(), &year_tables()})
    for (const auto& d : *list) {
      SCOPED_TRACE(d.name);
      auto& c = s.create_cursor("c", d.layout);
      for (const auto& t : d.tags) EXPECT_NO_THROW(c.add_order(t)) << t.name;
    }
}

TEST_F(installation_test, refuses_a_second_installation_and_redoes_an_unfinished_one) {
  install(root, "first");
  EXPECT_THROW(install(root, "second"), table::table_error);
  fs::remove(root / "company.dbf");
  EXPECT_FALSE(installed(root));
  install(root, "second");
  table::session s(root.string());
  auto& users = s.use("sysinfo.ini", "sysinfo");
  EXPECT_EQ(users.reccount(), 1u);
  users.go_top();
  EXPECT_EQ(users.get("id_pass").text().substr(0, 6), "second");
}

}  // namespace
}  // namespace vemo::data
