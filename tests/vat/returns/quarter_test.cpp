// The quarters of the VAT return: their dates, the launcher's refusals, and the
// one vat15 row of a quarter whether `quarter` is a number or text.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "return_book.h"
#include "vat/returns/info.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

// The financial year runs from April to March, so quarters 1 to 3 take the first year of the name
// and quarter 4 the second: for "2008-2009", quarter 4 starts on 1 January 2009.
TEST(quarter_dates, each_quarter_of_the_year) {
  struct c {
    const char* fy;
    int q;
    date from, to;
  };
  for (c x : {c{"2008-2009", 1, date(2008, 4, 1), date(2008, 6, 30)},
              c{"2008-2009", 2, date(2008, 7, 1), date(2008, 9, 30)},
              c{"2008-2009", 3, date(2008, 10, 1), date(2008, 12, 31)},
              c{"2008-2009", 4, date(2009, 1, 1), date(2009, 3, 31)}}) {
    const period p = quarter_period(x.fy, x.q);
    EXPECT_EQ(p.from, x.from) << x.q;
    EXPECT_EQ(p.to, x.to) << x.q;
  }
  // A year name in the short form and a quarter past 4 both throw, so a caller never gets a
  // made-up period back.
  EXPECT_THROW(quarter_period("20-21", 1), base::failure);
  EXPECT_THROW(quarter_period("2008-2009", 5), base::failure);
}

TEST(quarter_dates, the_boxes_refusals) {
  runtime::context ctx;
  // The refusals below take the limits of the year from these two dates; both end days are
  // themselves accepted.
  ctx.year.org_fdt = date(2024, 4, 1);
  ctx.year.org_end = date(2025, 3, 31);
  // An empty answer means the entry is accepted. A leading blank is tolerated, but "12" is refused
  // although it begins with a valid digit.
  for (const char* q : {"1", "4", " 3"}) EXPECT_EQ(quarter_refusal(q), "") << q;
  for (const char* q : {"", "0", "5", "A", "12"}) EXPECT_EQ(quarter_refusal(q), "Enter Quarter 1-4") << q;
  EXPECT_EQ(from_refusal(ctx, date(2024, 4, 1)), "");
  EXPECT_EQ(from_refusal(ctx, date(2024, 3, 31)), "Date is out of Financial Year");
  EXPECT_EQ(from_refusal(ctx, date()), "Date is out of Financial Year");
  EXPECT_EQ(to_refusal(ctx, date(2024, 7, 1), date(2025, 3, 31)), "");
  // 30 June lies inside the year, so only the comparison with the starting date can refuse it. The
  // next check is one day past the year end, with a valid order.
  EXPECT_EQ(to_refusal(ctx, date(2024, 7, 1), date(2024, 6, 30)),
            "Ending Date Should not Less Starting Date");
  EXPECT_EQ(to_refusal(ctx, date(2024, 7, 1), date(2025, 4, 1)), "Date is Out of Financial Year");
  for (const char* y : {"Y", "n"}) EXPECT_EQ(switch_refusal(y, goods_return_refusal), "") << y;
  EXPECT_EQ(switch_refusal("X", goods_return_refusal), "Show Goods Return in Form   Enter Y or N");
  EXPECT_EQ(switch_refusal("", surcharge_refusal), "Adjust Sur,Charge in Vat Return Enter Y or N");
  EXPECT_EQ(switch_refusal("1", from_lock_refusal), "Return From Lock Data Y or N");
  // A number column can give its quarter as text with decimals, which must still read as 3. Text
  // that is not a number gives 0, which is no quarter.
  EXPECT_EQ(quarter_number("3.00"), 3);
  EXPECT_EQ(quarter_number("Q2"), 0);
}

// The parameter is the type of the quarter column: 'N' makes return_book rebuild vat15 with a
// one-digit number, 'C' keeps the template's layout.
class quarter_rows : public ::testing::TestWithParam<char> {};

// A quarter chosen, left and chosen again keeps one row, whichever way the
// column holds the quarter; another quarter gets its own.
TEST_P(quarter_rows, a_quarter_never_gets_two_rows) {
  return_book b("vat_quarter_rows", GetParam());
  auto s = b.session();
  find_or_append_quarter(*s, 2);
  find_or_append_quarter(*s, 2);
  table::area& v = data::open(*s, "vat15");
  // The row is read without a search, so this relies on find_or_append_quarter leaving vat15 on
  // the row it found or added.
  ASSERT_FALSE(v.eof());
  EXPECT_EQ(quarter_number(v.get("quarter").type() == table::value::kind::number
                               ? v.number("quarter").str()
                               : v.text("quarter")),
            2);
  find_or_append_quarter(*s, 3);
  find_or_append_quarter(*s, 2);
  // Four calls for quarters 2, 2, 3 and 2 leave two rows. A search that missed because of the
  // column's type would append more.
  EXPECT_EQ(v.count_visible(), 2u);
  EXPECT_TRUE(find_quarter(v, 3));
  EXPECT_FALSE(find_quarter(v, 1));
  // A failed search leaves the area at end of file, not on the row of some other quarter.
  EXPECT_TRUE(v.eof());
}

INSTANTIATE_TEST_SUITE_P(number_and_text, quarter_rows, ::testing::Values('N', 'C'));

TEST(quarter_rows_info, the_stored_figures_and_the_deposit) {
  return_book b("vat_quarter_info");
  auto s = b.session();
  b.rows(*s, "vat15", {{{"quarter", value("2")}, {"job_amt", value(decimal(77))},
                        {"amount1", value(decimal(5))}}});
  table::area& v = data::open(*s, "vat15");
  ASSERT_TRUE(find_quarter(v, 2));
  const uint32_t r = v.recno();
  // Only the form's columns change; a column it has no box for keeps its value.
  store_quarter_info(*s, r, 2,
                     {{"amount1", value(decimal(100))}, {"amount6", value(decimal(6))},
                      {"chqrs2", value(decimal(1000))}, {"br_code1", value("SBI01")},
                      {"notpur", value(decimal(3))}});
  ASSERT_TRUE(find_quarter(v, 2));
  EXPECT_EQ(v.recno(), r);
  EXPECT_EQ(v.number("job_amt"), decimal(77));
  EXPECT_EQ(v.text("br_code1"), "SBI01");
  // 100 + 6 + 1000 = 1106: the new amount1 replaces the old 5, and neither job_amt's 77 nor the 3
  // passed for notpur enters the deposit.
  EXPECT_EQ(quarter_deposit(v), decimal(1106));
  // No row of quarter 4: one is appended, stamped; a second store finds it.
  const uint32_t r4 = store_quarter_info(*s, 0, 4, {{"chqrs", value(decimal(9))}});
  // Record 0 means the row is looked up by quarter. The second store adds chqrs1 and keeps the
  // earlier chqrs, hence the deposit of 9 + 1 = 10 below.
  EXPECT_EQ(store_quarter_info(*s, 0, 4, {{"chqrs1", value(decimal(1))}}), r4);
  ASSERT_TRUE(find_quarter(v, 4));
  EXPECT_EQ(quarter_deposit(v), decimal(10));
  EXPECT_EQ(v.count_visible(), 2u);
}

}  // namespace
}  // namespace vemo::vat
