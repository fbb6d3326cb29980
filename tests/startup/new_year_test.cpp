/*
 * Tests how a financial year is checked and created on disk: which year texts are refused, what a
 * first year contains, what the next one takes over from the year before and when an existing
 * folder blocks the work. Years are made through make and read back through open or visible, which
 * address a table by year so that two years can be compared. Tables changed by a test are closed
 * before the next make, which copies their files.
 */
#include "startup/company/new_year.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/catalogue.h"
#include "program_folder.h"
#include "runtime/scripted_messages.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

class new_year_test : public testing::program_folder_test {
 protected:
  // The company's folder is there beforehand; the years are made inside it.
  new_year_test() { fs::create_directory(root / "ABC"); }

  // make_year answers with an empty text on success and a refusal otherwise. ASSERT_EQ leaves just
  // this helper on a failure, so the calling test goes on.
  void make(const char* year) { ASSERT_EQ(make_year(*s, "ABC", year, msg), ""); }
  table::area& open(const char* year, const char* table) {
    return s->use((root / "ABC" / year / (std::string(table) + ".dbf")).string(), table);
  }
  // Collects one column of the rows that are not marked deleted, since the scan passes over
  // deleted ones. An empty result can therefore come from a table that still has rows. The table
  // is closed again to free its alias for another year.
  std::vector<std::string> visible(const char* year, const char* table, const char* col) {
    std::vector<std::string> out;
    open(year, table).scan([&](table::area& a) { out.push_back(base::rtrim(a.get(col).text())); });
    s->close(table);
    return out;
  }
};

TEST_F(new_year_test, year_texts_are_checked) {
  // An empty refusal means the text is accepted. The second year must follow the first directly,
  // so 2023-2025 fails while 0999-1000 passes with its leading zero. "../.-0001" has the right
  // length and its hyphen in the right place, so only a check for digits stops it from becoming a
  // folder name.
  struct {
    const char* year;
    const char* refusal;
  } cases[] = {{"2024-2025", ""},
               {"2023-2025", "Not Valid Financial Year"},
               {"2025-2024", "Not Valid Financial Year"},
               {"0999-1000", ""},
               {"../.-0001", "Not Valid Financial Year"},
               {"20a4-2025", "Not Valid Financial Year"},
               {"2024 2025", "Not Valid Financial Year"},
               {"2024-", "Not Valid Financial Year"}};
  for (const auto& c : cases) EXPECT_EQ(year_refusal(*s, "ABC", c.year), c.refusal) << c.year;
  make("2024-2025");
  // Blanks behind the company code must not hide the existing year, and the year of one company
  // does not block another's.
  EXPECT_EQ(year_refusal(*s, "ABC  ", "2024-2025"), "This Financial Year Already Exist");
  EXPECT_EQ(year_refusal(*s, "XYZ", "2024-2025"), "");
}

TEST_F(new_year_test, a_first_year_holds_every_template_table) {
  make("2024-2025");
  for (const auto& d : data::year_tables())
    EXPECT_TRUE(base::find_file(root / "ABC" / "2024", d.name + ".dbf")) << d.name;
  // The loop above looks for dbf files alone; the memo file travels beside its table.
  EXPECT_TRUE(base::find_file(root / "ABC" / "2024", "actmst.fpt"));
  auto& y = s->use("fin_year");
  ASSERT_EQ(y.reccount(), 1u);
  y.go_top();
  EXPECT_EQ(y.get("org_fy").text(), "2024-2025");
  // The year is registered without a start date.
  EXPECT_TRUE(y.get("org_fdt").day().empty());
  std::vector<std::string> waits;
  // Other kinds of message are passed over, so this fixes the wait texts and their order.
  for (const auto& m : msg.log())
    if (m.what == runtime::shown::kind::wait) waits.push_back(m.text);
  EXPECT_EQ(waits,
            (std::vector<std::string>{"Wait Master Copy Files ", "Processing... Please Wait...",
                                      "Copying Masters Please Wait ...."}));
}

TEST_F(new_year_test, the_next_year_carries_masters_and_hides_transactions) {
  make("2023-2024");
  auto& cash = open("2023", "actmst");  // the template's cash account
  cash.go_top();
  // Gives each carried-over amount a value other than zero, so that a zero in the new year proves
  // it was reset.
  cash.replace({{"am_name", "CASH"},
               {"am_obal", 500},
               {"am_dc", "D"},
               {"am_clbal", 750},
               {"am_tdr", 300},
               {"am_tcr", 50},
               {"notepad", "a note"}});
  open("2023", "items")
      .append({{"item_code", "I001"}, {"item_oqty", 5}, {"item_add", 7}, {"item_cls", 12}});
  open("2023", "vou_trn").append({{"vou_no", 1}, {"vou_amt", 100}});
  open("2023", "vou_mst").append({{"vm_no", 1}});
  open("2023", "challan").append({{"sno", 1}});
  open("2023", "vat15").append({{"quarter", "Q1"}});
  open("2023", "setup").replace("vou_page", "F");
  // Puts the changes into the files before they are copied to the new year.
  s->close_all();
  make("2024-2025");

  auto& a = open("2024", "actmst");
  a.set_order("act_code");  // the index came along and knows the rows
  EXPECT_TRUE(a.seek(table::value("0001")));
  // Back to the order of the rows in the file, so that go_top finds the first row and not the
  // lowest key.
  a.set_order("");
  a.go_top();
  EXPECT_EQ(a.get("am_name").text().substr(0, 4), "CASH");
  for (const char* c : {"am_obal", "am_clbal", "am_tdr", "am_tcr"})
    EXPECT_EQ(a.get(c).number(), base::decimal(0)) << c;
  EXPECT_EQ(a.get("am_dc").text(), " ");
  EXPECT_EQ(a.get("notepad").text(), "a note");  // with its memo file
  auto& i = open("2024", "items");
  i.go_top();
  for (const char* c : {"item_oqty", "item_add", "item_sale", "item_cls"})
    EXPECT_EQ(i.get(c).number(), base::decimal(0));
  EXPECT_TRUE(visible("2024", "vou_trn", "vou_desc").empty());
  EXPECT_EQ(open("2024", "vou_trn").reccount(), 1u);           // marked deleted, not removed
  EXPECT_TRUE(visible("2024", "vou_mst", "vm_type").empty());  // template's empty copy
  EXPECT_TRUE(visible("2024", "vat15", "quarter").empty());
  // Unlike the voucher tables, challan keeps its row in the new year.
  EXPECT_EQ(visible("2024", "challan", "district").size(), 1u);
  EXPECT_EQ(visible("2024", "setup", "vou_page"), std::vector<std::string>{"F"});
  // The previous year keeps its rows.
  EXPECT_EQ(visible("2023", "vou_trn", "vou_desc").size(), 1u);
}

TEST_F(new_year_test, only_the_year_just_before_is_carried) {
  make("2022-2023");
  open("2022", "actmst").append({{"am_code", "0040"}});
  s->close_all();
  // The template's accounts: cash, the GST TDS accounts and the new-account row.
  const std::vector<std::string> own{"0001", "0002", "0003", "0004", "0005"};
  // 2023 does not exist yet, and 2022 is not looked at although it does, so account 0040 must be
  // missing.
  make("2024-2025");  // the template's accounts only
  EXPECT_EQ(visible("2024", "actmst", "am_code"), own);
  // Now 2022 is the year just before, and 0040 comes along behind the template's five accounts.
  make("2023-2024");  // an earlier year carries from the one before it
  auto carried = own;
  carried.push_back("0040");
  EXPECT_EQ(visible("2023", "actmst", "am_code"), carried);
}

TEST_F(new_year_test, a_year_folder_with_files_is_not_overwritten) {
  fs::create_directories(root / "ABC" / "2024");
  std::ofstream(root / "ABC" / "2024" / "keep.txt") << "x";
  EXPECT_NE(make_year(*s, "ABC", "2024-2025", msg), "");
  // The refusal must come before the year is registered, or the list would name a year that was
  // not made.
  EXPECT_EQ(s->use("fin_year").reccount(), 0u);
  fs::remove(root / "ABC" / "2024" / "keep.txt");
  make("2024-2025");  // an empty folder left behind is used
}

}  // namespace
}  // namespace vemo::startup
