/*
 * Tests the checks on single print switches and the saving of the print setup. The checks are run
 * from a table of column, typed text and Esc flag, without any data. The save runs on a real year
 * folder, starting from an emptied printset table, and is called twice so that the making of the
 * row and its rewriting are both seen. It also writes to setup, whose row must already exist.
 */
#include "setup/printset.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "year.h"

namespace vemo::setup {
namespace {

// Columns differ in what they let through. Some take an empty value (lastrate), some take it with
// Esc alone (itemshow), some take anything with Esc (chl_pick), and def_list takes a 7 without it.
TEST(printset, switch_checks) {
  struct check {
    const char *column, *text;
    bool escape;
    const char* message;  // null: passes
  } checks[] = {
      {"prn_pan", "Y", false, nullptr},
      {"prn_pan", "y", false, nullptr},
      {"prn_pan", "X", false, " Y or N"},
      {"prn_tan", "", false, " Y or N"},
      {"bags", "N", false, nullptr},
      {"add_narr", "", false, "Additional Narration Column Y or N"},
      {"short_srch", "Q", false, "Item Search By Short Name Y or N"},
      {"allow_ret", "1", false, "Allow Vat Persons Retail Invoice Y or N"},
      {"hundi", "", false, "Hundi Bill  Y or N"},
      {"club_qty", "", false, "Club Qty for Same Rate And Item Y or N"},
      {"tax_abat", "", false, "Taxabatment Column Y or N"},
      {"stop_gu", "", false, "Restrict Un-Regd. Sale in Regd. Column Y or N"},
      {"roamt", "", true, " Y or N"},  // Esc does not pass here
      {"itemshow", "", true, nullptr},
      {"itemshow", "", false, " Y or N"},
      {"chl_pick", "Z", true, nullptr},
      {"addl_tax", "Z", true, nullptr},
      {"old_sltype", "Z", false, " Y or N"},
      {"lastrate", "", false, nullptr},
      {"purrtinv", " ", false, nullptr},
      {"purrtinv", "X", false, " Y or N"},
      {"margintax", "", false, nullptr},
      {"margintax", "X", false, "Margin Tax in Invoice Y or N"},
      {"inv_pfix", "", false, nullptr},
      {"inv_pfix", "X", false, "invoice PreFix Y or N"},
      {"inv_pfix", "X", true, nullptr},
      {"def_list", "7", false, nullptr},  // no check
      {"gst_prn", "ZZ", false, nullptr},
  };
  for (const check& c : checks) {
    SCOPED_TRACE(std::string(c.column) + " '" + c.text + "'");
    auto why = switch_refusal(c.column, c.text, c.escape);
    // A null message stands for no refusal, which is a different result from a refusal with an
    // empty text.
    if (c.message)
      EXPECT_EQ(why, std::optional<std::string>(c.message));
    else
      EXPECT_EQ(why, std::nullopt);
  }
  EXPECT_EQ(print_switches().size(), 32u);
}

TEST(printset, save_makes_the_row_of_an_empty_table_and_sets_the_reverse_charge_account) {
  testing::setup_year y("vemo_printset_save");
  table::session& s = *y.s;
  table::area& ps = s.use("printset", "printset", true);
  // Emptied so that the first save has no row to write to and must add one.
  ps.zap();
  table::area& st = s.use("setup");
  // Puts setup on its first row, where rev_tax is read after each save without another move.
  st.go_top();
  const uint32_t setup_rows = st.reccount();
  ASSERT_GE(setup_rows, 1u);

  // Column names are given in capitals and read back in small letters. NOSUCH has no column and is
  // passed over, and the second argument goes to rev_tax in setup, which must not gain a row.
  save_print_setup(s, {{"GST_PRN", "8A"}, {"BAGS", "Y"}, {"PRN_DEC", 3}, {"NOSUCH", "X"}}, "0042");
  ASSERT_EQ(ps.reccount(), 1u);
  ps.go_top();
  EXPECT_EQ(base::rtrim(ps.get("gst_prn").text()), "8A");
  EXPECT_EQ(ps.get("bags").text(), "Y");
  EXPECT_EQ(ps.get("prn_dec").number(), base::decimal(3));
  EXPECT_EQ(st.reccount(), setup_rows);
  EXPECT_EQ(st.get("rev_tax").text(), "0042");

  // An empty account clears the 0042 left by the first save; it does not mean "leave as it is".
  save_print_setup(s, {{"GST_PRN", "1 "}, {"BAGS", "N"}}, "");
  EXPECT_EQ(ps.reccount(), 1u) << "the one row is written again";
  ps.go_top();
  EXPECT_EQ(ps.get("gst_prn").text(), "1 ");
  EXPECT_EQ(base::rtrim(st.get("rev_tax").text()), "");
}

}  // namespace
}  // namespace vemo::setup
