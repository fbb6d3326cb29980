/*
 * Builds accounts and cash legs in a folder, has cbrpt write the report file and holds its text
 * against lines worked out by hand. The fixture owns the folder with its session and context, so
 * accounts and legs must be in place before the report runs, and a test may add legs and run it
 * again on the same books. The date checks at the end need no folder: they pass a year's bounds
 * straight to the two refusal functions.
 */
#include "ledger/books/cashrpt.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cash_folder.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;

class cashrpt_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_cashrpt"};

  std::vector<std::string> run(date from, date to, const char* psf = "S") {
    return vemo::testing::cash_folder::lines(cbrpt(*f.s, f.ctx, {from, to, psf}));
  }
  static bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  }
};

TEST_F(cashrpt_test, day_lines_of_the_edge_cases) {
  f.account("0001", "CASH IN HAND", "1002", "100000");
  // Dated the day before the report starts, so it enters only the opening: 100,000 + 999 =
  // 1,00,999.00 Dr. From there 3 April takes 100,000 to leave 999.00, and 4 April takes 30 to
  // leave 969.00.
  f.leg(date(2024, 3, 31), "CV", 1, "0001", "D", "999", "C", "BEFORE THE YEAR'S DATES");
  f.leg(date(2024, 4, 2), "CV", 1, "0001", "D", "50", "C", "IN");
  f.leg(date(2024, 4, 2), "CV", 2, "0001", "C", "50", "C", "OUT");
  f.leg(date(2024, 4, 3), "CV", 1, "0001", "C", "100000", "C", "OUT");
  f.leg(date(2024, 4, 4), "CV", 1, "0001", "C", "30", "C", "OUT");
  f.leg(date(2024, 4, 5), "CV", 1, "0001", "D", "70", "C", "AFTER THE LAST DAY");
  // This account carries 1004 where the cash account has 1002. Its payment of 50 falls inside the
  // dates, yet 2 April must still show 50.00 on each side.
  f.account("0100", "RAM LAL", "1004", "0");
  f.leg(date(2024, 4, 2), "CV", 1, "0100", "C", "50", "C", "NOT CASH");
  const auto lines = run(date(2024, 4, 1), date(2024, 4, 4));
  const std::vector<std::string> expected = {
      "", std::string(33, ' ') + "ALPHA TRADERS" + std::string(34, ' '),
      std::string(68, ' ') + "Page # 001",
      std::string(13, ' ') + "Cash Progressive Report From 01/04/2024 To 04/04/2024" +
          std::string(14, ' '),
      "", std::string(80, '-'),
      "|    Date    |   Description   |     Receipts |     Payments |      Balance    |",
      std::string(80, '-'),
      "| 01/04/2024 | Opening Balance |              |              |  1,00,999.00 Dr |",
      // Receipts equal to payments: listed, the balance unchanged.
      "| 02/04/2024 | Cash Allocated  |        50.00 |        50.00 |    100999.00 Dr |     ",
      "| 03/04/2024 | Cash Allocated  |              |    100000.00 |       999.00 Dr |     ",
      "| 04/04/2024 | Cash Allocated  |              |        30.00 |       969.00 Dr |     ",
      std::string(80, '-')};
  EXPECT_EQ(lines, expected);

  // "- NIL -" and a credit balance marked "Cr" and "---->".
  f.leg(date(2024, 4, 3), "CV", 2, "0001", "C", "999", "C", "OUT");
  // The added 999 brings 3 April's payments to 100,999, the whole balance carried into that day,
  // so it ends at nil. The 30 paid on 4 April then turns the balance to 30.00 Cr.
  const auto again = run(date(2024, 4, 1), date(2024, 4, 4));
  EXPECT_TRUE(has(again,
                  "| 03/04/2024 | Cash Allocated  |              |    100999.00 |     - NIL -"
                  "     |     "));
  EXPECT_TRUE(has(again,
                  "| 04/04/2024 | Cash Allocated  |              |        30.00 |        "
                  "30.00 Cr |---->"));
}

TEST_F(cashrpt_test, a_zero_opening_counts_a_line_and_a_break_can_fall_on_a_still_day) {
  f.account("0001", "CASH IN HAND", "1002", "0");
  // 7 heading lines, the (unwritten) opening line and 50 days reach 58 on 21 May.
  for (int i = 0; i < 50; ++i) f.leg(date(2024, 4, 1) + i, "CV", 1, "0001", "D", "10", "C", "IN");
  f.ctx.year.org_ptr = "L";
  const auto file = cbrpt(*f.s, f.ctx, {date(2024, 4, 1), date(2024, 5, 31), "S"});
  const auto lines = vemo::testing::cash_folder::lines(file);
  // Empty first line, 7 heading lines, 50 day lines, the continuation line, 7 more heading lines
  // and the closing rule make 67. Index 0 is the empty line, so the days take 8 to 57 and the
  // continuation line is 58.
  ASSERT_EQ(lines.size(), 1u + 7 + 50 + 1 + 7 + 1);
  EXPECT_EQ(lines[8].substr(0, 14), "| 01/04/2024 |");  // no opening line
  EXPECT_EQ(lines[58], std::string(56, '-') + " Continued to 2 Page ---");
  EXPECT_EQ(lines[60], std::string(68, ' ') + "Page # 002");
  EXPECT_EQ(lines.back(), std::string(80, '-'));  // the last page: its heading and the rule
  // With a printer through the print choice ("L") no form feed closes the file.
  const std::string bytes = vemo::testing::file_bytes(file);
  EXPECT_EQ(bytes.back(), '-');
  EXPECT_NE(bytes.find("Page ---\f\r\n"), std::string::npos);
  f.ctx.year.org_ptr = "D";
  const std::string printed =
      vemo::testing::file_bytes(cbrpt(*f.s, f.ctx, {date(2024, 4, 1), date(2024, 5, 31), "P"}));
  EXPECT_EQ(printed.back(), '\f');
  EXPECT_EQ(printed.rfind("\r\n\x1bP\x12\x1bG", 0), 0u);
}

TEST_F(cashrpt_test, a_missing_cash_account_gives_no_day_lines) {
  f.account("0100", "RAM LAL", "1004", "500");
  // Account 0001 is never added here, so this leg has no account row behind it. The nine lines
  // expected leave no room even for an opening line.
  f.leg(date(2024, 4, 2), "CV", 1, "0001", "D", "50", "C", "IN");
  const auto lines = run(date(2024, 4, 1), date(2024, 4, 30));
  EXPECT_EQ(lines.size(), 9u);  // the empty first line, the heading, the rule
}

TEST(cashrpt_dates, the_form_refuses_what_the_year_does_not_hold) {
  runtime::year_vars y;
  y.org_fdt = date(2024, 4, 1);
  y.org_end = date(2025, 3, 31);
  struct date_case {
    date from, to;
    const char* from_says;
    const char* to_says;
  };
  // Null means the date is accepted. Both ends of the year are allowed, one day beyond either is
  // not. In the last case both dates lie in the year but the end is a day before the start, so
  // only to_refused, which also gets the start, objects.
  const date_case cases[] = {
      {date(2024, 4, 1), date(2025, 3, 31), nullptr, nullptr},
      {date(), date(), "Enter Starting Date", "Enter Ending  Date"},
      {date(2024, 3, 31), date(2025, 4, 1), "Starting Date Out of Financial Year",
       "Starting Date Out of Financial Year"},
      {date(2024, 6, 1), date(2024, 5, 31), nullptr,
       "Ending Date Should Not Less Then Starting Date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.dmy() + " " + c.to.dmy());
    const auto f = from_refused(c.from, y);
    const auto t = to_refused(c.to, c.from, y);
    EXPECT_EQ(f.value_or(""), c.from_says ? c.from_says : "");
    EXPECT_EQ(t.value_or(""), c.to_says ? c.to_says : "");
  }
}

}  // namespace
}  // namespace vemo::ledger::books
