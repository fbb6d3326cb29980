/*
 * Runs modistru on a year folder copied from a base-level installation and checks the tables,
 * columns and rows it leaves. Several tests first make the year look older, by removing files,
 * narrowing columns or creating a table with an old layout, then run modistru and read widths and
 * values back. Others run it twice and compare bytes or row counts, since a repeated run must find
 * nothing left to do. The session's path and the folder passed to modistru have to name the same
 * year.
 */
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
#include "table/alter.h"
#include "table/format/dbf.h"
#include "table/format/file.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;
using base::decimal;

// An installed program folder with a fresh year folder ABC\2024\ made from the template.
class modistru_test : public ::testing::Test {
 protected:
  // The order is fixed: install makes data, the year is copied from it, and the session comes
  // last, on the finished folder.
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
    // The session goes first, so that its tables are closed before their files are removed.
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
  // Without challan the first run has a table to create, and the vatsetup row gives it a rate to
  // work on, so the comparison covers a folder where modistru really had something to write.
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
    // Checked first because after[name] would insert an empty entry for a missing file.
    ASSERT_TRUE(after.count(name));
    EXPECT_TRUE(after[name] == bytes);
  }
}

TEST_F(modistru_test, makes_the_missing_tables_with_their_columns) {
  for (const char* f : {"ser_tax.dbf", "gp_mast.dbf", "challan.dbf"})
    fs::remove(root / "ABC" / "2024" / f);
  modistru(*s, "ABC\\2024\\");
  // Longer than the list removed above: bsheet and td_setup are expected although the test removes
  // neither.
  for (const char* f :
       {"ser_tax.dbf", "gp_mast.dbf", "bsheet.dbf", "td_setup.dbf", "challan.dbf"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(in_year(f));
  }
  // tmpdr belongs to the program folder, not to the year; the session still finds it by name
  // below.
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
  // Read from the record that came with the template; a column added without a first value would
  // be blank here.
  auto& setup = s->use("setup");
  setup.go_top();
  EXPECT_EQ(setup.get("btb").text(), "N");
}

TEST_F(modistru_test, tables_made_directly_are_in_the_current_format) {
  // The template's tables are in the older format, so a challan.dbf left from the copy would not
  // have the format expected below. Its index goes with it, as it belongs to the removed table.
  fs::remove(root / "ABC" / "2024" / "challan.dbf");
  fs::remove(root / "ABC" / "2024" / "challan.cdx");
  modistru(*s, "ABC\\2024\\");
  s->close_all();
  for (const char* t : {"bsheet", "td_setup", "challan"}) {
    SCOPED_TRACE(t);
    auto f = table::dbf_store::open(table::disk(), (root / "ABC" / "2024" / (std::string(t) + ".dbf")).string(),
                                    false, true);
    EXPECT_EQ(f->format(), table::table_format::vfp);
  }
}

// A year made before the widths and the challan columns were set: the next opening
// of the main form brings its tables to them and keeps every value.
TEST_F(modistru_test, an_older_year_gets_the_master_widths_and_the_challan_columns) {
  const fs::path year = root / "ABC" / "2024";
  {
    // Brings the copied table back to narrow columns; the block ends this direct handle before the
    // session opens the file.
    auto act = table::dbf_store::open(table::disk(), (year / "actmst.dbf").string(), true);
    for (auto [name, w] : {std::pair{"AM_STATE", 25}, {"AM_TIN", 11}, {"COUNTRY", 25}, {"AM_LSC", 20},
                           {"AM_LGLNM", 60}})
      table::change_column(*act, name, 'C', w);
  }
  fs::remove(year / "challan.dbf");
  fs::remove(year / "challan.cdx");
  // Of these seven columns sno, frm_dt and to_dt are still wanted. chl_no, chl_dt and chl_amt stay
  // empty in both rows, while chl_bank is filled in the first, and this decides which of the old
  // ones survive.
  const std::vector<column> first = {{"sno", 'N', 5},       {"frm_dt", 'D'},         {"to_dt", 'D'},
                                     {"chl_no", 'C', 20},   {"chl_dt", 'D'},         {"chl_amt", 'N', 12, 2},
                                     {"chl_bank", 'C', 40}};
  table::dbf_store::create(table::disk(), (year / "challan.dbf").string(), layout(first), table::table_format::older);
  {
    auto& c = s->use("challan");
    c.append({{"sno", 1}, {"frm_dt", base::date(2024, 4, 1)}, {"chl_bank", "STATE BANK"}});
    c.append({{"sno", 2}, {"to_dt", base::date(2024, 6, 30)}});
    auto& a = s->use("actmst");
    a.append({{"am_code", "0040"}, {"am_state", "DELHI"}, {"am_tin", "07123456789"}});
    s->close_all();
  }
  modistru(*s, "ABC\\2024\\");
  for (auto [name, w] :
       {std::pair{"am_state", 35}, {"am_tin", 15}, {"country", 30}, {"am_lsc", 60}, {"am_lglnm", 70}})
    EXPECT_EQ(width_of(*s, "actmst", name), w) << name;
  auto& a = s->use("actmst");
  a.go(2);  // after the cash account
  EXPECT_EQ(base::rtrim(a.get("am_tin").text()), "07123456789");
  // The state has 34 characters and the number 15: they fit the new widths of 35 and 15, and
  // neither would fit the old 25 and 11.
  a.replace({{"am_state", "DADRA & NAGAR HAVELI & DAMAN & DIU"}, {"am_tin", "100123456700003"}});
  EXPECT_EQ(base::rtrim(a.get("am_state").text()), "DADRA & NAGAR HAVELI & DAMAN & DIU");
  EXPECT_EQ(base::rtrim(a.get("am_tin").text()), "100123456700003");
  s->close_all();

  // The old columns that hold nothing go; chl_bank holds a bank and stays, last.
  std::vector<std::string> names;
  for (const auto& f : s->use("challan").layout().fields()) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SNO", "FRM_DT", "TO_DT", "CHL_BANK", "DISTRICT", "WARD",
                                             "DISP_NO", "TAX_AMT", "ADD_AMT", "PENALTY", "INTT", "OTHER",
                                             "NET_AMT", "P10", "P90", "CST", "SURCHG"}));
  auto& c = s->select("challan");
  ASSERT_EQ(c.reccount(), 2u);
  c.go(1);
  EXPECT_EQ(c.get("frm_dt").day(), base::date(2024, 4, 1));
  EXPECT_EQ(base::rtrim(c.get("chl_bank").text()), "STATE BANK");
  c.go(2);
  EXPECT_EQ(c.get("sno").number().str(), "2");
  EXPECT_EQ(c.get("to_dt").day(), base::date(2024, 6, 30));
  s->close_all();
  EXPECT_EQ(width_of(*s, "challan", "sno"), 2);

  // Once the bank is cleared the column goes too, and a further opening changes nothing.
  s->use("challan").go(1);
  // Cleared in row 1 and never filled in row 2, the column now holds nothing, which lets the next
  // run drop it; the width 0 below means that it is gone.
  s->select("challan").replace("chl_bank", "");
  s->close_all();
  modistru(*s, "ABC\\2024\\");
  EXPECT_EQ(width_of(*s, "challan", "chl_bank"), 0);
  // Taken after the run that dropped the column: that one had to write, the next may not.
  const auto before = files();
  modistru(*s, "ABC\\2024\\");
  EXPECT_TRUE(files() == before);
}

// A vat15 of an older year, with its quarter rows, gets the payment and credit
// columns of the quarter information and keeps its rows.
TEST_F(modistru_test, an_older_vat15_gets_the_payment_columns_keeping_its_rows) {
  const fs::path year = root / "ABC" / "2024";
  fs::remove(year / "vat15.dbf");
  fs::remove(year / "vat15.cdx");
  // The index was removed with the old file, so none built for the former table is left beside
  // this one.
  table::dbf_store::create(table::disk(), (year / "vat15.dbf").string(),
                           layout({{"quarter", 'C', 10}, {"amount1", 'N', 14, 2}}),
                           table::table_format::older);
  s->use("vat15").append({{"quarter", "2"}, {"amount1", decimal(125)}});
  s->close_all();
  modistru(*s, "ABC\\2024\\");
  for (auto [name, w] : {std::pair{"chall_no6", 10}, {"date1", 8}, {"bank3", 20}, {"br_code5", 10},
                         {"notpur", 14}, {"itc_non3", 14}, {"adj_ret", 1}, {"pay_xls", 1},
                         {"chqrs2", 10}})
    EXPECT_EQ(width_of(*s, "vat15", name), w) << name;
  auto& v = s->use("vat15");
  ASSERT_EQ(v.reccount(), 1u);
  v.go(1);
  EXPECT_EQ(base::rtrim(v.get("quarter").text()), "2");
  EXPECT_EQ(v.get("amount1").number(), decimal(125));
}

TEST_F(modistru_test, placeholder_rows_take_the_next_numeric_code) {
  {
    auto& items = s->use("items");
    // 0137 comes before 0012, so the next code must follow the highest one, 137 + 1 = 0138, and
    // not the last row.
    items.append({{"item_code", "0137"}, {"item_desc", "SUGAR"}});
    items.append({{"item_code", "0012"}, {"item_desc", "TEA"}});
    auto& act = s->use("actmst");
    act.append({{"am_code", "0137"}, {"am_name", "CASH"}, {"am_type", "0100"}});
    // A code with a letter takes no part in the numbering, so A999 does not affect the 0138
    // expected below.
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
  // The cash account, the two rows from above and one placeholder: the second run must not add a
  // fifth.
  ASSERT_EQ(act.reccount(), 4u);  // the template's cash account first
  act.go(4);
  EXPECT_EQ(act.get("am_code").text(), "0138");
  EXPECT_EQ(act.get("am_type").text(), "NONE");
  EXPECT_EQ(base::rtrim(act.get("am_name").text()), placeholder_account);
}

TEST_F(modistru_test, an_item_beginning_with_a_small_a_counts_as_the_placeholder) {
  // The blanks in front do not hide the small a. The count stays 1 because no placeholder is added
  // beside this item.
  s->use("items").append({{"item_code", "0001"}, {"item_desc", "  almonds"}});
  s->close_all();
  modistru(*s, "ABC\\2024\\");
  EXPECT_EQ(s->use("items").reccount(), 1u);
}

TEST_F(modistru_test, effective_tax_rate_follows_rate_and_surcharge_at_every_run) {
  // This run meets an empty vatsetup; the rows arrive later and the next run still fills them, so
  // the computation is not tied to the first upgrade of the table.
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
  // The surcharge is a percentage of the rate, added to it: 12.50 + 1.25 = 13.75 and 4.00 + 0.20 =
  // 4.20. The second row has no surcharge and keeps 5.00.
  const char* want[] = {"13.75", "5.00", "4.20"};
  for (uint32_t r = 1; r <= 3; ++r) {
    v.go(r);
    EXPECT_EQ(v.get("nettax").number(), decimal::parse(want[r - 1])) << r;
  }
}

// An older year without the quarterly return's columns gains them, rows kept.
TEST_F(modistru_test, an_older_year_gets_the_quarterly_return_columns) {
  const fs::path year = root / "ABC" / "2024";
  {
    auto setup = table::dbf_store::open(table::disk(), (year / "setup.dbf").string(), true);
    // The find below lets a column that setup does not have be passed over, so the test starts
    // without the three in either case.
    for (const char* c : {"EMOBILE", "VAT20PSWD", "GOODS1"})
      if (setup->layout().find(c) >= 0) table::remove_column(*setup, c);
  }
  // mul_tax and goods2 are filled in the one setup row, so a value lost or shifted while columns
  // are added shows up below.
  s->use("setup").replace({{"mul_tax", "Y"}, {"goods2", "RICE"}});
  s->use("vatsetup").append({{"ac_code", "0201"}, {"group_code", "PST"}});
  s->use("vatsetup").append({{"ac_code", "0202"}, {"group_code", "STX"}});
  s->close_all();
  modistru(*s, "ABC\\2024\\");
  struct col {
    const char* table;
    const char* name;
    int width;
  };
  for (auto c : {col{"setup", "petropump", 1}, col{"setup", "tax_calc", 1}, col{"setup", "emobile", 15},
                 col{"setup", "vat20pswd", protected_width}, col{"setup", "goods1", 40},
                 col{"setup", "vat_trfcd", 4}, col{"stamp", "retailcomm", 1}, col{"stamp", "fil_trad", 1},
                 col{"vatsetup", "qtrbal", 14}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(width_of(*s, c.table, c.name), c.width);
  }
  auto& setup = s->use("setup");
  EXPECT_EQ(setup.reccount(), 1u);
  setup.go_top();
  EXPECT_EQ(setup.get("mul_tax").text(), "Y");
  EXPECT_EQ(base::rtrim(setup.get("goods2").text()), "RICE");
  auto& vs = s->use("vatsetup");
  std::vector<std::string> codes;
  // The codes are collected in record order, so a lost, doubled or moved row shows.
  vs.scan([&](table::area& r) { codes.push_back(r.get("ac_code").text()); });
  EXPECT_EQ(codes, (std::vector<std::string>{"0201", "0202"}));
}

}  // namespace
}  // namespace vemo::data
