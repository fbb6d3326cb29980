// The stock list and the stock summary over one set of items: stock options,
// the items never listed, group rows, HSN rows and the stored closing values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "stock/reports/stkrep1.h"
#include "stock/reports/stksum.h"
#include "stock/reports/walk.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;

// Forty-four characters, so the name has to come back cut: the group rows test expects the first
// 30, "BETA GROUP WITH A VERY LONG NA". A name of 30 characters or fewer would leave the cut
// untested.
const std::string beta = "BETA GROUP WITH A VERY LONG NAME THAT IS CUT";

// Groups ALPHA (G1), BETA... (G2), GAMMA (G3, no items); items by balance:
// 0001 APPLE 0 (nothing), 0002 BANANA 5, 0003 CHERRY -2, 0000 ZERO CODE 1,
// 0008 "a.<<CREATE NEW ITEMS>>" 1 in G1; 0004 DATE 3 (minimum 3), 0005 ELDER 4
// (minimum 3), 0006 FIG 7 (showstk "N"), 0009 HONEY 0 (in 2, out 2) in G2;
// 0007 GRAPE 1 of no known group, listed last under its own group row.
void world(sr& f) {
  f.group("G1", "ALPHA");
  f.group("G2", beta.c_str());
  f.group("G3", "GAMMA");
  f.item("0001", "APPLE", "G1", "0");
  f.item("0002", "BANANA", "G1", "5");
  f.item("0003", "CHERRY", "G1", "0");
  // Rate and amount are zero, yet the cases below expect a value of -24 for CHERRY. The value
  // comes from the 12 a piece that the item is priced at, not from this row.
  f.row("0003", date(2024, 5, 1), "O", "2", "0", "0");
  f.item("0000", "ZERO CODE", "G1", "1");
  f.item("0008", "a.<<CREATE NEW ITEMS>>", "G1", "1");
  // DATE stands exactly at its minimum and ELDER one above it, so the pair marks the edge: the
  // below-minimum case takes 3 against 3 and leaves out 4 against 3.
  f.item("0004", "DATE", "G2", "3", {{"item_min", value(sd("3"))}});
  f.item("0005", "ELDER", "G2", "4", {{"item_min", value(sd("3"))}});
  // Seven pieces that no expected row contains. The list's group row for G2 is 3 + 4 + 0 = 7 at
  // 84; with FIG counted it would be 14.
  f.item("0006", "FIG", "G2", "7", {{"showstk", value("N")}});
  f.item("0009", "HONEY", "G2", "0");
  f.row("0009", date(2024, 5, 1), "I", "2", "5", "10");
  // Two in and two out leave the same zero as APPLE, but with movement behind it. The summary
  // tells the two apart under choice2 3, where HONEY has a row and APPLE has none.
  f.row("0009", date(2024, 5, 2), "O", "2", "6", "12");
  f.item("0007", "GRAPE", "G9", "1");
}

struct wcase {
  const char* name;
  bool summary;
  // choice2 picks items by their balance, and its numbers differ by report: 5 is below the minimum
  // in the list but above zero in the summary, while the list has 6 for above zero. choice4 is 1
  // for item rows and 2 for group rows. grp is 1 for all groups and 2 for the one named in grpcd.
  int choice2, choice4, grp;
  const char* grpcd;
  std::vector<std::string> rows;  // tag|icode|stkqty|stkval
};

// Each stkval is the quantity times 12, so -2 gives -24. The list leaves out item 0000 and the
// summary leaves out 0008. Both hold 1, so a list group row for G1 is 5 - 2 + 1 = 4 at 48. The
// items of the unknown group add up under an empty code, as in "G||1|12".
std::vector<wcase> cases() {
  return {
      {"list, running",
       false,
       1,
       1,
       1,
       "",
       {"I|0002|5|60", "I|0003|-2|-24", "I|0008|1|12", "I|0004|3|36", "I|0005|4|48",
        "I|0007|1|12"}},
      {"list, nil", false, 2, 1, 1, "", {"I|0001|0|0", "I|0009|0|0"}},
      {"list, both",
       false,
       3,
       1,
       1,
       "",
       {"I|0001|0|0", "I|0002|5|60", "I|0003|-2|-24", "I|0008|1|12", "I|0004|3|36", "I|0005|4|48",
        "I|0009|0|0", "I|0007|1|12"}},
      {"list, below zero", false, 4, 1, 1, "", {"I|0003|-2|-24"}},
      {"list, below the minimum: equal is listed, minimum 0 never",
       false,
       5,
       1,
       1,
       "",
       {"I|0004|3|36"}},
      {"list, above zero",
       false,
       6,
       1,
       1,
       "",
       {"I|0002|5|60", "I|0008|1|12", "I|0004|3|36", "I|0005|4|48", "I|0007|1|12"}},
      {"list, one group", false, 3, 1, 2, "G2", {"I|0004|3|36", "I|0005|4|48", "I|0009|0|0"}},
      {"list, group rows", false, 3, 2, 1, "", {"G|G1|4|48", "G|G2|7|84", "G||1|12"}},
      {"list, group rows whose quantities cancel get none", false, 2, 2, 1, "", {}},
      {"summary, running",
       true,
       1,
       1,
       1,
       "",
       {"I|0002|5|60", "I|0003|-2|-24", "I|0000|1|12", "I|0004|3|36", "I|0005|4|48",
        "I|0007|1|12"}},
      {"summary, nil: an item without movement is listed",
       true,
       2,
       1,
       1,
       "",
       {"I|0001|0|0", "I|0009|0|0"}},
      {"summary, both: an item without movement is not",
       true,
       3,
       1,
       1,
       "",
       {"I|0002|5|60", "I|0003|-2|-24", "I|0000|1|12", "I|0004|3|36", "I|0005|4|48", "I|0009|0|0",
        "I|0007|1|12"}},
      {"summary, below zero", true, 4, 1, 1, "", {"I|0003|-2|-24"}},
      {"summary, above zero",
       true,
       5,
       1,
       1,
       "",
       {"I|0002|5|60", "I|0000|1|12", "I|0004|3|36", "I|0005|4|48", "I|0007|1|12"}},
      {"summary, below zero by group: only the negative items", true, 4, 2, 1, "", {"G|G1|-2|-24"}},
      {"summary, group rows: a group of movement alone has a row", true, 2, 2, 1, "", {"G|G2|0|0"}},
      {"summary, group-wise with a selective group and no code: nothing", true, 3, 2, 2, "", {}},
      {"summary, item-wise with a selective group and no code: all groups",
       true,
       3,
       1,
       2,
       "",
       {"I|0002|5|60", "I|0003|-2|-24", "I|0000|1|12", "I|0004|3|36", "I|0005|4|48", "I|0009|0|0",
        "I|0007|1|12"}},
      {"summary, one group", true, 3, 1, 2, "G1", {"I|0002|5|60", "I|0003|-2|-24", "I|0000|1|12"}},
  };
}

class walk_table : public ::testing::TestWithParam<wcase> {};

TEST_P(walk_table, rows) {
  const wcase& c = GetParam();
  sr f("stock_walk");
  world(f);
  // The same flag shapes the cursor and picks the routine below, so the two have to change
  // together.
  f.stk(c.summary);
  f.ctx.doc.fdt = date(2024, 4, 1);
  f.ctx.doc.tdt = date(2025, 3, 31);
  // Value method 4 is the MRP rate, as the heading checked in the HSN test says, hence the
  // quantity times 12 in the expected rows.
  f.ctx.report.choice = 4;
  f.ctx.report.choice2 = c.choice2;
  f.ctx.report.choice4 = c.choice4;
  f.ctx.report.grp = c.grp;
  f.ctx.report.grpcd = c.grpcd;
  if (c.summary)
    stock::reports::stksum(*f.s, f.ctx);
  else
    stock::reports::stkrep1(*f.s, f.ctx);
  // The vectors are compared in order, so a case fails on the right rows in the wrong sequence
  // too.
  EXPECT_EQ(f.stk_rows({"tag", "icode", "stkqty", "stkval"}), c.rows) << c.name;
  // An item not listed as an item row keeps its stored closing value (none here).
  std::set<std::string> listed;
  for (const std::string& r : c.rows) {
    // "I|0002|5|60" gives "0002": the code starts after the tag and the bar and is four characters
    // wide. Group rows carry no item code and are passed over.
    if (r[0] == 'I') listed.insert(r.substr(2, 4));
  }
  for (const char* code :
       {"0001", "0002", "0003", "0000", "0008", "0004", "0005", "0006", "0009", "0007"}) {
    // Runs with group rows are left out of this check, because they store closing values for items
    // that have no row of their own, such as the 60 of item 0002 in the group rows test.
    if (c.choice4 == 1 && !listed.count(code)) {
      EXPECT_EQ(f.cval(code), decimal()) << code;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(cases, walk_table, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<wcase>& i) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and the case names hold spaces and commas. The index stands
                           // in, and a failed row comparison prints the name.
                           return "case" + std::to_string(i.index);
                         });

TEST(stock_summary, a_new_company_without_groups_lists_every_item_with_stock) {
  sr f("stock_no_groups");
  f.item("0001", "SOAP", "", "40");
  f.item("0002", "TOWEL", "", "60");
  // TOWEL closes at 60 - 10 = 50, which with the 40 of SOAP makes the 90 of the single group row.
  f.row("0002", date(2024, 5, 1), "O", "10", "12", "120");
  f.ctx.doc.fdt = date(2024, 4, 1);
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report.choice = 4;
  f.ctx.report.choice2 = 1;
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    // The cursor is made again for each kind, since the second comparison expects the group row
    // alone, without the two item rows of the first run.
    f.stk(true);
    f.ctx.report.choice4 = kind;
    stock::reports::stksum(*f.s, f.ctx);
    EXPECT_EQ(f.stk_rows({"tag", "iname", "stkqty"}),
              kind == 1 ? (std::vector<std::string>{"I|SOAP|40", "I|TOWEL|50"})
                        : (std::vector<std::string>{"G|ITEMS WITHOUT GROUP|90"}));
  }
}

TEST(stock_list, group_rows_cut_the_name_and_leave_the_last_group) {
  sr f("stock_groups");
  world(f);
  f.stk(false);
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report = {};
  f.ctx.report.choice = 4;
  f.ctx.report.choice2 = 3;
  f.ctx.report.choice4 = 2;
  stock::reports::stkrep1(*f.s, f.ctx);
  EXPECT_EQ(f.stk_rows({"iname"}),
            (std::vector<std::string>{"ALPHA", beta.substr(0, 30) /* as grp_mst holds it */,
                                      "ITEMS WITHOUT GROUP"}));
  // The run leaves the last group it came to in the report choices. That is GAMMA, although it has
  // no items and so no row above; a caller that runs another report on the same context starts
  // with G3 chosen.
  EXPECT_EQ(f.ctx.report.grpcd, "G3");
  EXPECT_EQ(f.ctx.report.grpnm, "GAMMA");
  // Group rows: no closing value of their own.
  EXPECT_EQ(f.cval("0002"), sd("60"));
}

TEST(stock_list, a_run_of_one_group_keeps_the_values_of_the_others) {
  sr f("stock_cval");
  world(f);
  f.stk(false);
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report.choice = 4;
  f.ctx.report.choice2 = 3;
  f.ctx.report.choice4 = 1;
  stock::reports::stkrep1(*f.s, f.ctx);
  EXPECT_EQ(f.cval("0002"), sd("60"));
  // The second run covers G2 alone. BANANA belongs to G1, so its 60 has to survive from the list
  // run, while DATE in G2 is expected at 3 x 12 = 36.
  f.ctx.report.grp = 2;
  f.ctx.report.grpcd = "G2";
  f.stk(true);
  f.ctx.doc.fdt = date(2024, 4, 1);
  stock::reports::stksum(*f.s, f.ctx);
  EXPECT_EQ(f.cval("0002"), sd("60"));
  EXPECT_EQ(f.cval("0004"), sd("36"));
}

// Items of one HSN code fall into one row even when their GST rates differ. For 3401 the quantity
// is 2 + 4 + 1 = 7, of which 6 is opening and 1 is bought for 10. Rate, remark and unit cannot be
// added up, so the row has those of item 0003, the last one: 5, LAST and KG.
TEST(stock_summary, hsn_rows) {
  sr f("stock_hsn");
  f.group("G1", "ALPHA");
  f.item("0001", "AAA", "G1", "2",
         {{"hsn", value("3401")}, {"igst", value(sd("12"))}, {"item_rem", value("FIRST")}});
  f.item("0002", "BBB", "G1", "3", {{"hsn", value("340111")}, {"igst", value(sd("18"))}});
  f.item("0003", "CCC", "G1", "4",
         {{"hsn", value("3401")},
          {"igst", value(sd("5"))},
          {"item_rem", value("LAST")},
          {"item_unit", value("KG")}});
  f.row("0003", date(2024, 6, 1), "I", "1", "10", "10");
  f.stk(true);
  f.ctx.doc.fdt = date(2024, 4, 1);
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report.choice = 4;
  f.ctx.report.choice2 = 3;
  f.ctx.report.choice4 = 3;
  stock::reports::stksum(*f.s, f.ctx);
  // icode holds only four characters of the HSN code, so 340111 shows as 3401 in both rows. Only
  // iname and hsnnm tell them apart.
  EXPECT_EQ(f.stk_rows({"tag", "icode", "iname", "hsnnm", "stkqty", "stkval", "opqty", "purqty",
                        "purval", "gstrt", "rem", "unt"}),
            (std::vector<std::string>{"H|3401|3401|3401|7|84|6|1|10|5|LAST|KG",
                                      "H|3401|340111|340111|3|36|3|0|0|18||PCS"}));
  EXPECT_EQ(f.ctx.report.hdrcap, "STOCK VALUE METHOD: MRP RATE");
}

TEST(stock_summary, fifo_group_rows_carry_their_items_values) {
  sr f("stock_fifo_groups");
  f.group("G1", "ALPHA");
  f.item("0001", "AAA", "G1", "10", {{"item_opval", value(sd("100"))}});
  f.row("0001", date(2024, 5, 1), "I", "10", "12", "120");
  // The 15 going out use up the 10 of opening stock at 10 and then 5 of the receipt, which leaves
  // 5 at 12 = 60. Taking the newest first would leave 50, and an average rate 55, so the figures
  // single out first in, first out.
  f.row("0001", date(2024, 5, 2), "O", "15", "12", "180");
  // 7 over 3 pieces has no exact decimal rate, so the expected 7 also shows that no rounding of
  // the rate reaches the value.
  f.item("0002", "BBB", "G1", "3", {{"item_opval", value(sd("7"))}});
  f.stk(true);
  f.ctx.doc.fdt = date(2024, 4, 1);
  f.ctx.doc.tdt = date(2025, 3, 31);
  f.ctx.report.choice = 6;
  f.ctx.report.choice2 = 3;
  f.ctx.report.choice4 = 2;
  stock::reports::stksum(*f.s, f.ctx);
  // 5 x 12 + 3 x 7/3
  EXPECT_EQ(f.stk_rows({"tag", "icode", "stkqty", "stkval"}),
            (std::vector<std::string>{"G|G1|8|67"}));
  // Each item keeps the FIFO value it was summed with.
  EXPECT_EQ(f.cval("0001"), sd("60"));
  EXPECT_EQ(f.cval("0002"), sd("7"));
}

// More items than one pass along the tag takes, in a name order unlike their
// code order, a third of their rows without a stock date: each row of the list
// and the summary is the item's own plain recompute, in name order, and every
// empty stock date is filled.
// Many items, each over its own rows, some of no known group (listed last); the
// longer run reads the items, makes the rows and builds the cursor's tags in parts.
TEST(stock_list, many_items_each_over_its_own_rows) {
  for (int n : {1100, 4500}) {
    SCOPED_TRACE(n);
    sr f("stock_many_" + std::to_string(n));
    f.group("G1", "ALPHA");
    std::vector<table::changes> items, rows;
    struct expected {
      bool grouped = true;
      std::string name, code;
      // Starts at the opening stock that item_oqty gives each item below; the two have to stay
      // equal.
      long long closing = 2;
    };
    std::vector<expected> want;
    for (int i = 1; i <= n; ++i) {
      char code[16];
      std::snprintf(code, sizeof code, "%04d", i);
      // The names run backwards against the codes, from "ITEM 8999" down to "ITEM 4500" in the
      // longer run. The number keeps four digits throughout, so sorting as text equals sorting by
      // number.
      const std::string name = "ITEM " + std::to_string(9000 - i);
      const bool grouped = i % 50 != 0;
      items.push_back({{"item_code", value(code)},
                       {"item_desc", value(name)},
                       {"item_grpcd", value(grouped ? "G1" : "G9")},
                       {"item_oqty", value(sd("2"))},
                       {"item_mrp", value(sd("12"))}});
      expected e{grouped, name, code};
      const date d = date(2024, 4, 1) + static_cast<long>(i % 200);
      // Between 1 and 5 come in and at most 1 goes out, so no balance reaches zero. Item 4 gets 5
      // and loses 1: 2 + 5 - 1 = 6, valued at 72.
      const long long in = i % 5 + 1;
      auto row = [&](date on, const char* io, long long qty, bool dated) {
        rows.push_back({{"mrt_num", value(static_cast<long long>(rows.size() + 1))},
                        {"mrt_date", value(on)},
                        {"mrt_stkdt", value(dated ? on : date())},
                        {"mrt_type", value(std::string(io) == "I" ? "PV" : "SL")},
                        {"mrt_io", value(io)},
                        {"mrt_icode", value(code)},
                        {"mrt_qty", value(decimal(qty))},
                        {"mrt_rate", value(sd("9"))},
                        {"mrt_amt", value(decimal(9 * qty))},
                        {"mrt_nart", value("ROW " + std::to_string(rows.size()))}});
      };
      if (i <= 1100) {  // the rest keep their opening stock
        // The receipt lacks its stock date when i divides by 3, and the issue below when i leaves
        // 1, so no item has both rows undated.
        row(d, "I", in, i % 3 != 0);
        e.closing += in;
        if (i % 2 == 0) {
          row(d + 30, "O", 1, i % 3 != 1);
          e.closing -= 1;
        }
      }
      want.push_back(e);
    }
    stock_year::rows(*f.s, "items", items);
    stock_year::rows(*f.s, "mr_trn", rows);
    // Items of no known group sort behind the grouped ones, then by name within each part, which
    // is the order both reports must write.
    std::sort(want.begin(), want.end(), [](const expected& a, const expected& b) {
      return a.grouped != b.grouped ? a.grouped : a.name < b.name;
    });
    std::vector<std::string> lines;
    for (const expected& e : want)
      lines.push_back("I|" + e.code + "|" + std::to_string(e.closing) + "|" +
                      std::to_string(e.closing * 12));
    f.ctx.doc.fdt = date(2024, 4, 1);
    f.ctx.doc.tdt = date(2025, 3, 31);
    f.ctx.report.choice = 4;
    f.ctx.report.choice2 = 3;
    f.ctx.report.choice4 = 1;
    f.stk(false);
    stock::reports::stkrep1(*f.s, f.ctx);
    EXPECT_EQ(f.stk_rows({"tag", "icode", "stkqty", "stkval"}), lines);
    // Checked before the summary runs, so it is the list that has to have filled the dates.
    for (const std::string& r : live(*f.s, "mr_trn", {"mrt_stkdt"}))
      EXPECT_NE(r, "") << "a stock date left empty";
    f.stk(true);
    f.ctx.report.grpcd.clear();  // the list leaves its last group chosen
    stock::reports::stksum(*f.s, f.ctx);
    // The same lines serve both reports because each item has stock left. The two differ only over
    // items at zero, and those above 1100, though without movement, still hold their opening 2.
    EXPECT_EQ(f.stk_rows({"tag", "icode", "stkqty", "stkval"}), lines);
    // The cursor in its name order (the tag in force), every row on it.
    std::vector<std::string> names;
    table::area& stk = *f.s->find("stk");
    ASSERT_NE(stk.current_order(), nullptr);
    EXPECT_EQ(stk.current_order()->name(), "iname");
    // By this tag the ungrouped items stand among the others, so the walk is in plain name order
    // and differs from the order of the expected lines.
    for (stk.go_top(); !stk.eof(); stk.skip()) names.push_back(stk.text("iname"));
    ASSERT_EQ(names.size(), want.size());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  }
}

// A row appended by stk_rows, the columns looked up once, is the row append_stk
// appends: the columns the cursor lacks and the nulls left out, numbers rounded
// to their columns, a text longer than its column cut.
TEST(stock_cursor, rows_of_looked_up_columns_match_append_stk) {
  using stock::reports::append_stk;
  using stock::reports::stk_rows;
  for (bool summary : {true, false}) {
    SCOPED_TRACE(summary);
    sr f("stock_cursor_rows");
    f.stk(summary);
    table::area& stk = *f.s->find("stk");
    // Paired by position with the names below: a text of 200 characters, a rate with four
    // decimals, a negative number, a null for stkval, and a last value for a column that does not
    // exist.
    const std::vector<table::value> values = {
        value(std::string(200, 'N')), value(sd("12.3456")), value(sd("-7.5")), value(),
        value("0042"),                value("I"),           value(sd("99"))};
    const std::vector<std::string> names = {"iname", "rate", "stkqty", "stkval",
                                            "icode", "tag",  "no_such_column"};
    table::changes row;
    for (size_t i = 0; i < names.size(); ++i) row.emplace_back(names[i], values[i]);
    append_stk(stk, row);
    stk_rows rows(stk, {"iname", "rate", "stkqty", "stkval", "icode", "tag", "no_such_column"});
    rows.append({values[0], values[1], values[2], values[3], values[4], values[5], values[6]});
    ASSERT_EQ(stk.reccount(), 2u);
    // Goes through the whole layout and not just the named columns, so whatever is left in the
    // unset ones has to match as well.
    for (size_t c = 0; c < stk.layout().size(); ++c) {
      stk.go(1);
      const table::value first = stk.get(c);
      stk.go(2);
      EXPECT_EQ(stk.get(c), first) << stk.layout()[c].name;
    }
    // One value for seven looked-up columns is refused: append takes its values by position and
    // needs one for each.
    EXPECT_THROW(rows.append({value("X")}), table::table_error);
  }
}

}  // namespace
}  // namespace vemo::testing
