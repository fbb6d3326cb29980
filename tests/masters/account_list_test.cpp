// The account list: the selection's precedence, the serial numbers, the
// layouts, and the party export read back from its workbook with every other
// package part unchanged.
#include "masters/account_list.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "../setup/year.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/workbook.h"

namespace vemo::masters {
namespace {

using table::value;

// Reads a workbook as the zip package it is and returns each part's name and unpacked bytes in
// archive order, so two workbooks can be compared part by part. A file that cannot be opened gives
// an empty list.
std::vector<std::pair<std::string, std::string>> parts(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    // The buffer is sized by the unpacked length from the entry's stat, so a single read takes the
    // whole part.
    std::string data(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    out.emplace_back(st.name, data);
  }
  // The archive was only read, so it is let go without writing anything back.
  zip_discard(z);
  return out;
}

class account_list : public ::testing::Test {
 protected:
  // act is bound to an area of y's session, so y must stay declared before act: members are built
  // in the order of declaration, not of this list.
  account_list() : act(y.s->use("actmst", {}, true)) {
    // Emptying the table first makes the five rows below records 1 to 5, which sr_of relies on.
    act.zap();
    struct {
      const char *code, *name, *type, *town, *grp;
      long beat;
      const char *gstin, *bank;
    } rows[] = {
        {"0001", "ZORAWAR", "1004", "MOGA", "RETAIL", 3, "03ABCDE1234F1Z5", ""},
        {"0002", "AMAR", "0602", "MOGA", "", 4, "", "PUNJAB BANK"},
        {"0003", "BHAGAT", "1004", "JAGRAON", "RETAIL", 3, "", ""},
        {"0004", "CASH", "1002", "", "", 0, "", "STATE BANK"},
        {"0005", "a.<<Create New Account >>", "NONE", "", "", 0, "", ""},
    };
    // The nature text is set for type 1004 only, and a branch only where there is a bank. am_sr
    // starts at 99, a number no selection here reaches, so an account that was never numbered can
    // be told apart.
    for (auto& r : rows)
      act.append({{"am_code", value(r.code)},
                  {"am_name", value(r.name)},
                  {"am_type", value(r.type)},
                  {"am_natu", value(std::string(r.type) == "1004" ? "Sundry Debtors" : "")},
                  {"am_town", value(r.town)},
                  {"am_grp", value(r.grp)},
                  {"am_beat", value(base::decimal(static_cast<long long>(r.beat)))},
                  {"am_gstin", value(r.gstin)},
                  {"am_banknm", value(r.bank)},
                  {"am_bad3", value(*r.bank ? "MAIN BRANCH" : "")},
                  {"am_add1", value("A1")},
                  {"am_add3", value("A3")},
                  {"am_sr", value(base::decimal(99))}});
  }
  // name:am_sr of the accounts the area visits, and of all by record.
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    // The scan follows the order and filter that number_accounts leaves on the area, so the result
    // shows the selection and not just the stored numbers.
    act.scan([&](table::area& a) {
      out.push_back(base::rtrim(a.get("am_name").text()) + ":" + a.get("am_sr").number().str());
    });
    return out;
  }
  // Goes by record number, so it also reaches accounts outside the current selection.
  long sr_of(uint32_t rec) {
    act.go(rec);
    return static_cast<long>(act.get("am_sr").number().to_ll());
  }
  testing::setup_year y{"vemo_account_list"};
  table::area& act;
};

// Choices do not combine; one of them wins. Town MOGA with beat 3 lists AMAR, whose beat is 4, so
// the town beats the beat. An empty group with beat 4 lists AMAR but not CASH, so the beat beats
// the group. The GST choice beats the town, and the bank choice beats everything, bringing in CASH
// although the nature asked for is 1004. Numbers follow the names from 1.
TEST_F(account_list, the_last_choice_selects_and_numbers) {
  struct {
    const char* what;
    account_selection sel;
    std::vector<std::string> listed;
  } cases[] = {
      {"all", {}, {"AMAR:1", "BHAGAT:2", "CASH:3", "ZORAWAR:4"}},
      {"debtors", {.nature = "1004"}, {"BHAGAT:1", "ZORAWAR:2"}},
      {"beat then city", {.town = "MOGA", .beat = 3}, {"AMAR:1", "ZORAWAR:2"}},
      {"group then beat", {.group = "", .beat = 4}, {"AMAR:1"}},
      {"bank over all",
       {.nature = "1004", .town = "JAGRAON", .gst_only = true, .bank_only = true},
       {"AMAR:1", "CASH:2"}},
      {"gst over the town", {.town = "JAGRAON", .gst_only = true}, {"ZORAWAR:1"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(number_accounts(act, c.sel), static_cast<int>(c.listed.size()));
    EXPECT_EQ(listed(), c.listed);
    // The filter outlives number_accounts, so it is dropped before the next case.
    act.clear_filter();
  }
  EXPECT_STREQ(account_selection{.bank_only = true}.layout(), "actprn1");
  EXPECT_STREQ(account_selection{}.layout(), "actprn");
  // Accounts not selected keep their numbers.
  EXPECT_EQ(sr_of(3), 1);   // BHAGAT from the debtors
  EXPECT_EQ(sr_of(5), 99);  // the placeholder is never numbered
  // Values come back sorted and once each. CASH's blank town and its beat of 0 are left out.
  EXPECT_EQ(distinct_values(act, "am_town"), (std::vector<std::string>{"JAGRAON", "MOGA"}));
  EXPECT_EQ(distinct_values(act, "am_beat"), (std::vector<std::string>{"3", "4"}));
}

TEST_F(account_list, layouts_run_over_the_selection) {
  // The bank layout prints the bank name and drops BHAGAT, who has none; the plain layout does the
  // reverse.
  for (bool bank : {false, true}) {
    account_selection sel;
    sel.bank_only = bank;
    const platform::report_document doc = account_report(act, sel, VEMO_SOURCE_DIR "/layouts");
    std::string all;
    for (const std::string& t : doc.texts(0)) all += t + "\n";
    EXPECT_NE(all.find("AMAR"), std::string::npos) << all;
    EXPECT_EQ(all.find("a.<<"), std::string::npos);
    EXPECT_EQ(all.find("PUNJAB BANK") != std::string::npos, bank) << all;
    EXPECT_EQ(all.find("BHAGAT") != std::string::npos, !bank) << all;
    act.clear_filter();
  }
}

TEST_F(account_list, the_party_export_fills_the_debtors_and_creditors) {
  const std::string tpl = (y.program / "master.xlsx").string();
  {
    platform::workbook_writer wb(tpl);
    const int sh = wb.add_sheet("Sheet1");
    // Columns count from 0 here, while the checks below use letters: 0 is A, 10 is K and 27 is AB.
    wb.text(sh, 0, 0, "Contact Person");
    wb.text(sh, 0, 10, "Name");
    wb.text(sh, 0, 27, "Bank Name");
    wb.close();
  }
  struct {
    bool gst, bank;
    std::vector<std::string> names;
  } cases[] = {{false, false, {"AMAR", "BHAGAT", "ZORAWAR"}},
               {true, false, {"ZORAWAR"}},
               {true, true, {"AMAR"}}};
  for (auto& c : cases) {
    const std::string out = (y.program / "Master.xlsx").string();
    {
      // The template is opened again for each case, so names filled in for a longer list cannot
      // remain under a shorter one.
      platform::workbook_template book(tpl);
      EXPECT_EQ(fill_party_export(act, c.gst, c.bank, book), static_cast<int>(c.names.size()));
      book.save_as(out);
    }
    platform::workbook_template back(out);
    EXPECT_EQ(back.value("K1"), "Name");
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(back.value("K" + std::to_string(i + 2)), c.names[i]);
    // The cell below the last name must be empty, so nothing beyond the counted accounts was
    // written.
    EXPECT_EQ(back.value("K" + std::to_string(c.names.size() + 2)), "");
    if (c.gst && !c.bank) {
      EXPECT_EQ(back.value("X2"), "03ABCDE1234F1Z5");
      // The first two digits of a GSTIN are the state code, so Y2 is cut from the number in X2.
      EXPECT_EQ(back.value("Y2"), "03");
      EXPECT_EQ(back.value("R2"), "Sundry Debtors");
    }
    // With both choices set the bank wins: AMAR has a bank but no GSTIN. CASH has a bank too, but
    // is neither debtor nor creditor and stays out.
    if (c.bank) {
      EXPECT_EQ(back.value("AB2"), "PUNJAB BANK");
      EXPECT_EQ(back.value("AE2"), "MAIN BRANCH");
      EXPECT_EQ(back.value("V2"), "A1  A3");
    }
    // Only the sheet and the workbook part change.
    const auto before = parts(tpl), after = parts(out);
    // Must stop here on a difference, because the loop indexes both lists by the same position.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i].first, after[i].first);
      if (before[i].first != "xl/worksheets/sheet1.xml" && before[i].first != "xl/workbook.xml") {
        EXPECT_EQ(before[i].second, after[i].second) << before[i].first;
      }
    }
  }
}

}  // namespace
}  // namespace vemo::masters
