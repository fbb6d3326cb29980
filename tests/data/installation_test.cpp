/*
 * Installs the program into a temporary folder and checks what install leaves on disk: the
 * template tables below data, the program tables beside them, and the refusal to install twice.
 * Later tests install at the top level, copy the template into ABC\2024 as a new year or read it
 * in place, and check bytes, widths or values; two of them run modiinv on the copy. The catalogue
 * lists year_tables and program_tables supply many of the expectations, so a table added there is
 * covered without a change here. Tests that set the drive root do so before install and clear it
 * at their end, since it lives outside the fixture.
 */
#include "data/schema/installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>
#include <iterator>
#include <map>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/ladder.h"
#include "data/schema/modiinv.h"
#include "data/schema/modistru.h"
#include "runtime/context.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "table/alter.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "table/session.h"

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
  install(root, "$stored$", template_level::base);
  EXPECT_TRUE(installed(root));
  // The definitions are the yardstick: a one_row table has exactly one record whatever its rows
  // list says, and the structural index flag is set exactly when the definition has tags.
  for (const auto& d : year_tables()) {
    SCOPED_TRACE(d.name);
    auto t =
        table::dbf_store::open(table::disk(), (root / "data" / (d.name + ".dbf")).string(), false);
    EXPECT_EQ(t->format(), table::table_format::older);
    EXPECT_EQ(t->count(), d.one_row ? 1u : d.rows.size());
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
  // Thirteen letters and a blank: the fourteenth character shows that the name ends there and the
  // rest of the field is padding. The password argument must be stored as it was given.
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
      // The cursor has the columns of the definition and nothing else, so add_order has to compile
      // each key against these alone. The alias c serves each definition in turn.
      auto& c = s.create_cursor("c", d.layout);
      for (const auto& t : d.tags) EXPECT_NO_THROW(c.add_order(t)) << t.name;
    }
}

TEST_F(installation_test, refuses_a_second_installation_also_over_a_deleted_company_table) {
  // The two passwords tell the attempts apart: at the end the user row must still begin with
  // first, so no refused call wrote over it.
  install(root, "first", template_level::base);
  EXPECT_THROW(install(root, "second", template_level::base), base::failure);
  fs::remove(root / "company.dbf");
  EXPECT_FALSE(installed(root));
  // The user file is there: no installation over it, with or without a mark beside.
  EXPECT_THROW(install(root, "second", template_level::base), base::failure);
  // An empty mark does not count as one of install's own: install_ours returns false and the
  // refusal stands.
  testing::write_file(root / install_mark, "");
  EXPECT_FALSE(install_ours(root));
  EXPECT_THROW(install(root, "second", template_level::base), base::failure);
  EXPECT_TRUE(fs::exists(root / "fin_year.dbf"));
  table::session s(root.string());
  auto& users = s.use("sysinfo.ini", "sysinfo");
  EXPECT_EQ(users.reccount(), 1u);
  users.go_top();
  EXPECT_EQ(users.get("id_pass").text().substr(0, 5), "first");
}

TEST_F(installation_test, a_year_copied_from_a_top_level_template_needs_no_upgrade) {
  base::set_drive_root(root);
  install(root, "$stored$", template_level::top);
  table::session s(root.string());
  s.set_path("data\\");
  EXPECT_EQ(stored_level(s), 24);
  // Every catalogue table keeps at least its own columns; the upgrades add the rest.
  for (const auto& d : year_tables()) {
    SCOPED_TRACE(d.name);
    // width_of gives 0 for a column that is not there, so this asks for presence only; a level may
    // have changed the width.
    for (const auto& f : d.layout.fields()) EXPECT_NE(width_of(s, d.name, f.name), 0) << f.name;
  }
  EXPECT_TRUE(s.exists("printset"));
  EXPECT_TRUE(s.exists("challan"));
  // Rates reach the decimals the levels give them.
  for (auto [table, column, dec] : {std::tuple{"items", "item_rate", 4}, {"billdata", "id_rate", 4},
                                    {"purdata", "id_rate", 4}, {"srdata", "id_rate", 4}}) {
    table::area& a = s.use(table);
    // A missing column has a negative index; stopping here keeps it from being cast to a huge
    // size_t on the next line.
    ASSERT_GE(a.column(column), 0) << column;
    EXPECT_EQ(a.layout()[size_t(a.column(column))].dec, dec) << column;
  }
  s.close_all();

  const fs::path year = root / "ABC" / "2024";
  fs::create_directories(year);
  // directory_iterator does not descend, and copy_file fails on an existing target, so the year
  // folder has to start empty.
  for (const auto& e : fs::directory_iterator(root / "data")) fs::copy_file(e.path(), year / e.path().filename());
  s.set_path("ABC\\2024\\");
  runtime::context org;
  org.year.org_path = "ABC\\2024\\";
  upgrade u{s, org, {}};
  // Taken over the whole root after the copy, so a write to the program tables or the template
  // shows up as well as one to the year.
  const auto before = vemo::testing::files_below(root);
  modiinv(u);
  modistru(s, org.year.org_path);
  s.close_all();
  const auto after = vemo::testing::files_below(root);
  // Equal counts plus each old path found again mean that no file was added or removed. Comparing
  // inside EXPECT_TRUE makes a failure print the path, not the file's bytes.
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [path, content] : before) EXPECT_TRUE(after.at(path) == content) << path;
  base::set_drive_root({});
}

// A year that reached the top level with its line rates at three decimals (the
// widening of level 15 found them 11 wide): the next start gives them four and
// every whole digit, each value kept, and the copies follow their sister.
TEST_F(installation_test, line_rates_of_an_upgraded_year_take_four_decimals_keeping_their_values) {
  base::set_drive_root(root);
  install(root, "$stored$", template_level::top);
  const fs::path year = root / "ABC" / "2024";
  fs::create_directories(year);
  for (const auto& e : fs::directory_iterator(root / "data")) fs::copy_file(e.path(), year / e.path().filename());
  table::session s(root.string());
  s.set_path("ABC\\2024\\");
  for (const char* t : {"billdata", "srdata"}) {
    // Puts the rates back to N(11,3) while the stored level stays at the top, so modiinv has to
    // correct the width without a level left to climb.
    auto f = table::open_table_file(table::disk(), (year / (std::string(t) + ".dbf")).string(), true);
    table::change_column(*f, "id_rate", 'N', 11, 3);
  }
  // The first and third value fill all 11 characters: seven digits, a point and three decimals, or
  // a sign with six digits. At four decimals the seven digits need 7 + 1 + 4 = 12, so a width left
  // at 11 could not hold the first one.
  const char* rates[] = {"9999999.999", "92.541", "-999999.999", "0.001"};
  {
    table::area& d = s.use("billdata");
    for (const char* r : rates) d.append({{"id_rate", table::value(base::decimal::parse(r))}});
    s.close_all();
  }
  runtime::context org;
  org.year.org_path = "ABC\\2024\\";
  upgrade u{s, org, {}};
  modiinv(u);
  s.close_all();
  for (const char* t : {"billdata", "srdata"}) {
    SCOPED_TRACE(t);
    table::area& a = s.use(t);
    const table::field& f = a.layout()[size_t(a.column("id_rate"))];
    EXPECT_EQ(f.len, 12);
    EXPECT_EQ(f.dec, 4);
  }
  table::area& d = s.use("billdata");
  std::vector<std::string> kept;
  // str(3) writes the four-decimal number at three again, so that it can be compared with the text
  // it came from, such as 92.541. The scan order also checks that the rows kept their places.
  d.scan([&](table::area& a) { kept.push_back(a.number("id_rate").str(3)); });
  EXPECT_EQ(kept, std::vector<std::string>(std::begin(rates), std::end(rates)));
  s.close_all();
  base::set_drive_root({});
}

// A new company's first year: the cash account 0001 comes first, the accounts the
// levels make take the next codes, and the masters and challan have their columns.
TEST_F(installation_test, a_new_year_has_the_cash_account_the_master_widths_and_the_challan_columns) {
  base::set_drive_root(root);
  install(root, "$stored$", template_level::top);
  table::session s(root.string());
  s.set_path("data\\");
  auto& act = s.use("actmst");
  std::vector<std::string> rows;
  // One line for each account in record order, so the vector checks code, name, type, nature and
  // position together. The outer trim takes off the blank nature of the last account, leaving its
  // line ending in NONE.
  act.scan([&](table::area& r) {
    rows.push_back(base::rtrim(r.get("am_code").text() + " " + base::rtrim(r.get("am_name").text()) +
                               " " + r.get("am_type").text() + " " + r.get("am_natu").text()));
  });
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "0001 CASH IN HAND 1002 Cash Balances", "0002 SGST-TDS PAYABLE 0603 Sundry Payables",
                      "0003 CGST-TDS PAYABLE 0603 Sundry Payables", "0004 IGST-TDS PAYABLE 0603 Sundry Payables",
                      "0005 a.<<Create New Account >> NONE"}));
  act.go(1);
  EXPECT_EQ(act.get("am_sbar").number().str(), "13");
  s.close_all();

  struct want {
    const char* table;
    const char* column;
    char type;
    int len, dec;
  };
  const want cols[] = {
      {"actmst", "am_state", 'C', 35, 0}, {"actmst", "am_tin", 'C', 15, 0},
      {"actmst", "country", 'C', 30, 0},  {"actmst", "am_lsc", 'C', 60, 0},
      {"actmst", "am_lglnm", 'C', 70, 0}, {"challan", "sno", 'N', 2, 0},
      {"challan", "district", 'C', 20, 0}, {"challan", "ward", 'C', 2, 0},
      {"challan", "disp_no", 'C', 10, 0}, {"challan", "p90", 'N', 10, 2},
      {"challan", "cst", 'N', 12, 2},     {"challan", "surchg", 'N', 10, 2},
  };
  for (const auto& w : cols) {
    SCOPED_TRACE(std::string(w.table) + "." + w.column);
    const auto& f = s.use(w.table).layout();
    const int i = f.find(w.column);
    ASSERT_GE(i, 0);
    EXPECT_EQ(f[size_t(i)].type, w.type);
    EXPECT_EQ(f[size_t(i)].len, w.len);
    EXPECT_EQ(f[size_t(i)].dec, w.dec);
    // f refers to the layout of the open area, so closing waits until its last use in this pass.
    s.close_all();
  }
  const std::vector<std::string> challan = {"SNO",     "FRM_DT",  "TO_DT", "DISTRICT", "WARD",
                                            "DISP_NO", "TAX_AMT", "ADD_AMT", "PENALTY", "INTT",
                                            "OTHER",   "NET_AMT", "P10",   "P90",      "CST",
                                            "SURCHG"};
  std::vector<std::string> names;
  for (const auto& f : s.use("challan").layout().fields()) names.push_back(f.name);
  EXPECT_EQ(names, challan);
  s.close_all();
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::data

#include "data/upkeep/indexing.h"

namespace vemo::data {
namespace {

// The template's index holds the tags that re-indexing builds on a folder without
// the series switch, with the same keys, on columns the template has.
TEST_F(installation_test, template_tags_are_the_reindexing_tags) {
  std::set<std::string> names;
  for (const auto& d : year_tables()) names.insert(d.name);
  for (const auto& d : year_tables()) {
    SCOPED_TRACE(d.name);
    // The two callbacks answer from the catalogue, so no table has to be opened: a column exists
    // if its width is not 0, a table if its name is in the set.
    auto want = tags_for(
        d.name, false, [&](std::string_view c) { return d.layout.width(c) != 0; },
        [&](std::string_view t) { return names.count(std::string(t)) != 0; });
    for (const auto& w : want) {
      auto it = std::find_if(d.tags.begin(), d.tags.end(),
                             [&](const table::tag_def& t) { return base::upper(t.name) == base::upper(w.name); });
      // Reports and goes on, so one run lists the missing tags together; continue also keeps the
      // end iterator from being dereferenced below.
      if (it == d.tags.end()) {
        ADD_FAILURE() << "missing tag " << w.name << " " << w.key;
        continue;
      }
      EXPECT_EQ(base::upper(it->key), base::upper(w.key)) << w.name;
    }
  }
}

}  // namespace
}  // namespace vemo::data
