/*
 * Closes the year ABC/2024 into ABC/2025 and checks the opening balances, new records and list
 * lines that result. The tests fill tables in both folders through one session, run year_end with
 * the options in o, then look up rows in the next year's tables. Those tables come from the
 * template, so row counts include the rows it brings. Accounts and items are handled in separate
 * runs, chosen by o.party.
 */
#include "data/upkeep/yearend.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

using base::decimal;
using table::value;
using testing::d;

// obal is signed: a debit is positive and a credit negative, so -500 is a credit opening of 500.
table::changes acc(const char* code, const char* name, const char* type, int obal,
                   const char* town = "", const char* tin = "") {
  return {{"am_code", value(code)}, {"am_name", value(name)}, {"am_type", value(type)},
          {"am_obal", obal},        {"am_town", value(town)}, {"am_tin", value(tin)}};
}
// The amount is given without a sign and dc sets the side. Legs share type JV and number 1, so
// they differ only in what the caller passes.
table::changes leg(base::date day, const char* code, const char* dc, int amt,
                   const char* sptag = "") {
  return {{"vou_date", day}, {"vou_acode", value(code)},  {"vou_dc", value(dc)},
          {"vou_amt", amt},  {"vou_sptag", value(sptag)}, {"vou_type", value("JV")},
          {"vou_no", 1}};
}

struct two_years : ::testing::Test {
  testing::upkeep_folder y{"yearend"};
  // Must stay declared after y, because it is initialised from y.program.
  testing::fsys::path next = y.program / "ABC/2025";
  year_end_options o;
  void SetUp() override {
    testing::fsys::create_directories(next);
    y.make("actmst", {}, next);
    y.make("items", {}, next);
    o.current_folder = "ABC\\2024\\";
    o.next_folder = "ABC\\2025\\";
    o.year_end = year_end_date("2024-2025");
    o.list_path = (y.program / "actnew.txt").string();
    // Off by default here, since with it on year_end refuses to run until final_figures is set as
    // well.
    o.per_balance_sheet = false;
  }
  table::area& next_actmst() { return y.s.use("ABC/2025/actmst", "n"); }
  // Leaves the area on the found row for the reads that follow. It returns void because
  // ASSERT_TRUE needs that.
  void at(table::area& a, const char* code) {
    ASSERT_TRUE(a.locate([&](const table::area& r) {
      return base::rtrim(r.get("am_code").text()) == code;
    })) << code;
  }
};

TEST_F(two_years, party_balances_carry_closings_into_matched_accounts) {
  // Each name states its case: 0105 is to be found by tax number, 0106 by name and town under
  // another code, and 0107 not at all, since sharing a code is not a match.
  y.rows("actmst",
         {acc("0101", "CASH", "0100", 100), acc("0102", "SALES", "1600", 0),
          acc("0103", "CAPITAL", "0200", -500), acc("0104", "ZERO", "0100", 0),
          acc("0105", "BY TIN", "0100", 10, "", "TIN5"), acc("0106", "BY TOWN", "0100", 20, "AGRA"),
          acc("0107", "LOST", "0100", 30, "DELHI", "T7")});
  // CASH closes at 100 + 50 = 150, as the 77 falls one day after the year end. The AT leg brings
  // SALES to an opening of 0 but is left out of its last-year balance of -900, while CAPITAL
  // counts its AT leg in both: -500 - 300 = -800.
  y.rows("vou_trn",
         {leg(d(2024, 6, 1), "0102", "C", 900), leg(d(2025, 3, 31), "0102", "D", 900, "AT"),
          leg(d(2025, 3, 31), "0103", "C", 300, "AT"), leg(d(2025, 4, 1), "0101", "D", 77),
          leg(d(2024, 7, 1), "0101", "D", 50)});
  // The openings entered here must not survive: 0102, 0107 and 0150 are expected to drop from 5, 3
  // and 9 to zero, even though 0150 has no counterpart in the old year.
  y.rows(
      "ABC/2025/actmst",
      {acc("0101", "CASH", "0100", 5), acc("0102", "SALES", "1600", 5),
       acc("0103", "CAPITAL", "0200", 0), acc("0104", "ZERO", "0100", 0),
       acc("0105", "OTHER NAME", "0100", 0, "", "TIN5"), acc("0199", "BY TOWN", "0100", 0, "AGRA"),
       acc("0107", "ELSEWHERE", "0100", 3, "PUNE", "X"), acc("0150", "UNTOUCHED", "0100", 9)});
  auto r = year_end(y.s, o);
  ASSERT_EQ(r.outcome, year_end_outcome::done);
  auto& n = next_actmst();
  struct want {
    const char* code;
    int obal;
    const char* dc;
    int lybal;
    const char* lydc;
  };
  for (const want& w : {want{"0101", 150, "D", 150, "D"}, want{"0102", 0, " ", -900, "C"},
                        want{"0103", -800, "C", -800, "C"}, want{"0104", 0, "C", 0, "D"},
                        want{"0105", 10, "D", 10, "D"}, want{"0199", 20, "D", 20, "D"},
                        want{"0107", 0, " ", 0, " "}, want{"0150", 0, " ", 0, " "}}) {
    at(n, w.code);
    EXPECT_EQ(n.get("am_obal").number(), decimal(w.obal)) << w.code;
    EXPECT_EQ(n.get("am_dc").text(), w.dc) << w.code;
    EXPECT_EQ(n.get("am_lybal").number(), decimal(w.lybal)) << w.code;
    EXPECT_EQ(n.get("am_lydc").text(), w.lydc) << w.code;
  }
  ASSERT_EQ(r.lines.size(), 1u);
  // The name at its column's width.
  EXPECT_EQ(r.lines[0], "  1 " + base::padr("LOST", 60) + " DELHI                T7       30.00");
  EXPECT_TRUE(r.show_list);
  EXPECT_EQ(y.s.select("cb").reccount(), 2u);
  EXPECT_EQ(n.reccount(), 13u);  // the template's 5 and 8: nothing created without the switch
}

TEST_F(two_years, unmatched_accounts_are_created_once_under_a_new_code_with_their_memo) {
  y.rows("actmst", {{{"am_code", value("0107")},
                     {"am_name", value("NEW PARTY")},
                     {"am_type", value("0100")},
                     {"am_obal", 30},
                     {"notepad", value("remember")}}});
  // 0107 is taken by someone else, so NEW PARTY needs a fresh code: one above the highest, 0220,
  // gives 0221.
  y.rows("ABC/2025/actmst",
         {acc("0107", "SOMEONE ELSE", "0100", 0), acc("0220", "HIGHEST", "0100", 0)});
  o.create = true;
  // Run twice on purpose. The second run must find the account made by the first, so it lists
  // nothing and adds no second copy.
  year_end(y.s, o);
  auto r = year_end(y.s, o);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_FALSE(r.show_list);
  auto& n = next_actmst();
  EXPECT_EQ(n.reccount(), 8u);  // the template's 5 and 3
  at(n, "0221");
  EXPECT_EQ(base::rtrim(n.get("am_name").text()), "NEW PARTY");
  EXPECT_EQ(n.get("am_obal").number(), decimal(30));
  EXPECT_EQ(n.get("notepad").text(), "remember");
  // The holder of the old code must not receive the 30.
  at(n, "0107");
  EXPECT_EQ(n.get("am_obal").number(), decimal(0));
}

TEST_F(two_years, item_balances_carry_every_movement_and_create_missing_items) {
  y.rows("items",
         {{{"item_code", value("0101")}, {"item_desc", value("RICE")}, {"item_oqty", 10}},
          {{"item_code", value("0102")}, {"item_desc", value("WHEAT")}, {"item_oqty", 5}}});
  // RICE closes at 10 + 4 - 6 = 8. Unlike vouchers, stock movements count whatever their date: the
  // one of May 2025 and the undated ones are included.
  y.rows("mr_trn", {{{"mrt_icode", value("0101")},
                     {"mrt_io", value("I")},
                     {"mrt_qty", 4},
                     {"mrt_date", d(2025, 5, 1)}},
                    {{"mrt_icode", value("0101")}, {"mrt_io", value("O")}, {"mrt_qty", 6}},
                    {{"mrt_icode", value("0102")}, {"mrt_io", value("O")}, {"mrt_qty", 1}}});
  // Matched by description, so RICE keeps code 0109 and its 99 is replaced by 8. WHEAT is missing,
  // and is created as 0110 with 5 - 1 = 4 without o.create being set.
  y.rows("ABC/2025/items",
         {{{"item_code", value("0109")}, {"item_desc", value("RICE")}, {"item_oqty", 99}}});
  o.party = false;
  auto r = year_end(y.s, o);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], "FOLLOWIND UNMATCHED ITEMS HEADS CREATED IN ABC\\2025\\");
  EXPECT_EQ(r.lines[1], std::string(54, '-'));
  EXPECT_EQ(r.lines[2], "  1 " + base::padr("WHEAT", 60) + "       4.00");
  auto& n = y.s.use("ABC/2025/items", "n");
  auto item = [&](const char* code) {
    return n.locate([&](const table::area& r) { return r.get("item_code").text() == code; });
  };
  ASSERT_TRUE(item("0109"));
  EXPECT_EQ(n.get("item_oqty").number(), decimal(8));
  ASSERT_TRUE(item("0110"));
  EXPECT_EQ(base::rtrim(n.get("item_desc").text()), "WHEAT");
  EXPECT_EQ(n.get("item_oqty").number(), decimal(4));
}

TEST_F(two_years, a_missing_next_year_or_missing_final_figures_change_nothing) {
  y.rows("actmst", {acc("0101", "CASH", "0100", 100)});
  // This folder is never made, and both the account run and the item run must report that.
  o.next_folder = "ABC\\2026\\";
  EXPECT_EQ(year_end(y.s, o).outcome, year_end_outcome::next_year_missing);
  o.party = false;
  EXPECT_EQ(year_end(y.s, o).outcome, year_end_outcome::next_year_missing);
  o.party = true;
  o.next_folder = "ABC\\2025\\";
  o.per_balance_sheet = true;
  EXPECT_EQ(year_end(y.s, o).outcome, year_end_outcome::figures_missing);
  o.final_figures = true;
  y.rows("ABC/2025/actmst", {acc("0101", "CASH", "0100", 0)});
  EXPECT_EQ(year_end(y.s, o).outcome, year_end_outcome::done);
  // The second year of the pair counts: the closing day is 31 March 2025.
  EXPECT_EQ(year_end_date("2024-2025"), d(2025, 3, 31));
}

}  // namespace
}  // namespace vemo::data
