/*
 * Runs modiinv over a year folder and checks the columns and values that its schema levels leave
 * behind. The fixture can halt the climb: before_step is called with a block and a step index, and
 * throwing stop_here from it leaves the folder partly upgraded. A test can then add data that a
 * later level reads and call modiinv again to finish. Tables are closed between these stages,
 * because modiinv works on the same files and session.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "billing_folder.h"
#include "data/account_code.h"
#include "data/schema/catalogue.h"
#include "data/schema/level_fills.h"
#include "data/schema/modiinv.h"
#include "table/alter.h"
#include "table/format/dbf.h"
#include "table/format/file.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;
using base::decimal;
using table::value;
using testing::stop_here;

class ladder_test : public testing::billing_folder {
 protected:
  // Closes the whole session afterwards, so an area reference taken earlier must not be used after
  // this call. Records count from 1.
  void set(const std::string& table, const table::changes& cols, uint32_t recno = 1) {
    auto& a = s.use(table, "fixture");
    a.go(recno);
    a.replace(cols);
    s.close_all();
  }
  // A start that stops where the block storing `stores` begins.
  void stop_before(int stores) {
    // Matches the level a block stores, not its place in the list: stop_before(14) leaves the
    // folder at 13. stores is captured by value, since the hook is kept in u.
    u.before_step = [stores](const level_block& b, size_t) {
      if (b.stores == stores) throw stop_here();
    };
    EXPECT_THROW(modiinv(u), stop_here);
    // Left in place, the hook would stop the next modiinv too. Closing follows because the
    // exception may have left tables open.
    u.before_step = nullptr;
    s.close_all();
  }
  // A folder that has been through update1: the ladder has not begun.
  void to_level_13() {
    stop_before(14);
    ASSERT_EQ(stored_level(s), 13);
  }
};

TEST_F(ladder_test, a_folder_at_13_reaches_24_and_stays_there) {
  add_row("items", {{"item_code", "0001"}, {"item_desc", "SUGAR"}});
  add_row("items", {{"item_code", "0002"}, {"item_desc", "RICE"}});
  add_row("invsetup", {{"sl_code", "GTX"}});
  add_row("invsetup", {{"sl_code", "GTU"}});
  // This name feeds am_ptynew below, which keeps the letters and drops points, blanks, ampersand
  // and slash: ABSONSTRADERS.
  add_row("actmst", {{"am_code", "0040"}, {"am_name", "A.B. & SONS / TRADERS"}});
  to_level_13();
  set("items", {{"sgst", decimal::parse("2.5")}, {"igst", 5}, {"adl_tax", decimal::parse("160")}});
  modiinv(u);
  EXPECT_EQ(stored_level(s), 24);

  // Level, table, column, type, width and decimals, then the texts expected in the first and
  // second row. Widths are those after the whole climb, so a column of level 13 may show what
  // level 15 made of it. The rates were set on item 1 alone, hence osgst 2.500 there and 0.000 on
  // item 2.
  const testing::column_case cases[] = {
      {13, "printset", "manual_tax", 'C', 1, 0, "N"},
      {13, "billmst", "im_ptytin", 'C', 15, 0, nullptr},
      {13, "items", "extcess", 'C', 1, 0, "N", "N"},
      {13, "billdata", "id_currate", 'N', 11, 4, nullptr},  // widened at 15
      {14, "tpt_mast", "tpt_gstin", 'C', 15, 0, nullptr},
      {14, "srmst", "im_notpad", 'M', 10, 0, nullptr},
      {15, "items", "sgst", 'N', 6, 3, "2.500"},
      {15, "invsetup", "g_cgst", 'N', 6, 3, nullptr},
      {15, "mfg_comp", "used_unit", 'C', 4, 0, nullptr},
      {15, "items", "item_short", 'C', 25, 0, nullptr},
      {15, "printset", "ewayauto", 'C', 1, 0, "Y"},
      {15, "printset", "batch", 'C', 1, 0, ""},
      {15, "sysinfo.ini", "inv_salrep", 'C', 1, 0, "Y"},
      {15, "items", "item_rate2", 'N', 12, 3, nullptr},
      {15, "items", "item_rate5", 'N', 12, 3, nullptr},
      {15, "srmst", "im_refno", 'C', 16, 0, nullptr},
      {15, "prmst", "im_refno", 'C', 16, 0, nullptr},
      {15, "setup2", "act_alpha", 'C', 1, 0, ""},
      {15, "mr_trn", "mrt_ref", 'C', 16, 0, nullptr},
      {15, "items", "showstk", 'C', 1, 0, "Y", "Y"},
      {16, "invsetup", "tcs_per", 'N', 6, 3, nullptr},
      {16, "srmst", "im_tcsrt", 'N', 6, 3, nullptr},
      {16, "invsetup", "rev_chg", 'C', 1, 0, "N", "N"},
      {16, "printset", "in_itcyn", 'C', 1, 0, "Y"},
      {17, "logdet", "l_tmp2", 'C', 200, 0, nullptr},
      {17, "setup2", "smst4", 'C', 20, 0, ""},
      {17, "purmst", "im_rem3", 'C', 225, 0, nullptr},
      {18, "invsetup", "margin_yn", 'C', 1, 0, "N", "N"},
      {18, "printset", "in_prefix", 'C', 120, 0, ""},
      {18, "invsetup", "predet", 'C', 120, 0, "", ""},
      {19, "printset", "einv_apip", 'C', protected_width, 0, ""},
      {19, "setup2", "tkn_eway", 'C', protected_width, 0, ""},
      {19, "actmst", "am_add3", 'C', 60, 0, nullptr},
      {19, "audit", "doc_dt", 'D', 8, 0, nullptr},
      {19, "printset", "item_alpha", 'C', 2, 0, ""},
      {20, "printset", "euro", 'N', 8, 2, "0.00"},
      {21, "printset", "bartype", 'N', 1, 0, "1"},
      {21, "billdata", "id_batch", 'C', 20, 0, nullptr},
      {22, "stamp", "what_token", 'C', 192, 0, ""},
      {22, "actmst", "am_ptynew", 'C', 70, 0, "ABSONSTRADERS"},
      {22, "printset", "ratelist", 'C', 1, 0, "Y"},
      {22, "printset", "tcstxb", 'C', 1, 0, "W"},
      {23, "billmst", "im_eway", 'C', 35, 0, nullptr},
      {23, "mr_trn", "mrt_nart", 'C', 150, 0, nullptr},
      {23, "printset", "chl_prn", 'C', 1, 0, "H"},
      {23, "printset", "chlrtlist", 'N', 1, 0, "7"},
      {23, "items", "pack_rate", 'C', 1, 0, "N", "N"},
      {24, "items", "osgst", 'N', 6, 3, "2.500", "0.000"},
      {24, "items", "oigst", 'N', 5, 2, "5.00"},
      {24, "items", "oadl_tax", 'N', 6, 2, "160.00"},
      {24, "chlmst", "im_gstyn", 'C', 1, 0, nullptr},
  };
  expect_columns(cases);

  // Level 24 repeats its tests: later rates leave the previous ones as they stood.
  set("items", {{"sgst", 9}});
  // sgst is now 9 while osgst holds 2.5 from the first climb. The snapshot is taken after that
  // edit, so the second start may write neither osgst nor anything else.
  const auto before = files();
  modiinv(u);
  EXPECT_EQ(stored_level(s), 24);
  EXPECT_EQ(text("items", "osgst"), "2.500");
  EXPECT_TRUE(files() == before);
}

TEST_F(ladder_test, values_filled_from_other_data) {
  stop_before(16);  // at level 15, which fills the purchases' bill numbers
  // Account 0100 has a PSR purchase and a later PCR one and ends with PCR; 0200 has just a PSR
  // one. The cash purchase of 0001 gives no pltype. The bill number joins the trimmed series and
  // the number: A and 15 make A15, and without a series 15 stands alone.
  auto& pur = s.use("purmst");
  pur.append({{"im_psr", " A "}, {"im_num", 15}, {"im_ccode", "0100"}, {"im_sltype", "PSR"}});
  pur.append({{"im_num", 15}, {"im_ccode", "0200"}, {"im_sltype", "PSR"}});
  pur.append({{"im_num", 16}, {"im_ccode", "0100"}, {"im_sltype", "PCR"}});
  pur.append({{"im_num", 17}, {"im_ccode", "0001"}, {"im_sltype", "CSH"}});
  s.close_all();
  add_row("purdata", {{"id_psr", "B"}, {"id_num", 7}});
  // 0100 appears twice: the first account row is filled and its duplicate, row 4, stays blank.
  for (const char* code : {"0100", "0200", "0001", "0100"}) add_row("actmst", {{"am_code", code}});
  add_row("invsetup", {{"sl_code", "GTX"}});
  // A print setup with a prefix typed before level 18.
  auto p = table::dbf_store::open(table::disk(), (year / "printset.dbf").string(), true);
  table::add_column(*p, {"IN_PREFIX", 'C', 120}, value("INV/"));
  p.reset();
  modiinv(u);
  const testing::value_case cases[] = {
      {"purmst", "im_bno", 1, "A15"},   {"purmst", "im_bno", 2, "15"},  {"purdata", "id_bno", 1, "B7"},
      {"actmst", "pltype", 1, "PCR"},   {"actmst", "pltype", 2, "PSR"}, {"actmst", "pltype", 3, ""},
      {"actmst", "pltype", 4, ""},      {"invsetup", "predet", 1, "INV/"},
  };
  expect_values(cases);
}

TEST_F(ladder_test, gst_tds_accounts_are_appended_once_with_consecutive_codes) {
  struct scheme {
    const char* alpha;
    std::vector<const char*> codes;
    std::vector<const char*> made;
    bool stopped_after_append;  // the first start stopped after its first account
  };
  // New codes follow the highest code of the chosen letter. With no letter 0041 leads to 0042 and
  // A900 does not count; with A the next after A012 is A013, whatever 0999 and B500 say.
  const scheme cases[] = {{"", {"0001", "0041", "A900"}, {"0042", "0043", "0044"}, false},
                          {"A", {"0001", "0999", "A012", "B500"}, {"A013", "A014", "A015"}, true}};
  const char* names[] = {"SGST-TDS PAYABLE", "CGST-TDS PAYABLE", "IGST-TDS PAYABLE"};
  const char* cols[] = {"tdssgst", "tdscgst", "tdsigst"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    reset_year();
    for (const char* code : c.codes) add_row("actmst", {{"am_code", code}});
    // A start stops inside the step of the accounts: setup2 names the first one.
    u.before_step = [](const level_block& b, size_t i) {
      if (b.level == 22 && b.steps[i].what == act::run) throw stop_here();
    };
    EXPECT_THROW(modiinv(u), stop_here);
    u.before_step = nullptr;
    s.close_all();
    set("setup2", {{"act_alpha", c.alpha}});
    {
      // Names the first account in setup2 by hand, the state of a start stopped in mid-step. The
      // account itself is missing in the first case and present in the second; both must end with
      // three accounts and no fourth.
      auto t = table::dbf_store::open(table::disk(), (year / "setup2.dbf").string(), true);
      table::add_column(*t, {"TDSSGST", 'C', 4}, value(c.made[0]));
    }
    if (c.stopped_after_append) add_row("actmst", {{"am_code", c.made[0]}, {"am_name", names[0]}});
    modiinv(u);
    EXPECT_EQ(stored_level(s), 24);
    const size_t n = c.codes.size();
    EXPECT_EQ(s.use("actmst").reccount(), n + 3);
    s.close_all();
    for (size_t i = 0; i < 3; ++i) {
      const auto r = uint32_t(n + 1 + i);
      EXPECT_EQ(text("actmst", "am_code", r), c.made[i]);
      EXPECT_EQ(text("actmst", "am_name", r), names[i]);
      EXPECT_EQ(text("setup2", cols[i]), c.made[i]);
      // This row came from add_row above with code and name alone, so its other columns say
      // nothing about modiinv.
      if (i == 0 && c.stopped_after_append) continue;
      EXPECT_EQ(text("actmst", "am_type", r), "0603");
      EXPECT_EQ(text("actmst", "am_natu", r), "Sundry Payables");
      EXPECT_EQ(text("actmst", "am_sbar", r), "11");
    }
  }
}

// A year made before the master widths were set: the billing start widens them.
TEST_F(ladder_test, a_year_at_the_top_gets_the_master_widths_at_its_next_start) {
  add_row("actmst", {{"am_code", "0040"}, {"am_state", "PUNJAB"}, {"am_lsc", "ATTARI"}});
  modiinv(u);
  {
    // Narrows the columns while the stored level stays at 24, so the widening cannot depend on a
    // level still to come. Both texts fit the narrow widths (ATTARI takes 6 of 20), so neither is
    // cut here.
    auto t = table::dbf_store::open(table::disk(), (year / "actmst.dbf").string(), true);
    for (auto [name, w] : {std::pair{"AM_STATE", 25}, {"AM_TIN", 11}, {"COUNTRY", 25}, {"AM_LSC", 20},
                           {"AM_LGLNM", 60}})
      table::change_column(*t, name, 'C', w);
  }
  modiinv(u);
  EXPECT_EQ(stored_level(s), 24);
  for (auto [name, w] :
       {std::pair{"am_state", 35}, {"am_tin", 15}, {"country", 30}, {"am_lsc", 60}, {"am_lglnm", 70}})
    EXPECT_EQ(width_of(s, "actmst", name), w) << name;
  EXPECT_EQ(text("actmst", "am_state"), "PUNJAB");
  EXPECT_EQ(text("actmst", "am_lsc"), "ATTARI");
}

TEST(protected_width_for, holds_the_protected_form_of_the_clear_width) {
  EXPECT_EQ(protected_width_for(15), protected_width);
  // 140 bytes make 47 groups of three, the last one padded, so 188 characters; the mark adds four,
  // which gives 192.
  EXPECT_EQ(protected_width_for(100), 192);  // "$v1$" + base64 of 24 + 16 + 100 bytes
}

}  // namespace
}  // namespace vemo::data
