// Delay in payment: the matching and its interest as a table of cases, the year
// basis, and the text DELAY.<org_prn> byte by byte against files of
// tests/fixtures/books.
#include "ledger/books/delay.h"

#include <gtest/gtest.h>

#include "cash_folder.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Checks how bills are matched with settlements, first as rows and then as printed text. The table
// tests store each case's legs under a fresh account, let delay_rows work them out, and flatten
// the result into small rows that compare and print as a whole. The text tests build on the same
// fixture, add a party and company details, and compare whole report files with stored ones. In
// both, the account and its legs must be stored before the rows or the report are asked for, since
// these are read back from the session's tables.
decimal d(const char* s) { return decimal::parse(s); }

// B bill, S settlement: date, amount, days (S only, -1 none), late, interest.
struct row {
  char kind;
  date day;
  decimal amt;
  long days, late;
  decimal intt;
  // Compares every field exactly, so the interest must already be rounded when it comes out of
  // delay_rows: 22.68 would not equal an expected 23.
  bool operator==(const row&) const = default;
};
// gtest prints a failed comparison through this operator; without it a mismatch would show as raw
// bytes.
std::ostream& operator<<(std::ostream& o, const row& r) {
  return o << r.kind << " " << r.day.dmy() << " " << r.amt.str(2) << " days " << r.days
           << " late " << r.late << " intt " << r.intt.str(0);
}

struct leg {
  date day;
  const char* dc;
  const char* amt;
};

class delay_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_delay"};
  int next_ = 0;

  delay_test() { f.make("vou_trn", {}, {"acdtn"}); }

  // Stores one account with its legs and returns the worked-out rows in the order delay_rows gives
  // them, which the comparison then holds to. The opening balance is passed twice, as text for the
  // account and as a number for delay_rows, and the two must agree.
  std::vector<row> run(const char* obal, const std::vector<leg>& legs, delay_options o) {
    // The longest int, -2147483648, takes 11 characters, and the closing null makes 12.
    char code[12];  // any int, four digits at least
    // A new code for each call keeps cases apart: they share one folder and one vou_trn, and legs
    // of an earlier case under the same code would join the matching.
    std::snprintf(code, sizeof code, "%04d", ++next_);
    f.account(code, "PARTY", "1004", obal);
    int n = 0;
    for (const leg& g : legs) {
      ++n;
      // The position in the list becomes the voucher number, so two legs of the same day, as in
      // the case of 0 discount days, are still separate vouchers.
      f.leg(g.day, "JV", n, code, g.dc, g.amt, "T", "LEG " + std::to_string(n));
    }
    std::vector<row> out;
    // A bill shows its own amount and a settlement the part set against that bill. The days become
    // -1 where the row is not dated, which is so for bills and for the part of a settlement that
    // found no bill.
    for (const delay_row& r : delay_rows(data::open(*f.s, "vou_trn"), code, d(obal), o))
      out.push_back({r.bill ? 'B' : 'S', r.date, r.bill ? r.amt : r.ramt, r.dated ? r.days : -1,
                     r.late, r.intt});
    return out;
  }
};

// The period is fixed at 1 April 2024 to 31 March 2025, 364 days from first to last. The basis is
// a plain argument here and is not derived from the year, so a case can ask for 366 by itself.
delay_options opts(const char* rate, int dday, bool opening = true, bool credit = false,
                   long basis = 365) {
  return {date(2024, 4, 1), date(2025, 3, 31), decimal::parse(rate), dday, opening, credit, basis};
}

date day(int y, int m, int dd) { return date(y, m, dd); }

TEST_F(delay_test, the_rows_case_by_case) {
  struct kase {
    const char* what;
    const char* obal;
    std::vector<leg> legs;
    delay_options o;
    std::vector<row> rows;
  };
  const date apr1 = day(2024, 4, 1);
  // Interest is outstanding x rate x late days / basis, rounded to a whole number, where late is
  // the days less the discount days and not below 0. For 1000 at 18 met after 61 days with 15
  // allowed, 46 days are late and 1000 x 0.18 x 46 / 365 = 22.68 gives 23. In the part-met case
  // the second settlement finds 600 outstanding and 76 days late, 22.49, hence 22. An unsettled
  // bill counts its days to To and carries late and interest on its own row: 364 - 15 = 349.
  const std::vector<kase> cases = {
      {"no bill nor settlement", "0", {{day(2025, 4, 2), "D", "50"}}, opts("18", 15), {}},
      {"debit side, credit brought forward: no opening item",
       "-500",
       {{day(2024, 4, 10), "D", "1000"}, {day(2024, 6, 10), "C", "1000"}},
       opts("18", 15),
       {{'B', day(2024, 4, 10), d("1000"), -1, 0, d("0")},
        {'S', day(2024, 6, 10), d("1000"), 61, 46, d("23")}}},
      {"credit side, debit brought forward: no opening item",
       "500",
       {{day(2024, 4, 10), "C", "1000"}, {day(2024, 6, 10), "D", "1000"}},
       opts("18", 15, true, true),
       {{'B', day(2024, 4, 10), d("1000"), -1, 0, d("0")},
        {'S', day(2024, 6, 10), d("1000"), 61, 46, d("23")}}},
      {"the opening as the first bill, unsettled to To",
       "500",
       {},
       opts("18", 15),
       {{'B', apr1, d("500"), -1, 349, d("86")}}},
      {"\"No\" leaves the opening out", "500", {}, opts("18", 15, false), {}},
      {"one settlement over two bills and past the last",
       "0",
       {{day(2024, 4, 1), "D", "100"}, {day(2024, 5, 1), "D", "200"}, {day(2024, 5, 31), "C", "500"}},
       opts("18", 15),
       {{'B', day(2024, 4, 1), d("100"), -1, 0, d("0")},
        {'S', day(2024, 5, 31), d("100"), 60, 45, d("2")},
        {'B', day(2024, 5, 1), d("200"), -1, 0, d("0")},
        {'S', day(2024, 5, 31), d("200"), 30, 15, d("1")},
        {'S', day(2024, 5, 31), d("200"), -1, 0, d("0")}}},
      {"a settlement before its bill",
       "0",
       {{day(2024, 6, 1), "C", "300"}, {day(2024, 6, 10), "D", "300"}},
       opts("18", 0),
       {{'B', day(2024, 6, 10), d("300"), -1, 0, d("0")},
        {'S', day(2024, 6, 1), d("300"), -9, 0, d("0")}}},
      {"a bill met in part: interest at each settlement on the whole outstanding",
       "0",
       {{apr1, "D", "1000"}, {day(2024, 6, 1), "C", "400"}, {day(2024, 7, 1), "C", "100"}},
       opts("18", 15),
       {{'B', apr1, d("1000"), -1, 0, d("0")},
        {'S', day(2024, 6, 1), d("400"), 61, 46, d("23")},
        {'S', day(2024, 7, 1), d("100"), 91, 76, d("22")}}},
      {"unsettled bills, one within the discount days of To",
       "0",
       {{day(2025, 3, 1), "D", "100"}, {day(2025, 3, 20), "D", "200"}},
       opts("18", 15),
       {{'B', day(2025, 3, 1), d("100"), -1, 15, d("1")},
        {'B', day(2025, 3, 20), d("200"), -1, 0, d("0")}}},
      {"0 discount days: the bill's own date has 0 days",
       "0",
       {{apr1, "D", "1000"}, {apr1, "C", "1000"}, {day(2024, 4, 10), "D", "5000"},
        {day(2024, 4, 11), "C", "5000"}},
       opts("18", 0),
       {{'B', apr1, d("1000"), -1, 0, d("0")},
        {'S', apr1, d("1000"), 0, 0, d("0")},
        {'B', day(2024, 4, 10), d("5000"), -1, 0, d("0")},
        {'S', day(2024, 4, 11), d("5000"), 1, 1, d("2")}}},
      {"rate 0",
       "0",
       {{apr1, "D", "1000"}, {day(2024, 6, 1), "C", "1000"}},
       opts("0", 15),
       {{'B', apr1, d("1000"), -1, 0, d("0")},
        {'S', day(2024, 6, 1), d("1000"), 61, 46, d("0")}}},
      {"by 365",
       "0",
       {{apr1, "D", "10000"}, {day(2024, 6, 1), "C", "10000"}},
       opts("18", 0),
       {{'B', apr1, d("10000"), -1, 0, d("0")},
        {'S', day(2024, 6, 1), d("10000"), 61, 61, d("301")}}},
      {"by 366",
       "0",
       {{apr1, "D", "10000"}, {day(2024, 6, 1), "C", "10000"}},
       opts("18", 0, true, false, 366),
       {{'B', apr1, d("10000"), -1, 0, d("0")},
        {'S', day(2024, 6, 1), d("10000"), 61, 61, d("300")}}},
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(run(k.obal, k.legs, k.o), k.rows);
  }
}

TEST_F(delay_test, the_balance_brought_forward_counts_the_legs_before_from) {
  delay_options o = opts("0", 0);
  o.from = day(2024, 5, 1);
  // Both legs fall before From, so they give no rows of their own but change the opening: 500 +
  // 200 - 50 = 650, dated From. From 1 May 2024 to 31 March 2025 is 334 days.
  const auto rows = run("500", {{day(2024, 4, 15), "D", "200"}, {day(2024, 4, 20), "C", "50"}}, o);
  ASSERT_EQ(rows.size(), 1u);
  // Unsettled: late to To, no interest at rate 0.
  EXPECT_EQ(rows[0], (row{'B', day(2024, 5, 1), d("650"), -1, 334, d("0")}));
}

TEST(delay_year, the_days_of_the_financial_year) {
  // 29 February 2024 lies before this year starts, so the leap year 2024 does not count here.
  EXPECT_EQ(year_days(date(2024, 4, 1)), 365);
  EXPECT_EQ(year_days(date(2023, 4, 1)), 366);   // holds 29 February 2024
  EXPECT_EQ(year_days(date(2024, 6, 15)), 365);  // books starting late
  // This year runs into 2028 and holds its 29 February.
  EXPECT_EQ(year_days(date(2027, 4, 1)), 366);
}

class delay_text_test : public delay_test {
 protected:
  // The base constructor has already made vou_trn, so only the party is added. Its opening of 1500
  // becomes the first bill wherever the options let the opening in.
  delay_text_test() {
    f.ctx.company.org_ph1 = "2401234";
    f.ctx.company.org_ph2 = "98140 12345";
    f.ctx.company.org_tin = "03123456789";
    f.account("0100", "RAM TRADERS", "1004", "1500",
              {{"am_sub", value("M/S")}, {"am_town", value("JALANDHAR")}});
  }
  std::string report(const delay_options& o) {
    return vemo::testing::file_bytes(delay_report(*f.s, f.ctx, "0100", o));
  }
};

TEST_F(delay_text_test, a_page_against_its_file) {
  int n = 0;
  auto leg_of = [&](date dd, const char* dc, const char* amt, const char* desc) {
    f.leg(dd, "JV", ++n, "0100", dc, amt, "T", desc);
  };
  leg_of(day(2024, 4, 20), "D", "2500", "SALE BILL NO 101 AGAINST ORDER 7");
  leg_of(day(2024, 5, 25), "C", "3000", "RECEIVED BY CHEQUE");
  leg_of(day(2024, 8, 1), "D", "1200.50", "SALE BILL NO 144");
  // Stored after the leg of 1 August though dated before it, so the page comes out right only if
  // the legs are taken by date and not in the order of entry.
  leg_of(day(2024, 7, 25), "C", "200", "ADVANCE");
  leg_of(day(2025, 3, 20), "D", "90", "FREIGHT");
  // With the opening as first bill, the 3000 meets its 1500 and 1500 of the 2500; the advance of
  // 200 then leaves 800 of that bill open.
  EXPECT_EQ(report(opts("18", 15)), vemo::testing::fixture_bytes("books/delay_page.prn"));
  // Without the opening the same legs match differently: the 3000 covers the 2500 and has 500 over
  // for the bill of 1 August, which is dated after the settlement.
  EXPECT_EQ(report(opts("0", 15, false)), vemo::testing::fixture_bytes("books/delay_rate0.prn"));
}

TEST_F(delay_text_test, pages_with_carried_totals_and_an_empty_report) {
  // Bills fall every 5 days and each is met in full 40 days later, so every bill makes two rows,
  // 100 in all. The last bill is of 3 December 2024 and its receipt of 12 January 2025, still
  // inside the period. Each receipt is 30 days late: 1000 x 0.12 x 30 / 365 = 9.86, rounded to 10.
  for (int i = 0; i < 50; ++i) {
    const date dd = day(2024, 4, 2) + i * 5;
    f.leg(dd, "SL", i + 1, "0100", "D", "1000", "T", "BILL " + std::to_string(i + 1));
    f.leg(dd + 40, "CV", i + 1, "0100", "C", "1000", "C", "RECEIPT " + std::to_string(i + 1));
  }
  const std::string text = report(opts("12", 10, false));
  EXPECT_EQ(text, vemo::testing::fixture_bytes("books/delay_pages.prn"));
  // 100 rows: 42 on the first page, 41 on the second, 17 on the third.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
  // The period is cut to 1 April, a day before the first bill, and the opening is left out, so no
  // row remains and the text is a lone form feed.
  delay_options none = opts("18", 15, false);
  none.from = none.to = day(2024, 4, 1);
  EXPECT_EQ(report(none), "\f");
}

}  // namespace
}  // namespace vemo::ledger::books
