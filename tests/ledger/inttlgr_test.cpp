// The interest ledger as a table of cases (the days always totalling the period),
// the year basis, and the text INTTLGR.<org_prn> byte by byte against files of
// tests/fixtures/books.
#include "ledger/books/inttlgr.h"

#include <gtest/gtest.h>

#include "cash_folder.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Adds an account with its legs, runs inttlgr_rows over a period and compares the rows, including
// days and interest, with figures worked by hand. Credits are negative balances and earn positive
// interest; debit balances give negative interest. Each row's balance runs until the next row's
// date, and the last one up to and including the end of the period. The text tests reuse the same
// account builder but print through printx and compare the whole file with a stored one.
decimal d(const char* s) { return decimal::parse(s); }

// A copy of the ledger row's fields that can be compared as a whole. Amounts left as {} in the
// cases are zero decimals.
struct row {
  date day;
  std::string narr;
  decimal debit, credit, balance;
  long days;
  decimal interest;
  bool operator==(const row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const row& r) {
  return o << r.day.dmy() << " " << r.narr << " " << r.debit.str(2) << "/" << r.credit.str(2)
           << " bal " << r.balance.str(2) << " days " << r.days << " intt " << r.interest.str(0);
}

// An empty cleared date stands for a leg that has never cleared.
struct leg {
  date day;
  const char* dc;
  const char* amt;
  const char* desc;
  date cleared;
};

class inttlgr_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_inttlgr"};
  // Grows with each add, so the cases of one test share a voucher table without seeing each
  // other's legs: rows are asked for by account code.
  int next_ = 0;

  inttlgr_test() { f.make("vou_trn", {}, {"acdtn", "accldtn"}); }

  std::string add(const char* obal, const std::vector<leg>& legs) {
    char code[12];  // any int, four digits at least
    std::snprintf(code, sizeof code, "%04d", ++next_);
    f.account(code, "SHRI RAM DEPOSITS", "0501", obal);
    // Voucher numbers restart at 1 for each account, so they are unique only within it.
    int n = 0;
    for (const leg& g : legs)
      f.leg(g.day, "JV", ++n, code, g.dc, g.amt, "T", g.desc, {{"vou_cleaon", value(g.cleared)}});
    return code;
  }
  // The opening is passed to inttlgr_rows directly, with the same value the account was given.
  std::vector<row> run(const char* obal, const std::vector<leg>& legs, const inttlgr_options& o) {
    const std::string code = add(obal, legs);
    std::vector<row> out;
    long days = 0;
    for (const inttlgr_row& r : inttlgr_rows(data::open(*f.s, "vou_trn"), code, d(obal), o)) {
      out.push_back({r.date, r.narr, r.debit, r.credit, r.balance, r.days, r.interest});
      days += r.days;
    }
    // Both ends count. For April that is 30 days, as in 9 + 0 + 10 + 11, so a day lost or counted
    // twice between rows fails here whatever the case expects.
    EXPECT_EQ(days, o.to - o.from + 1);
    return out;
  }
};

// The last value is the number of days the yearly rate is spread over. Here it equals the period,
// so a balance held throughout earns exactly its rate: 1000 at 12% gives 120.
inttlgr_options year(const char* rate, bool cleared = false) {
  return {date(2024, 4, 1), date(2025, 3, 31), decimal::parse(rate), cleared, 365};
}
// Thirty days still measured against a 365-day year.
inttlgr_options april(const char* rate, bool cleared = false) {
  return {date(2024, 4, 1), date(2024, 4, 30), decimal::parse(rate), cleared, 365};
}
// Fixed to 2024, so dates in 2025 are written out in full.
date day(int m, int dd) { return date(2024, m, dd); }

TEST_F(inttlgr_test, the_rows_case_by_case) {
  const char* ob = "OPENING BALANCE";
  struct kase {
    const char* what;
    const char* obal;
    std::vector<leg> legs;
    inttlgr_options o;
    std::vector<row> rows;
  };
  // Interest is balance x rate x days / 36500, rounded on each row. A debit of 3000 at 10% for 10
  // days is 8.22, shown as -8, and 2500 for 11 days is 7.53, also -8. At 36.5% the factor is 0.001
  // a day: 700 for 9 days gives 6.3, so 6; 600 for 2 days 1.2, so 1; 900 for 19 days 17.1, so 17.
  // On the clearing basis a leg cleared before the period goes into the opening, and rows follow
  // the clearing dates.
  const std::vector<kase> cases = {
      {"no leg: the opening over the whole period, a credit earning",
       "-1000",
       {},
       year("12"),
       {{day(4, 1), ob, d("0"), d("-1000"), d("-1000"), 365, d("120")}}},
      {"no leg and no opening", "0", {}, year("12"), {{day(4, 1), ob, {}, {}, {}, 365, {}}}},
      {"a first leg on From: the opening has 0 days",
       "0",
       {{day(4, 1), "C", "5000", "DEPOSIT", {}}},
       year("12"),
       {{day(4, 1), ob, {}, {}, {}, 0, {}},
        {day(4, 1), "DEPOSIT", {}, d("5000"), d("-5000"), 365, d("600")}}},
      {"several legs on one date; a debit balance pays",
       "0",
       {{day(4, 10), "D", "1000", "ONE", {}},
        {day(4, 10), "D", "2000", "TWO", {}},
        {day(4, 20), "C", "500", "THREE", {}},
        {day(5, 10), "D", "1", "AFTER TO", {}}},
       april("10"),
       {{day(4, 1), ob, {}, {}, {}, 9, {}},
        {day(4, 10), "ONE", d("1000"), {}, d("1000"), 0, {}},
        {day(4, 10), "TWO", d("2000"), {}, d("3000"), 10, d("-8")},
        {day(4, 20), "THREE", {}, d("500"), d("2500"), 11, d("-8")}}},
      {"the clearing basis: by the clearing date; after To or never cleared nowhere",
       "0",
       {{date(2024, 3, 20), "C", "700", "CLEARED BEFORE", date(2024, 3, 25)},
        {date(2024, 3, 28), "C", "300", "CLEARED IN APRIL", day(4, 12)},
        {day(4, 5), "C", "9000", "CLEARED AFTER TO", day(5, 2)},
        {day(4, 6), "C", "8000", "NEVER CLEARED", {}},
        {day(4, 15), "D", "100", "CLEARED FIRST", day(4, 10)}},
       april("36.5", true),
       {{day(4, 1), ob, {}, d("-700"), d("-700"), 9, d("6")},
        {day(4, 10), "CLEARED FIRST", d("100"), {}, d("-600"), 2, d("1")},
        {day(4, 12), "CLEARED IN APRIL", {}, d("300"), d("-900"), 19, d("17")}}},
      {"the voucher basis of the same legs",
       "0",
       {{date(2024, 3, 20), "C", "700", "BEFORE", date(2024, 3, 25)},
        {day(4, 5), "C", "9000", "IN APRIL", day(5, 2)}},
       april("0"),
       {{day(4, 1), ob, {}, d("-700"), d("-700"), 4, {}},
        {day(4, 5), "IN APRIL", {}, d("9000"), d("-9700"), 26, {}}}},
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(run(k.obal, k.legs, k.o), k.rows);
  }
}

TEST(inttlgr_year, the_days_of_org_fy) {
  runtime::year_vars y;
  y.org_fy = "2024-2025";
  y.org_fdt = date(2024, 6, 1);  // books starting late count the whole year
  EXPECT_EQ(interest_year_days(y), 365);
  // The start date is left at 1 June 2024, outside this year, so 366 can only come from org_fy and
  // its 29 February 2024.
  y.org_fy = "2023-2024";
  EXPECT_EQ(interest_year_days(y), 366);
}

class inttlgr_text_test : public inttlgr_test {
 protected:
  // Reads back the file that printx names, so the comparison covers the bytes on disk.
  std::string report(const std::string& code, const inttlgr_options& o) {
    f.ctx.year.org_fy = "2024-2025";
    return vemo::testing::file_bytes(printx(*f.s, f.ctx, code, o));
  }
};

TEST_F(inttlgr_text_test, a_page_against_its_file) {
  // The balance passes through credits of 35000, 32499.50 and 31999.50, then turns to a debit of
  // 8000.50 in January, so the page shows interest both ways. Two legs share 30 June, which leaves
  // the first of them 0 days.
  const std::string code =
      add("-25000", {{day(4, 15), "C", "10000", "DEPOSIT RECEIVED BY CHEQUE NO 123456 ON ACCOUNT", {}},
                     {day(6, 30), "D", "2500.50", "WITHDRAWAL", {}},
                     {day(6, 30), "D", "500", "TDS ON INTEREST", {}},
                     {date(2025, 1, 10), "D", "40000", "REPAID IN FULL", {}}});
  EXPECT_EQ(report(code, year("9.5")), vemo::testing::fixture_bytes("books/inttlgr_page.prn"));
}

TEST_F(inttlgr_text_test, fifty_rows_leave_the_last_page_the_heading_and_totals) {
  std::vector<leg> legs;
  // Forty-nine weekly legs plus the opening make the fifty rows. The last falls on 4 March 2025,
  // still inside the period.
  for (int i = 0; i < 49; ++i) legs.push_back({day(4, 2) + i * 7, "C", "1000", "DEPOSIT", {}});
  const std::string code = add("0", legs);
  const std::string text = report(code, year("6"));
  EXPECT_EQ(text, vemo::testing::fixture_bytes("books/inttlgr_50.prn"));
  // One form feed for two pages: it separates them and none follows the last.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
  EXPECT_NE(text.find("Page #   2"), std::string::npos);
}

}  // namespace
}  // namespace vemo::ledger::books
