/*
 * Runs modiinv on small seeded year folders and checks the columns it adds, the values it carries
 * over and its recovery from an interrupted run. The tests work on the fixture's year folder
 * through its session s and its upgrade object u. The hook u.before_step is called ahead of a
 * step, and throwing stop_here from it cuts the run at a chosen place. Results are then read back
 * by row number, so the order in which rows are added matters. The last test calls
 * party_state_code directly and needs no folder.
 */
#include "data/schema/update1.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "billing_folder.h"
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

class update1_test : public testing::billing_folder {
 protected:
  // Opens the table's file directly instead of through the session s, to give a folder a column
  // that it has before modiinv runs.
  void add_to(const std::string& table, const table::field& f, const value& v = {}) {
    auto t = table::dbf_store::open(table::disk(), (year / (table + ".dbf")).string(), true);
    table::add_column(*t, f, v);
  }
  // Every table of the year folder with its columns as "NAME C 4 0 ...", and its row count.
  std::map<std::string, std::string> shape() {
    // Keyed by file name, so two results compare equal whatever order the directory is walked in.
    // Only row counts and column definitions go in: a missing, moved or resized column or an extra
    // row shows, a changed cell value does not.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(year)) {
      if (e.path().extension() != ".dbf") continue;
      auto t = table::dbf_store::open(table::disk(), e.path().string(), false, true);
      // An empty table with one character column of width 4 reads "0 rows: NAME C4,0".
      std::string d = std::to_string(t->count()) + " rows:";
      for (const auto& f : t->layout().fields())
        d += " " + f.name + " " + f.type + std::to_string(f.len) + "," + std::to_string(f.dec);
      out[e.path().filename().string()] = d;
    }
    return out;
  }
  void seed() {
    // Later tests rely on these rows. 0057 is the highest numeric item code and A123 is not a
    // number, so the placeholder item gets 0058.
    add_row("items", {{"item_code", "0001"}, {"item_desc", "SUGAR"}});
    add_row("items", {{"item_code", "0057"}, {"item_desc", "  Apple"}});
    add_row("items", {{"item_code", "A123"}, {"item_desc", "RICE"}});
    add_row("invsetup", {{"sl_code", "GTX"}});
    add_row("invsetup", {{"sl_code", "GTU"}});
    // One balance of each sign: modiinv derives am_cldc "CR" from -250, blank from 0 and "DR" from
    // 75.50.
    add_row("actmst", {{"am_code", "0002"}, {"am_clbal", -250}});
    add_row("actmst", {{"am_code", "0003"}, {"am_clbal", 0}});
    add_row("actmst", {{"am_code", "0004"}, {"am_clbal", decimal::parse("75.50")}});
  }
  // Gives each interrupted run the same starting folder, so nothing done by the run before it can
  // hide a step that was left out.
  void reset_seeded() {
    reset_year();
    seed();
  }
};

TEST_F(update1_test, the_columns_widths_and_first_values_of_each_level) {
  seed();
  // The start stops where the ladder begins, so the folder shows update1's work.
  u.before_step = [](const level_block& b, size_t) {
    // Thrown before the first step of the block that stores 14, so the blocks before it are
    // complete and the stored level is still 13 at the end of the test.
    if (b.stores == 14) throw stop_here();
  };
  EXPECT_THROW(modiinv(u), stop_here);
  // The exception leaves modiinv midway, so the session's tables are closed before the columns are
  // examined.
  s.close_all();
  // The widths are those after level 13, not those a column was first made with: id_pklist is
  // expected at 50. A nullptr marks a column without an expected value. The invsetup cases carry
  // two values because seed gives that table two rows; inclexcise, for one, is "N" in the first
  // and blank in the second.
  const testing::column_case cases[] = {
      {0, "actmst", "am_crlimit", 'N', 12, 2, "0.00"},
      {0, "actmst", "am_cldc", 'C', 2, 0, "CR"},
      {0, "billdata", "id_idesc", 'C', 150, 0, nullptr},
      {0, "billdata", "id_notpad", 'M', 10, 0, nullptr},
      {0, "printset", "itemshow", 'C', 1, 0, "N"},
      {0, "printset", "def_list", 'N', 1, 0, "1"},
      {0, "printset", "oth_head", 'C', 80, 0, nullptr},  // made by the start at 80
      {0, "invsetup", "ro_prn", 'C', 25, 0, "R/Off", "R/Off"},
      {0, "invsetup", "post_prn", 'C', 25, 0, "Add Postage", "Add Postage"},
      {0, "setup", "maincomm", 'C', 50, 0, ""},
      {1, "saleret", "im_ctrn", 'N', 5, 0, nullptr},
      {1, "saletrn", "id_cost", 'N', 10, 3, nullptr},
      {1, "printset", "col_unit", 'C', 1, 0, "Y"},
      {1, "printset", "fth_discnm", 'C', 25, 0, "Discount"},  // present: not overwritten
      {1, "printset", "service", 'C', 1, 0, "N"},
      {1, "printset", "export", 'C', 1, 0, "N"},
      {1, "items", "item_wgt", 'N', 10, 3, "0.000"},
      {2, "invsetup", "inclexcise", 'C', 1, 0, "N", ""},
      {2, "printset", "bank_ac", 'C', 80, 0, nullptr},
      {3, "printset", "ferrit", 'C', 1, 0, "N"},
      {3, "billmst", "im_agtcom", 'N', 7, 3, nullptr},
      {3, "stamp", "dubai", 'C', 1, 0, nullptr},
      {4, "items", "exl_col", 'C', 2, 0, ""},
      {4, "stkin", "stk_agtcd", 'C', 4, 0, nullptr},
      {5, "vou_trn", "vou_pno", 'N', 5, 0, nullptr},
      {5, "mr_trn", "mrt_pno", 'N', 5, 0, nullptr},
      {5, "printset", "sawsize", 'C', 1, 0, "N"},
      {6, "printset", "stk_neg", 'C', 1, 0, "Y"},
      {6, "pursetup", "taxpaidnm", 'C', 35, 0, nullptr},
      {6, "items", "item_rate5", 'N', 10, 2, "0.00"},
      {6, "billdata", "id_pklist", 'C', 50, 0, nullptr},  // added at 20 by level 0
      {7, "billmst", "c_lmark", 'C', 70, 0, nullptr},
      {7, "mr_trn", "mrt_idesc", 'C', 100, 0, nullptr},
      {8, "setup", "smspswd", 'C', protected_width, 0, ""},
      {8, "setup", "sendsms", 'C', 1, 0, "N"},
      {8, "pursetup", "comm_ac", 'C', 4, 0, nullptr},
      {9, "pt_it_rt", "it_gpdisc", 'N', 5, 2, nullptr},
      {9, "setup", "smsoth", 'C', 32, 0, ""},
      {10, "printset", "agent", 'C', 1, 0, "Y"},
      {10, "items", "item_short", 'C', 15, 0, nullptr},
      {10, "billdata", "id_idesc2", 'C', 50, 0, nullptr},
      {10, "purmst", "im_pbdt", 'D', 8, 0, nullptr},
      {11, "stamp", "act_inv", 'C', 1, 0, "Y"},
      {11, "printset", "bar_rate", 'N', 1, 0, "1"},
      {11, "billmst", "im_notpad", 'M', 10, 0, nullptr},
      {12, "pomst", "im_vr", 'C', 1, 0, nullptr},
      {12, "items", "adl_tax", 'N', 6, 2, "0.00"},
      {12, "mr_trn", "mrt_sgrt", 'N', 5, 2, nullptr},
      {12, "mr_trn", "mrt_igrt", 'N', 6, 2, nullptr},
      {12, "invsetup", "vatgst", 'C', 1, 0, "V", "V"},
      {12, "vatsetup", "group", 'C', 50, 0, nullptr},
      {12, "printset", "gst_prn", 'C', 2, 0, "1"},
      {12, "printset", "iec_no", 'C', 30, 0, ""},
      {12, "printset", "igst_ref", 'C', 4, 0, ""},
      {12, "stamp", "inv_updt", 'C', 20, 0, nullptr},
      {13, "prdata", "id_pagrt", 'N', 6, 2, nullptr},
      {13, "invsetup", "inv_rem", 'C', 200, 0, ""},
      {13, "vou_trn", "vou_pos", 'C', 25, 0, nullptr},
      {13, "actmst", "gst_rc", 'C', 1, 0, ""},
      {13, "srmst", "im_refdt", 'D', 8, 0, nullptr},
  };
  expect_columns(cases);
  EXPECT_EQ(stored_level(s), 13);
}

TEST_F(update1_test, a_start_stopped_inside_a_level_is_finished_by_the_next) {
  seed();
  modiinv(u);
  // The layout after an uninterrupted run, against which each resumed run is compared.
  const auto whole = shape();
  // (block, step) where the first start stops: the block is found by its level
  // and the value it stores.
  struct stop {
    // Both numbers are needed to name a block, since blocks can share a level: sawsize2 belongs to
    // the one from 12 that stores 12, igst_ref to the one from 12 that stores 13.
    int level, stores;
    const char* at_column;  // the step adding this column
  };
  const stop stops[] = {{0, 1, "am_cldc"}, {0, 1, "im_list"}, {1, 2, "im_ctrn"}, {5, 6, "col_free"},
                        {10, 11, "im_pbdt"}, {12, 12, "sawsize2"}, {12, 13, "igst_ref"}, {13, 13, "im_pos"},
                        {13, 14, "im_ptytin"}, {15, 16, "act_alpha"}, {15, 16, "im_bno"}, {17, 18, "pltype"},
                        {18, 19, "predet"}};
  for (const auto& st : stops) {
    SCOPED_TRACE(std::string(st.at_column) + " of level " + std::to_string(st.level));
    reset_seeded();
    // Stops by column name, not by step index, so steps can be inserted into a block without
    // moving the stops. The throw comes before the named column is added, while the block's
    // earlier steps are already on disk.
    u.before_step = [&](const level_block& b, size_t i) {
      if (b.level == st.level && b.stores == st.stores && b.steps[i].c.c.name == st.at_column) throw stop_here();
    };
    EXPECT_THROW(modiinv(u), stop_here);
    // Without this the second run would stop at the same column again.
    u.before_step = nullptr;
    s.close_all();
    // A block's new level is stored after its steps, so the interrupted block starts again from
    // its first step. Its steps must therefore stand being repeated on a folder that already has
    // some of them.
    EXPECT_EQ(stored_level(s), st.level);
    modiinv(u);
    EXPECT_EQ(stored_level(s), 24);
    // The row counts in shape also catch a second placeholder item added by the repeated run.
    EXPECT_EQ(shape(), whole);
    // shape does not see values, so a derived one is checked too: account 0004 with 75.50 must be
    // "DR" even when the run stopped just before am_cldc was added.
    EXPECT_EQ(text("actmst", "am_cldc", 3), "DR");
  }
}

TEST_F(update1_test, old_data_is_carried_into_the_new_columns) {
  seed();
  // An older folder: a printset with kostel "Y", older columns and kinds of bill.
  create_by_copy(s, org.year.org_path, "printset", layout(printset_columns()));
  // The column has to exist before the row below can fill it. Its "Y" is expected to arrive in
  // service, while "MINE" in fst_copy gives way to the standard wording.
  add_to("printset", {"KOSTEL", 'C', 1}, "Y");
  add_row("printset", {{"kostel", "Y"}, {"fst_copy", "MINE"}});
  add_to("billdata", {"ID_BAG", 'N', 5});
  add_to("billmst", {"IM_DRIVER", 'C', 35});
  // Starts at 10,2 and ends at width 11 with three decimals, so 12.50 becomes 12.500 and the seven
  // places before the point are kept.
  add_to("mr_trn", {"MRT_RATE", 'N', 10, 2});
  add_to("actmst", {"AM_GSTIN", 'C', 15});
  add_row("billdata", {{"id_num", 1}, {"id_bag", 3}});
  add_row("billdata", {{"id_num", 1}, {"id_bag", 0}});
  add_row("mr_trn", {{"mrt_num", 1}, {"mrt_rate", decimal::parse("12.50")}});
  // Parties: in the company's state, in another state by GSTIN or by name, of no known state.
  add_row("actmst", {{"am_code", "0005"}, {"am_state", "DELHI"}, {"am_gstin", "07BBBBB1111B1Z1"}});
  add_row("actmst", {{"am_code", "0006"}, {"am_state", "HARYANA"}, {"am_gstin", "06CCCCC2222C1Z2"}});
  add_row("actmst", {{"am_code", "0007"}, {"am_state", " Haryana "}});
  add_row("actmst", {{"am_code", "0008"}, {"am_state", "NOWHERE"}});
  add_row("actmst", {{"am_code", "0001"}, {"am_state", "DELHI"}});
  // These become bills 1 to 6. Party 0007 has no GSTIN, so " Haryana " is trimmed and matched by
  // name to give "06-Haryana". The place stays blank for 0008 with its unknown state, for 0001
  // although its state is DELHI, and for 0999, which has no account row.
  for (const char* party : {"0005", "0006", "0007", "0008", "0001", "0999"})
    add_row("billmst", {{"im_vr", "S"}, {"im_ccode", party}, {"im_agt", "A1"}});
  // Bill 7 has no im_agt, so its im_agcode must stay blank, where bill 1 takes over "A1".
  add_row("billmst", {{"im_vr", "G"}, {"im_ccode", "0005"}});
  modiinv(u);

  // The number is the row, counted from 1. In actmst the three accounts of seed come first, so row
  // 4 is party 0005 with a GSTIN and row 6 is 0007 without one.
  const testing::value_case cases[] = {
      {"billdata", "id_bags", 1, "3"},      {"billdata", "id_bags", 2, "0"},
      {"printset", "service", 1, "Y"},      {"printset", "export", 1, "N"},
      {"printset", "col_disc", 1, "N"},     {"printset", "fst_copy", 1, "ORIGINAL FOR RECIPIENT"},
      {"billmst", "im_agcode", 1, "A1"},    {"billmst", "im_agcode", 7, ""},
      {"billmst", "im_pos", 1, "07-DELHI"}, {"billmst", "im_pos", 2, "06-HARYANA"},
      {"billmst", "im_pos", 3, "06-Haryana"}, {"billmst", "im_pos", 4, ""},
      {"billmst", "im_pos", 5, ""},         {"billmst", "im_pos", 6, ""},
      {"actmst", "am_cldc", 1, "CR"},       {"actmst", "am_cldc", 2, ""},
      {"actmst", "am_cldc", 3, "DR"},       {"actmst", "gst_rc", 4, "R"},
      {"actmst", "gst_rc", 6, ""},          {"mr_trn", "mrt_rate", 1, "12.500"},
      {"items", "item_code", 4, "0058"},
  };
  expect_values(cases);
  EXPECT_EQ(columns("billmst").width("im_driver"), 35);
  EXPECT_EQ(columns("mr_trn").width("mrt_rate"), 11);
  EXPECT_EQ(s.use("items").reccount(), 4u);  // "  Apple" is upper case: the placeholder is added
  s.close_all();
  EXPECT_EQ(text("items", "item_desc", 4), "a.<<CREATE NEW ITEMS>>");
}

// The column changes from text to number: its old text "KGS" replaces "PCS" in item_unit, and
// item_pack restarts at zero.
TEST_F(update1_test, an_older_text_item_pack_moves_to_the_unit) {
  add_to("items", {"ITEM_PACK", 'C', 10});
  add_row("items", {{"item_code", "0001"}, {"item_desc", "apple"}, {"item_unit", "PCS"}, {"item_pack", "KGS"}});
  modiinv(u);
  EXPECT_EQ(text("items", "item_unit"), "KGS");
  EXPECT_EQ(text("items", "item_pack"), "0.000");
  EXPECT_EQ(s.use("items").reccount(), 1u);  // a description beginning with "a" holds the placeholder off
}

TEST_F(update1_test, purchases_are_numbered_once_with_their_lines_stock_rows_and_voucher_lines) {
  // Three purchases made before the folder had entry numbers.
  s.use("billmst", "bm");
  s.close_all();
  {
    // The purchase tables start as copies of the still empty bill tables, which gives them the
    // same columns. The enclosing block releases both files before rows are added.
    auto from = table::dbf_store::open(table::disk(), (year / "billmst.dbf").string(), false);
    from->copy_to(table::disk(), (year / "purmst.dbf").string(), table::table_format::older);
    auto lines = table::dbf_store::open(table::disk(), (year / "billdata.dbf").string(), false);
    lines->copy_to(table::disk(), (year / "purdata.dbf").string(), table::table_format::older);
  }
  const base::date d = base::date(2024, 5, 2);
  // Entry numbers follow row order, not im_num: these three get 1, 2 and 3. Number 7 occurs for
  // two parties, so a purchase is identified only by number and party together.
  add_row("purmst", {{"im_vr", "P"}, {"im_num", 7}, {"im_ccode", "0100"}, {"im_date", d}});
  add_row("purmst", {{"im_vr", "P"}, {"im_num", 3}, {"im_ccode", "0100"}});
  add_row("purmst", {{"im_vr", "O"}, {"im_num", 7}, {"im_ccode", "0200"}});
  // 3 with 0100 is the second purchase and 7 with 0200 the third. No purchase has 7 with 0300, so
  // that line keeps 0.
  add_row("purdata", {{"id_num", 3}, {"id_ccode", "0100"}});
  add_row("purdata", {{"id_num", 7}, {"id_ccode", "0200"}});
  add_row("purdata", {{"id_num", 7}, {"id_ccode", "0300"}});
  // The reference is zero-padded text, yet it must match the numeric 7. The SL row agrees in
  // number and party but is no purchase row, so it keeps 0.
  add_row("mr_trn", {{"mrt_ref", "0000000007"}, {"mrt_acode", "0100"}, {"mrt_type", "PV"}});
  add_row("mr_trn", {{"mrt_ref", "0000000007"}, {"mrt_acode", "0100"}, {"mrt_type", "SL"}});
  // Number and supplier alone are not enough here: the second line differs from the first only in
  // vou_abc and stays at 0.
  add_row("vou_trn", {{"vou_bno", "3"}, {"vou_supp", "0100"}, {"vou_type", "PV"}, {"vou_abc", "P"}});
  add_row("vou_trn", {{"vou_bno", "3"}, {"vou_supp", "0100"}, {"vou_type", "PV"}, {"vou_abc", "X"}});
  add_row("vou_trn", {{"vou_bno", "7"}, {"vou_supp", "0200"}, {"vou_type", "PV"}, {"vou_abc", "P"}});
  modiinv(u);
  const testing::value_case cases[] = {
      {"purmst", "im_pno", 1, "1"},  {"purmst", "im_pno", 2, "2"},  {"purmst", "im_pno", 3, "3"},
      {"purdata", "id_pno", 1, "2"}, {"purdata", "id_pno", 2, "3"}, {"purdata", "id_pno", 3, "0"},
      {"mr_trn", "mrt_pno", 1, "1"}, {"mr_trn", "mrt_pno", 2, "0"}, {"vou_trn", "vou_pno", 1, "2"},
      {"vou_trn", "vou_pno", 2, "0"}, {"vou_trn", "vou_pno", 3, "3"},
      {"purmst", "im_pbdt", 1, "20240502"}, {"purmst", "im_num", 1, "7"},
  };
  expect_values(cases);
  // The column is widened to 12 while the 7 in it is kept.
  EXPECT_EQ(columns("purmst").width("im_num"), 12);
}

TEST(party_state_code, from_the_gstin_else_from_the_state_name) {
  struct c {
    const char *gstin, *state, *code;
  };
  // A GSTIN's leading digits win over the state name: 06 despite DELHI. "URP" has no digits to
  // use, so KERALA decides. Names match without regard to case or outer blanks, and an unknown one
  // gives an empty code.
  const c cases[] = {{"06CCCCC2222C1Z2", "DELHI", "06"}, {"", " Tamil Nadu ", "33"}, {"", "ORISSA", "21"},
                     {"URP", "KERALA", "32"},             {"", "", ""},               {"", "ATLANTIS", ""}};
  for (const auto& x : cases) EXPECT_EQ(party_state_code(x.gstin, x.state), x.code) << x.gstin << x.state;
}

}  // namespace
}  // namespace vemo::data
