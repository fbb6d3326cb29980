/*
 * Pins calendar dates to known day numbers, then walks through long runs of days beside a year,
 * month and day advanced by hand. The empty date is a value of its own: day number 0, blank text,
 * earlier than year 1, and unchanged by adding days or months. Bad text comes back as nullopt,
 * while bad numbers given to the constructor or from_jdn throw.
 */
#include "base/date.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::base {
namespace {

TEST(date, julian_day_numbers) {
  EXPECT_EQ(date(1900, 1, 1).jdn(), 2415021);
  EXPECT_EQ(date(2000, 1, 1).jdn(), 2451545);
  EXPECT_EQ(date(2024, 4, 1).jdn(), 2460402);
  EXPECT_EQ(date(1, 1, 1).jdn(), 1721426);
  EXPECT_EQ(date(9999, 12, 31).jdn(), 5373484);
  EXPECT_TRUE(date().empty());
  EXPECT_EQ(date().jdn(), 0);
  EXPECT_EQ(date::from_jdn(0), date());
  EXPECT_EQ(date::from_jdn(2460402), date(2024, 4, 1));
  // One day before 1 January of year 1 and, below, one day after 31 December 9999. Day number 0
  // also lies outside this range but is accepted as the empty date.
  EXPECT_THROW(date::from_jdn(1721425), std::invalid_argument);
  EXPECT_THROW(date::from_jdn(5373485), std::invalid_argument);
}

TEST(date, round_trip_every_day_over_years) {
  // Every day from 1899 to 2101 and a stretch around year 1 and 9999.
  for (auto [from, to] : {std::pair{1899, 2101}, std::pair{1, 3}, std::pair{9998, 9999}}) {
    date first(from, 1, 1), last(to, 12, 31);
    int y = from, m = 1, dd = 1;
    for (date x = first; x <= last; x = x + 1) {
      // ASSERT stops at the first mismatch; with EXPECT a single slip would fail again on the days
      // after it.
      ASSERT_EQ(x.year(), y);
      ASSERT_EQ(x.month(), m);
      ASSERT_EQ(x.day(), dd);
      ASSERT_EQ(date(y, m, dd), x);
      ASSERT_EQ(date::parse_ymd(x.ymd()), x);
      ASSERT_EQ(date::parse_dmy(x.dmy()), x);
      // The exit has to come before x + 1, because adding a day to 31 December 9999 throws
      // out_of_range and the loop condition would not be reached.
      if (x == last) break;
      // advance the expected calendar by hand
      bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
      // February 1900 gets 28 days, as 1900 divides by 100 but not by 400; February 2000 gets 29.
      int len = m == 2 ? (leap ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
      // On 31 December dd becomes 32, past 31, so it returns to 1; m becomes 13, returns to 1 and
      // moves the year on.
      if (++dd > len) {
        dd = 1;
        if (++m > 12) m = 1, ++y;
      }
    }
  }
}

TEST(date, invalid_dates) {
  EXPECT_NO_THROW(date(2024, 2, 29));
  EXPECT_NO_THROW(date(2000, 2, 29));
  EXPECT_THROW(date(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(date(1900, 2, 29), std::invalid_argument);
  EXPECT_THROW(date(2024, 2, 31), std::invalid_argument);
  EXPECT_THROW(date(2024, 13, 1), std::invalid_argument);
  EXPECT_THROW(date(2024, 4, 31), std::invalid_argument);
  EXPECT_THROW(date(0, 1, 1), std::invalid_argument);
  EXPECT_THROW(date(10000, 1, 1), std::invalid_argument);
  EXPECT_THROW(date(2024, 1, 0), std::invalid_argument);
}

TEST(date, text) {
  EXPECT_EQ(date(2024, 4, 1).ymd(), "20240401");
  EXPECT_EQ(date(2024, 4, 1).dmy(), "01/04/2024");
  EXPECT_EQ(date(5, 12, 9).dmy(), "09/12/0005");
  EXPECT_EQ(date().ymd(), "        ");
  // The empty date keeps the full ten characters with both slashes, and parse_dmy reads that text
  // back as empty.
  EXPECT_EQ(date().dmy(), "  /  /    ");

  EXPECT_EQ(date::parse_ymd("        "), date());
  EXPECT_EQ(date::parse_ymd(""), date());
  // Eight zeros are not blanks, so they are refused rather than read as the empty date.
  for (const char* bad : {"20230229", "2024041", "2024-4-1", "20241301", "00000000", "2024040a"})
    EXPECT_EQ(date::parse_ymd(bad), std::nullopt) << bad;

  struct {
    const char* in;
    date out;
  } good[] = {
      {"29/02/2024", date(2024, 2, 29)}, {"29/02/2000", date(2000, 2, 29)}, {"1/4/2024", date(2024, 4, 1)},
      {"01-04-2024", date(2024, 4, 1)},  {"01.04.2024", date(2024, 4, 1)},  {" 1/ 4/2024", date(2024, 4, 1)},
      {"  /  /    ", date()},            {"", date()},                      {"   ", date()},
  };
  // Day and month may have one digit or a blank in front, and the separator may be a slash, dash
  // or dot as long as both are the same. The year needs four digits.
  for (auto& c : good) EXPECT_EQ(date::parse_dmy(c.in), c.out) << c.in;
  for (const char* bad : {"29/02/2023", "29/02/1900", "31/04/2024", "1/4/24", "01/04-2024", "01/04/2024/1",
                          "aa/04/2024", "001/04/2024", "01/04/", "2024"})
    EXPECT_EQ(date::parse_dmy(bad), std::nullopt) << bad;
}

TEST(date, typed_in_a_date_box) {
  struct {
    const char* in;
    date out;
  } good[] = {{"281226", date(2026, 12, 28)},     {"28122026", date(2026, 12, 28)},
              {"28/12/26", date(2026, 12, 28)},   {"28/12/2026", date(2026, 12, 28)},
              {" 300699 ", date(2099, 6, 30)},     {"010100", date(2000, 1, 1)},
              {"1/4/2024", date(2024, 4, 1)},      {"  /  /    ", date()}};
  // Two-digit years land in 2000 to 2099, so 300699 is 30 June 2099 and not 1999.
  for (auto& c : good) EXPECT_EQ(date::parse_typed(c.in), c.out) << c.in;
  // A two-digit year needs two digits for day and month as well: 28/12/26 is accepted and 1/4/24
  // is not, though 1/4/2024 is. 290223 has the right shape but 2023 has no 29 February.
  for (const char* bad : {"310624", "2812", "2812202", "281226x", "28/1226", "28/12/2", "1/4/24",
                          "290223", "28-12-26", "2024"})
    EXPECT_EQ(date::parse_typed(bad), std::nullopt) << bad;
}

TEST(date, arithmetic) {
  date d(2024, 2, 28);
  EXPECT_EQ(d + 1, date(2024, 2, 29));
  EXPECT_EQ(d + 2, date(2024, 3, 1));
  EXPECT_EQ(date(2024, 1, 1) - 1, date(2023, 12, 31));
  // The span holds 365 days counting both ends, so the difference is 364.
  EXPECT_EQ(date(2025, 3, 31) - date(2024, 4, 1), 364);
  EXPECT_EQ(date() + 5, date());
  // Adding to an empty date leaves it empty, but a difference needs two real dates and throws.
  EXPECT_THROW(date() - date(2024, 1, 1), std::invalid_argument);
  EXPECT_THROW(date(9999, 12, 31) + 1, std::out_of_range);
  EXPECT_LT(date(), date(1, 1, 1));

  struct {
    date from;
    int n;
    date out;
  } months[] = {
      {date(2024, 1, 31), 1, date(2024, 2, 29)}, {date(2023, 1, 31), 1, date(2023, 2, 28)},
      {date(2024, 3, 31), -1, date(2024, 2, 29)}, {date(2024, 5, 15), -17, date(2022, 12, 15)},
      {date(2024, 12, 31), 12, date(2025, 12, 31)}, {date(2024, 8, 31), 1, date(2024, 9, 30)},
      {date(), 3, date()},
  };
  // The day is cut to the length of the target month, so 31 January plus one month is 29 February
  // in 2024 and 28 in 2023. Going back crosses years: May 2024 less 17 months is December 2022.
  for (auto& c : months) EXPECT_EQ(c.from.add_months(c.n), c.out) << c.from.dmy() << " " << c.n;
}

TEST(date, day_of_week) {
  EXPECT_EQ(date(2024, 4, 7).dow(), 1);  // Sunday
  EXPECT_EQ(date(2024, 4, 1).dow(), 2);  // Monday
  EXPECT_EQ(date(2000, 1, 1).dow(), 7);  // Saturday
  // Real days number from 1 for Sunday to 7 for Saturday, which leaves 0 free for the empty date.
  EXPECT_EQ(date().dow(), 0);
}

TEST(date, financial_year) {
  struct {
    date d;
    int fy;
  } cases[] = {
      {date(2024, 3, 31), 2023}, {date(2024, 4, 1), 2024}, {date(2024, 1, 1), 2023},
      {date(2024, 12, 31), 2024}, {date(2025, 3, 31), 2024},
  };
  // The year runs from 1 April to 31 March and is named after the year it starts in, so 1 January
  // 2024 belongs to 2023.
  for (auto& c : cases) EXPECT_EQ(c.d.fy_start_year(), c.fy) << c.d.dmy();
  EXPECT_EQ(date::fy_first(2024), date(2024, 4, 1));
  EXPECT_EQ(date::fy_last(2024), date(2025, 3, 31));
  EXPECT_EQ(date::fy_last(2023) + 1, date::fy_first(2024));
}

TEST(date, today_is_a_real_date) {
  date t = date::today();
  EXPECT_FALSE(t.empty());
  // The result depends on the machine's clock, so only a lower bound can be checked.
  EXPECT_GE(t.year(), 2024);
}

}  // namespace
}  // namespace vemo::base
