// The monthly and annual return screens' rules (a month's quarter, place and
// label; the vat20 record) and the works-contract figures of a period.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "return_book.h"
#include "vat/returns/builder.h"
#include "vat/returns/periodic.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

TEST(vat16_months, quarter_place_label_and_columns) {
  struct c {
    int month, quarter, place;
    const char* label;
  };
  for (c x : {c{12, 3, 3, "DECEMBER-2024"}, c{2, 4, 2, "FEBRUARY-2025"}, c{1, 4, 1, "JANURARY-2025"},
              c{4, 1, 1, "APRIL-2024"}, c{5, 1, 2, "MAY-2024"}, c{9, 2, 3, "SEPETEMBER-2024"},
              c{3, 4, 3, "MARCH-2025"}}) {
    const auto m = month_of("2024-2025", x.month);
    ASSERT_TRUE(m) << x.month;
    EXPECT_EQ(m->quarter, x.quarter) << x.month;
    EXPECT_EQ(m->place, x.place) << x.month;
    EXPECT_EQ(m->label, x.label);
  }
  for (int bad : {0, 13, -1}) EXPECT_FALSE(month_of("2024-2025", bad)) << bad;
  EXPECT_THROW(month_of("24-25", 4), base::failure);
  // Opened in January it proposes December; otherwise the month before.
  EXPECT_EQ(proposed_month(date(2025, 1, 15)), 12);
  EXPECT_EQ(proposed_month(date(2024, 8, 1)), 7);
  const month_columns two = columns_of(2);
  EXPECT_STREQ(two.itc_bf, "itc_bf2");
  EXPECT_STREQ(two.itc_non, "itc_non2");
  EXPECT_STREQ(two.vat->number, "chall_no3");
  EXPECT_STREQ(two.mc->amount, "amount4");
  EXPECT_STREQ(columns_of(3).vat->bank, "bank5");
  EXPECT_STREQ(columns_of(1).mc->branch, "br_code2");
}

TEST(vat20_record, one_record_stored_and_read_back) {
  return_book b("vat20_record");
  b.tables({{"vat20"}});
  auto s = b.session();
  EXPECT_EQ(stored_annual(*s), std::vector<decimal>(8));
  std::vector<decimal> f;
  for (int i = 1; i <= 8; ++i) f.push_back(decimal::parse(std::to_string(i) + ".25"));
  store_annual(*s, f);
  EXPECT_EQ(data::open(*s, "vat20").reccount(), 1u);
  f[7] = decimal(99);
  store_annual(*s, f);
  EXPECT_EQ(data::open(*s, "vat20").reccount(), 1u);
  EXPECT_EQ(stored_annual(*s), f);
  // Quarter 1's brought-forward credit, whatever ritcbf holds; vat15 stays where it was.
  EXPECT_EQ(first_quarter_itc(*s), decimal());
  b.rows(*s, "vat15",
         {{{"quarter", value("2")}, {"itc_bf", value(decimal(5))}},
          {{"quarter", value("1")}, {"itc_bf", value(decimal::parse("1234.50"))}}});
  table::area& v = data::open(*s, "vat15");
  v.go(1);
  EXPECT_EQ(first_quarter_itc(*s), decimal::parse("1234.50"));
  EXPECT_EQ(v.recno(), 1u);
}

// A year of contract legs; each case's figures are worked out by hand from them.
TEST(works_contract, the_figures_of_a_period) {
  return_book b("vat_builder");
  b.tables({{"vatsetup"}});
  auto s = b.session();
  auto setup = [&](const char* cat, const char* acct, const char* rate) {
    return table::changes{{"group_code", value(cat)}, {"ac_code", value(acct)},
                          {"vat_rate", value(decimal::parse(rate))}};
  };
  b.rows(*s, "vatsetup",
         {setup("CSA", "0001", "4"), setup("CLB", "0002", "4"), setup("CSA", "0003", "12.5"),
          setup("CLB", "0004", "12.5"), setup("CSA", "0005", "14.5"), setup("CTD", "0006", "0"),
          setup("CSA", "0007", "5"), setup("CSA", "0007", "5"), setup("SAL", "0008", "4")});
  const date q1(2024, 4, 1), q1_end(2024, 6, 30);
  b.rows(*s, "vou_trn",
         {// 4 %: sales 500 (a TDS narration left out, the lower-case one counted), labour 600.
          leg(q1, "SL", 1, "0001", "C", 300), leg(q1_end, "SL", 2, "0001", "C", 150),
          leg(date(2024, 5, 1), "JV", 3, "0001", "C", 70, "LESS TDS"),
          leg(date(2024, 5, 2), "JV", 4, "0001", "C", 50, "less tds"),
          leg(date(2024, 5, 3), "JV", 5, "0001", "C", 70, "T.D.S. CUT"),
          leg(date(2024, 5, 4), "JV", 6, "0001", "D", 40),   // a debit of a sale account
          leg(date(2024, 7, 1), "SL", 7, "0001", "C", 1000),  // after the period
          leg(date(2024, 3, 31), "SL", 8, "0001", "C", 1000),
          leg(date(2024, 5, 5), "JV", 9, "0002", "D", 600),
          leg(date(2024, 5, 5), "JV", 9, "0002", "C", 80),  // a credit of a labour account
          // 12.5 %: sales 20, labour 0, tax 2.5 -> 3.
          leg(date(2024, 6, 1), "SL", 10, "0003", "C", 20),
          // 14.5 %: nothing.
          leg(date(2024, 6, 1), "SL", 11, "0005", "C", 900),
          // TDS deducted by contractees: debits only.
          leg(date(2024, 6, 2), "JV", 12, "0006", "D", 33), leg(date(2024, 6, 2), "JV", 12, "0006", "C", 9),
          // 5 %: one account on two rows counts twice.
          leg(date(2024, 6, 3), "SL", 13, "0007", "C", 100),
          // Not a contract account.
          leg(date(2024, 6, 3), "SL", 14, "0008", "C", 5000)});
  // The caller's filter on vatsetup does not narrow the rows read.
  table::area& vs = data::open(*s, "vatsetup");
  vs.set_filter([](const table::area& a) { return a.text("group_code") == "SAL"; });
  const contract_figures f = builder(*s, q1, q1_end);
  EXPECT_EQ(f.sale[0], decimal(500));
  EXPECT_EQ(f.labour[0], decimal(600));
  EXPECT_EQ(f.tax[0], decimal(-4));
  EXPECT_EQ(f.sale[1], decimal(200));
  EXPECT_EQ(f.tax[1], decimal(10));
  EXPECT_EQ(f.sale[3], decimal(20));
  EXPECT_EQ(f.tax[3], decimal(3));
  EXPECT_EQ(f.sale[2], decimal());
  EXPECT_EQ(f.sale[4], decimal());
  EXPECT_EQ(f.btd, decimal(33));
  // Labour 20 above the sales at 12.5 %: -2.5 rounds away from zero to -3.
  b.rows(*s, "vou_trn", {leg(date(2024, 6, 4), "JV", 15, "0004", "D", 40)});
  EXPECT_EQ(builder(*s, q1, q1_end).tax[3], decimal(-3));
  // Another period: only its own lines.
  const contract_figures later = builder(*s, date(2024, 7, 1), date(2024, 9, 30));
  EXPECT_EQ(later.sale[0], decimal(1000));
  EXPECT_EQ(later.tax[0], decimal(40));
  EXPECT_EQ(later.btd, decimal());
}

}  // namespace
}  // namespace vemo::vat
