// The rules of the GST tax row grid.
#include "setup/gstsetup.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "table/session.h"

namespace vemo::setup {
namespace {

using base::decimal;
using table::value;

// Typing 18 stands for the whole rate and gives 9 and 9, while typing 9 is taken as a half already
// and is copied to the CGST cell. A rate outside both sets, such as 40, 3 or 0.25, stays as typed
// and leaves CGST alone.
TEST(gstsetup_rules, the_sgst_cell_splits_whole_rates_and_copies_halves) {
  struct c {
    const char *typed, *sgst, *cgst;
  } cases[] = {{"18", "9", "9"},  {"12", "6", "6"}, {"5", "2.5", "2.5"},   {"28", "14", "14"},
               {"9", "9", "9"},   {"6", "6", "6"},  {"2.5", "2.5", "2.5"}, {"14", "14", "14"},
               {"40", "40", "7"}, {"3", "3", "7"},  {"0.25", "0.25", "7"}, {"0", "0", "7"}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.typed);
    const decimal t = decimal::parse(k.typed);
    EXPECT_EQ(sgst_after_sgst(t), decimal::parse(k.sgst));
    // The 7 is the CGST held before typing. It differs from the halves in the table, so a 7 that
    // comes back proves the cell was kept and not copied.
    EXPECT_EQ(cgst_after_sgst(t, decimal(7)), decimal::parse(k.cgst));
  }
}

TEST(gstsetup_rules, type_and_yn_cells) {
  for (const char* ok : {"S", "s", "Sale", "purc", "P", "sa", "Sxyz"})
    EXPECT_TRUE(type_ok(ok)) << ok;
  // The first letter decides, so Sxyz passes above, but an empty cell or a space has no S or P to
  // go by.
  for (const char* bad : {"", "X", " ", "1"}) EXPECT_FALSE(type_ok(bad)) << bad;
  EXPECT_EQ(type_stored("s"), "Sale");
  EXPECT_EQ(type_stored("SALE"), "Sale");
  EXPECT_EQ(type_stored("p"), "Purc");
  EXPECT_EQ(type_stored("sa"), "sa") << "made so only on leaving";
  EXPECT_EQ(type_on_exit("sa"), "Sale");
  EXPECT_EQ(type_on_exit("pu"), "Purc");
  EXPECT_EQ(yn_cell("y"), "Y");
  EXPECT_EQ(yn_cell("n"), "N");
  EXPECT_EQ(yn_cell(""), "");
  // A refused entry gives nullopt, which keeps it apart from the empty string that an emptied cell
  // gives.
  EXPECT_EQ(yn_cell("x"), std::nullopt);
}

TEST(gstsetup_rules, exit_deletes_rows_without_account_and_names_the_first_incomplete_row) {
  table::session s{"."};
  table::structure l;
  l.add("ac_code", 'C', 4);
  l.add("ac_name", 'C', 40);
  l.add("type", 'C', 4);
  l.add("group_code", 'C', 3);
  l.add("vatgst1", 'C', 1);
  table::area& v = s.create_cursor("vatsetup", l);
  auto row = [&](const char* code, const char* name, const char* type, const char* group,
                 const char* fam = "G") {
    v.append({{"ac_code", value(code)},
              {"ac_name", value(name)},
              {"type", value(type)},
              {"group_code", value(group)},
              {"vatgst1", value(fam)}});
  };
  row("0001", "SALES 5%", "sa", "GTR");  // 1
  row("", "", "", "");                   // 2: goes
  row("0002", " NO GROUP ", "p", "");    // 3: stops the walk
  row("0003", "NO TYPE", "", "GTR");     // 4: not named
  row("0004", "LATER", "pu", "GTR");     // 5: left as typed
  row("", "VAT ROW", "", "", "V");       // 6: hidden by the filter, kept
  // Row 6 has no account either. It survives because the filter keeps it out of the walk.
  v.set_filter([](const table::area& a) { return a.get("vatgst1").text() == "G"; });
  EXPECT_EQ(exit_cleanup(v), "Group Empty for NO GROUP");
  v.clear_filter();
  v.go(1);
  EXPECT_EQ(base::rtrim(v.get("type").text()), "Sale");
  v.go(2);
  EXPECT_TRUE(v.deleted());
  v.go(3);
  EXPECT_EQ(base::rtrim(v.get("type").text()), "Purc");
  v.go(5);
  EXPECT_EQ(base::rtrim(v.get("type").text()), "pu");
  v.go(6);
  EXPECT_FALSE(v.deleted());

  v.go(3);
  v.replace("group_code", value("GTR"));
  v.set_filter([](const table::area& a) { return a.get("vatgst1").text() == "G"; });
  // Row 3 is now complete, so the walk gets one row further and stops at row 4, whose type is
  // blank.
  EXPECT_EQ(exit_cleanup(v), "Type Empty for NO TYPE");
  v.go(4);
  v.replace("type", value("S"));
  EXPECT_EQ(exit_cleanup(v), std::nullopt);
  // The earlier walks stopped before row 5. This one gets through, so pu is now made Purc.
  v.go(5);
  EXPECT_EQ(base::rtrim(v.get("type").text()), "Purc");
}

}  // namespace
}  // namespace vemo::setup
