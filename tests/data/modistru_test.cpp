#include "data/schema/modistru.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;
using base::decimal;

// An installed program folder with a fresh year folder ABC\2024\ made from the template.
class modistru_test : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::fresh_folder("vemo_modistru");
    install(root, "$stored$", template_level::base);
    fs::path year = root / "ABC" / "2024";
    fs::create_directories(year);
    for (const auto& e : fs::directory_iterator(root / "data"))
      fs::copy_file(e.path(), year / e.path().filename());
    s = std::make_unique<table::session>(root.string());
    s->set_path("ABC\\2024\\");
  }
  void TearDown() override {
    s.reset();
    fs::remove_all(root);
  }

  // Every file below the program folder with its bytes.
  std::map<std::string, std::string> files() const { return vemo::testing::files_below(root); }
  bool in_year(const char* file) const { return fs::exists(root / "ABC" / "2024" / file); }

  fs::path root;
  std::unique_ptr<table::session> s;
};

TEST_F(modistru_test, a_second_run_changes_no_byte_of_any_file) {
  fs::remove(root / "ABC" / "2024" / "challan.dbf");
  s->use("vatsetup").append({{"ac_code", "0201"}, {"vat_rate", decimal::parse("12.50")}});
  s->close_all();
  modistru(*s, "ABC\\2024\\");
  auto before = files();
  modistru(*s, "ABC\\2024\\");
  auto after = files();
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [name, bytes] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name));
    EXPECT_TRUE(after[name] == bytes);
  }
}

TEST_F(modistru_test, makes_the_missing_tables_with_their_columns) {
  for (const char* f : {"ser_tax.dbf", "gp_mast.dbf", "challan.dbf"})
    fs::remove(root / "ABC" / "2024" / f);
  modistru(*s, "ABC\\2024\\");
  for (const char* f :
       {"ser_tax.dbf", "gp_mast.dbf", "bsheet.dbf", "td_setup.dbf", "challan.dbf"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(in_year(f));
  }
  EXPECT_TRUE(fs::exists(root / "tmpdr.dbf"));
  EXPECT_FALSE(in_year("tmpdr.dbf"));

  auto& b = s->use("bsheet");
  EXPECT_EQ(b.reccount(), 0u);
  std::vector<std::string> names;
  for (const auto& f : b.layout().fields()) names.push_back(base::upper(f.name));
  EXPECT_EQ(names, (std::vector<std::string>{
                       "BSTK",   "BGP",     "PDEP",      "PINTTC",    "PINTTD", "CAPSH",
                       "TRAD",   "LASTFIG", "CAPSHIN",   "DEPSHIN",   "DIVPF",  "DRLST",
                       "CRLST",  "PAYLST",  "CLUBSALE",  "CLUBPUR",   "UNSEC",  "INC_EXP",
                       "EXCISE", "PVT_YN",  "SHARE_CAP", "SHARE_NAR", "PF_RES"}));
  EXPECT_EQ(width_of(*s, "challan", "cst"), 12);  // as re-indexing makes it
  EXPECT_EQ(width_of(*s, "challan", "surchg"), 10);
  EXPECT_EQ(width_of(*s, "td_setup", "head"), 50);
  EXPECT_EQ(width_of(*s, "tmpdr", "d_lgrbal"), 12);
  struct col {
    const char* table;
    const char* name;
    int width;
  };
  for (auto c :
       {col{"vou_trn", "vou_user", 20}, col{"vou_trn", "vou_grdt", 8}, col{"items", "item_mrp", 10},
        col{"setup", "qccode4h", 20}, col{"setup", "ca_no", 35}, col{"setup", "sh_rt", 5},
        col{"vat15", "ot_ro", 6}, col{"vat15", "rno3dt", 8}, col{"actmst", "am_dlno", 25},
        col{"actmst", "am_tour", 5}, col{"vatsetup", "ro_sur", 1}, col{"stamp", "vat_dt2", 8}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(width_of(*s, c.table, c.name), c.width);
  }
  auto& setup = s->use("setup");
  setup.go_top();
  EXPECT_EQ(setup.get("btb").text(), "N");
}

TEST_F(modistru_test, placeholder_rows_take_the_next_numeric_code) {
  {
    auto& items = s->use("items");
    items.append({{"item_code", "0137"}, {"item_desc", "SUGAR"}});
    items.append({{"item_code", "0012"}, {"item_desc", "TEA"}});
    auto& act = s->use("actmst");
    act.append({{"am_code", "0137"}, {"am_name", "CASH"}, {"am_type", "0100"}});
    act.append({{"am_code", "A999"}, {"am_name", "LETTER CODE"}, {"am_type", "1004"}});
    s->close_all();
  }
  modistru(*s, "ABC\\2024\\");
  modistru(*s, "ABC\\2024\\");  // no second placeholder
  auto& items = s->use("items");
  ASSERT_EQ(items.reccount(), 3u);
  items.go(3);
  EXPECT_EQ(items.get("item_code").text(), "0138");
  EXPECT_EQ(base::rtrim(items.get("item_desc").text()), placeholder_item);
  auto& act = s->use("actmst");
  ASSERT_EQ(act.reccount(), 3u);
  act.go(3);
  EXPECT_EQ(act.get("am_code").text(), "0138");
  EXPECT_EQ(act.get("am_type").text(), "NONE");
  EXPECT_EQ(base::rtrim(act.get("am_name").text()), placeholder_account);
}

TEST_F(modistru_test, an_item_beginning_with_a_small_a_counts_as_the_placeholder) {
  s->use("items").append({{"item_code", "0001"}, {"item_desc", "  almonds"}});
  s->close_all();
  modistru(*s, "ABC\\2024\\");
  EXPECT_EQ(s->use("items").reccount(), 1u);
}

TEST_F(modistru_test, effective_tax_rate_follows_rate_and_surcharge_at_every_run) {
  modistru(*s, "ABC\\2024\\");
  {
    auto& v = s->use("vatsetup");
    v.append({{"ac_code", "0201"},
              {"vat_rate", decimal::parse("12.50")},
              {"sur_per", decimal::parse("10.00")}});
    v.append({{"ac_code", "0202"}, {"vat_rate", decimal::parse("5.00")}});
    v.append({{"ac_code", "0203"},
              {"vat_rate", decimal::parse("4.00")},
              {"sur_per", decimal::parse("5.00")}});
    s->close_all();
  }
  modistru(*s, "ABC\\2024\\");
  auto& v = s->use("vatsetup");
  const char* want[] = {"13.75", "5.00", "4.20"};
  for (uint32_t r = 1; r <= 3; ++r) {
    v.go(r);
    EXPECT_EQ(v.get("nettax").number(), decimal::parse(want[r - 1])) << r;
  }
}

}  // namespace
}  // namespace vemo::data
