// The month-wise balances of a nature, case by case, each row checked against
// the one balance routine with the book-closing legs left out.
#include "ledger/books/act_mon.h"

#include <gtest/gtest.h>

#include "cash_folder.h"
#include "ledger/balance.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

class act_mon_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_act_mon"};

  // Builds one small ledger for all the tests, with amounts that make a wrongly counted leg
  // visible. Account rows give code, name, nature and opening balance; credit balances are
  // negative.
  act_mon_test() {
    f.make("vou_trn", {}, {"acdtn", "vtdtypno"});
    f.account("0001", "ZETA", "1004", "100", {{"am_town", value("AGRA")}});
    // Two accounts share the name ALPHA, so the town has to settle their order: AGRA puts 0010
    // ahead of 0009.
    f.account("0009", "ALPHA", "1004", "0", {{"am_town", value("DELHI")}});
    f.account("0010", "ALPHA", "1004", "1", {{"am_town", value("AGRA")}});
    f.account("0011", "ONLY CLOSING", "1004", "0");
    f.account("0012", "NETS TO ZERO", "1004", "0");
    f.account("0100", "SALES", "1600", "-1000");
    f.account("0200", "SUPPLIER", "0602", "0");
    f.leg(date(2024, 5, 10), "SL", 1, "0001", "D", "500", "T", "SALE");
    f.leg(date(2024, 5, 10), "SL", 1, "0100", "C", "500", "T", "SALE");
    f.leg(date(2024, 6, 2), "CV", 2, "0001", "C", "200", "C", "RECEIPT");
    f.leg(date(2025, 3, 5), "JV", 3, "0001", "D", "10", "T", "INTEREST");
    // The closing leg would bring 0001 to exactly zero, 100 + 500 - 200 + 10 - 410, and so drop it
    // from the list if it were counted.
    f.leg(date(2025, 3, 20), "JV", 9999, "0001", "C", "410", "T", "CLOSING",
          {{"vou_sptag", value("AT")}});
    f.leg(date(2025, 3, 20), "JV", 9999, "0011", "D", "70", "T", "CLOSING",
          {{"vou_sptag", value("AT")}});
    // July nets to zero while the 5 of August keeps the account in the list, which lets a test
    // look at an empty month inside a shown row.
    for (const char* dc : {"D", "C"})
      f.leg(date(2024, 7, 1), "JV", 4, "0009", dc, "50", "T", "MOVED AND BACK");
    f.leg(date(2024, 8, 1), "JV", 5, "0009", "D", "5", "T", "AUGUST");
    f.leg(date(2024, 2, 29), "JV", 6, "0010", "D", "7", "T", "LEAP DAY");
    for (const char* dc : {"D", "C"})
      f.leg(date(2024, 9, 1), "JV", 7, "0012", dc, "3", "T", "NOTHING");
    // This leg belongs to a nature the row tests do not ask for. It carries the latest date in the
    // folder and so sets the end of the head's range.
    f.leg(date(2025, 3, 25), "PV", 8, "0200", "C", "1", "T", "LAST OF ALL");
  }
};

TEST_F(act_mon_test, the_rows_of_a_nature) {
  struct kase {
    const char* what;
    const char* nature;
    std::vector<std::string> codes;  // in serial order
  };
  for (const kase& k : std::vector<kase>{
           {"debtors by name and town, closing-only and zero ones dropped", "1004",
            {"0010", "0009", "0001"}},
           {"sales", "1600", {"0100"}},
           {"no nature chosen", "", {}}}) {
    SCOPED_TRACE(k.what);
    const auto rows = act_mon_rows(*f.s, k.nature);
    std::vector<std::string> codes;
    for (const auto& r : rows) codes.push_back(r.code);
    EXPECT_EQ(codes, k.codes);
    for (size_t i = 0; i < rows.size(); ++i) {
      const month_row& r = rows[i];
      SCOPED_TRACE(r.code);
      EXPECT_EQ(r.srn, int(i) + 1);
      // A row must add up across: the opening plus its twelve months is the total.
      decimal sum = r.op_bal;
      for (const decimal& m : r.months) sum += m;
      EXPECT_EQ(sum, r.total);
      const decimal closing =
          balance_of(*f.s, r.code, {}, closing_legs::left_out).closing();
      // For sales the months count credits as positive while the opening keeps its sign. With an
      // opening of -1000 and a closing of -1500 the total is -1000 - 1000 + 1500 = -500, the same
      // as -1000 + 500.
      EXPECT_EQ(r.total, k.nature == std::string("1600") ? r.op_bal + r.op_bal - closing : closing);
    }
  }
}

TEST_F(act_mon_test, the_months) {
  const auto debtors = act_mon_rows(*f.s, "1004");
  // Stops the test here on a wrong count, since the rows below are taken by their position in the
  // sorted list.
  ASSERT_EQ(debtors.size(), 3u);
  const month_row& zeta = debtors[2];
  // May positive, June negative, March without the closing leg.
  EXPECT_EQ(zeta.months[1], d("500"));
  EXPECT_EQ(zeta.months[2], d("-200"));
  EXPECT_EQ(zeta.months[11], d("10"));
  // 100 + 500 - 200 + 10, with the closing leg of 410 left out.
  EXPECT_EQ(zeta.total, d("410"));
  // A month netting to zero stays zero (a blank cell).
  EXPECT_TRUE(debtors[1].months[3].is_zero());
  EXPECT_EQ(debtors[1].months[4], d("5"));
  // February counts 29 February.
  EXPECT_EQ(debtors[0].months[10], d("7"));
  EXPECT_EQ(debtors[0].actname, base::padr("ALPHA", 40));
  const auto sales = act_mon_rows(*f.s, "1600");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(sales[0].op_bal, d("-1000"));
  EXPECT_EQ(sales[0].months[1], d("500"));
  EXPECT_EQ(sales[0].total, d("-500"));
}

TEST_F(act_mon_test, the_ranges_of_the_cells) {
  struct kase {
    int first_year;
    std::optional<int> month;
    date from, to;
  };
  // Months are numbered from April as 0, so 8 is still December of the first year and 9 is January
  // of the next. February takes its length from that next year: 2023 leads to 29 days, 2024 to 28.
  for (const kase& k : std::vector<kase>{
           {2024, 0, date(2024, 4, 1), date(2024, 4, 30)},
           {2024, 8, date(2024, 12, 1), date(2024, 12, 31)},
           {2024, 9, date(2025, 1, 1), date(2025, 1, 31)},
           {2024, 10, date(2025, 2, 1), date(2025, 2, 28)},
           {2023, 10, date(2024, 2, 1), date(2024, 2, 29)},
           {2024, 11, date(2025, 3, 1), date(2025, 3, 31)},
           // The head: to the last leg of any account, by date, type and number.
           {2024, std::nullopt, date(2024, 4, 1), date(2025, 3, 25)}}) {
    SCOPED_TRACE(k.month.value_or(-1));
    const month_range r = cell_range(*f.s, k.first_year, k.month);
    EXPECT_EQ(r.from, k.from);
    EXPECT_EQ(r.to, k.to);
  }
}

}  // namespace
}  // namespace vemo::ledger::books
