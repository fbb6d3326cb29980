// The interest chart's figures as a table of cases, and every account's interest
// against an independent day-by-day recompute with the rounding per period.
#include "ledger/books/inttchart.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "cash_folder.h"
#include "data/open.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

class inttchart_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_inttchart"};
  inttchart_test() { f.make("vou_trn", {}, {"acdtn"}); }

  chart_options opts(const char* intr = "10") {
    chart_options o;
    o.dt = date(2025, 3, 31);
    o.intr = d(intr);
    o.first = date(2024, 4, 1);
    o.tot_days = 365;
    return o;
  }
  void partner(const char* code, const char* name, const char* obal, const char* rate = "0") {
    f.account(code, name, capital_nature, obal, {{"am_intt", d(rate)}});
  }
  void leg(const char* code, date day, const char* dc, const char* amt, const char* desc,
           table::changes more = {}) {
    static int n = 0;
    f.leg(day, "JV", ++n, code, dc, amt, "T", desc, more);
  }
  std::map<std::string, chart_row> rows(const chart_options& o) {
    std::map<std::string, chart_row> out;
    for (const chart_row& r : chart_rows(*f.s, o)) out[r.code] = r;
    return out;
  }
};

TEST_F(inttchart_test, the_year_of_days) {
  runtime::year_vars y;
  y.org_fy = "2024-2025";
  y.org_fdt = date(2024, 4, 1);
  EXPECT_EQ(chart_days(y), 365);
  y.org_fdt = date(2024, 10, 1);  // books starting late
  EXPECT_EQ(chart_days(y), 182);
  y.org_fy = "2023-2024";
  y.org_fdt = date(2023, 4, 1);
  EXPECT_EQ(chart_days(y), 366);
}

TEST_F(inttchart_test, the_marks_of_narrations) {
  EXPECT_EQ(mark_of("INTEREST PAID @ 12.00%"), leg_mark::interest);
  EXPECT_EQ(mark_of("INTT. FOR THE YEAR"), leg_mark::interest);
  EXPECT_EQ(mark_of("TDS DED. OF RAM"), leg_mark::tds);
  EXPECT_EQ(mark_of("T.D.S. ON INTEREST"), leg_mark::interest);  // interest first
  EXPECT_EQ(mark_of("T.D.S. DEDUCTED"), leg_mark::tds);
  EXPECT_EQ(mark_of("interest"), leg_mark::none);  // the upper-case text only
}

TEST_F(inttchart_test, the_rows_case_by_case) {
  // Every day of the year once: 100000 at 10% for 365 days.
  partner("0001", "A WHOLE YEAR", "-100000");
  // Its own rate from the grid; a debit opening counts as a credit.
  partner("0002", "B OWN RATE", "50000", "12");
  // Only marked legs: no row.
  partner("0003", "C ONLY MARKED", "0");
  leg("0003", date(2024, 6, 1), "C", "500", "INTEREST PAID @ 12.00%");
  leg("0003", date(2024, 6, 1), "D", "50", "TDS DED. OF C");
  // A leg after the date is ignored; a leg on the first day counts from it.
  partner("0004", "D LEGS", "0");
  leg("0004", date(2024, 4, 1), "C", "36500", "CAPITAL BROUGHT IN");
  leg("0004", date(2024, 10, 1), "D", "36500", "DRAWINGS");
  leg("0004", date(2025, 4, 1), "C", "99999", "NEXT YEAR");
  // Another nature is not charted.
  f.account("0005", "E DEPOSITOR", deposit_nature, "-1000");

  chart_options own = opts("0");
  auto r = rows(own);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_FALSE(r.count("0003"));
  EXPECT_EQ(r["0001"].int_p, d("0"));
  EXPECT_TRUE(r["0001"].int_amt.is_zero());
  EXPECT_EQ(r["0002"].int_p, d("12"));
  EXPECT_EQ(r["0002"].op_amt, d("50000"));
  EXPECT_EQ(r["0002"].int_amt, d("6000"));

  r = rows(opts("10"));
  EXPECT_EQ(r["0001"].int_amt, d("10000"));
  EXPECT_EQ(r["0001"].total, d("110000"));
  EXPECT_EQ(r["0001"].bal_amt, d("110000"));
  // 36500 for 183 days (1 April to 30 September), then nothing.
  EXPECT_EQ(r["0004"].int_amt, d("1830"));
  EXPECT_EQ(r["0004"].add_amt, d("36500"));
  EXPECT_EQ(r["0004"].pay_amt, d("36500"));
  EXPECT_EQ(r["0004"].bal_amt, d("1830"));
  // The name order.
  std::vector<std::string> codes;
  for (const chart_row& x : chart_rows(*f.s, opts())) codes.push_back(x.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"0001", "0002", "0004"}));
}

TEST_F(inttchart_test, the_tds_with_and_without_a_surcharge_rate) {
  partner("0001", "A", "-100000");
  struct kase {
    const char* serrt;
    const char* tds;
    const char* ser;
    const char* edu;
  };
  for (const kase& k : {kase{"0", "1000", "0", "30"}, kase{"10", "1000", "100", "3"}}) {
    SCOPED_TRACE(k.serrt);
    chart_options o = opts("10");
    o.tds = true;
    o.tdsr = d("10");
    o.serrt = d(k.serrt);
    o.edrt = d("3");
    const chart_row r = chart_rows(*f.s, o).at(0);
    EXPECT_EQ(r.int_amt, d("10000"));
    EXPECT_EQ(r.tds_amt, d(k.tds));
    EXPECT_EQ(r.ser_amt, d(k.ser));
    EXPECT_EQ(r.edu_amt, d(k.edu));
    EXPECT_EQ(r.bal_amt, r.total - r.tds_amt - r.ser_amt - r.edu_amt);
  }
}

TEST_F(inttchart_test, book_mode_takes_the_posted_interest_and_tds_once) {
  partner("0001", "A", "-100000", "12");
  leg("0001", date(2025, 3, 31), "C", "10000", "INTEREST PAID @ 10.00%");
  leg("0001", date(2025, 3, 31), "D", "1030", "TDS DEDUCTION",
      {{"vou_seramt", d("0")}, {"vou_eduamt", d("30")}});
  chart_options o = opts("0");
  o.pick = true;
  const chart_row r = chart_rows(*f.s, o).at(0);
  EXPECT_EQ(r.int_p, d("12"));  // the rate shown, none computed
  EXPECT_EQ(r.int_amt, d("10000"));
  EXPECT_EQ(r.tds_amt + r.ser_amt + r.edu_amt, d("1030"));  // the leg's amount once
  EXPECT_EQ(r.edu_amt, d("30"));
  EXPECT_EQ(r.add_amt, d("0"));
  EXPECT_EQ(r.pay_amt, d("0"));
  EXPECT_EQ(r.bal_amt, d("108970"));
  // A closing of 0.
  partner("0002", "B", "-1000");
  leg("0002", date(2024, 5, 1), "D", "1000", "REPAID");
  o.pick = false;
  o.intr = d("0");
  EXPECT_TRUE(chart_rows(*f.s, o).at(1).bal_amt.is_zero());
}

// Many legs a few days apart: each account's interest as a walk over every day of
// the year from its voucher rows, a period closed at each unmarked leg's date and
// rounded on its own.
TEST_F(inttchart_test, every_account_against_a_day_by_day_recompute) {
  std::mt19937 rnd(80);
  struct row {
    date day;
    bool debit;
    decimal amt;
    bool marked;
  };
  std::map<std::string, std::pair<decimal, std::vector<row>>> book;
  for (int a = 1; a <= 12; ++a) {
    char code[5];
    std::snprintf(code, sizeof code, "%04d", a);
    const decimal obal = decimal(static_cast<long long>(rnd() % 200000)) - decimal(100000);
    partner(code, ("PARTNER " + std::to_string(a)).c_str(), obal.str(2).c_str(), "0");
    auto& [ob, rows] = book[code];
    ob = obal;
    date day(2024, 4, 1);
    for (int i = 0; i < 60; ++i) {
      day = day + long(rnd() % 9);
      if (day > date(2025, 3, 31)) break;
      const bool debit = rnd() % 3 == 0;
      const bool marked = rnd() % 10 == 0;
      const decimal amt = decimal(static_cast<long long>(rnd() % 5000000)).div(decimal(100), 2);
      leg(code, day, debit ? "D" : "C", amt.str(2).c_str(), marked ? "INTT ADJUSTED" : "MOVEMENT");
      rows.push_back({day, debit, amt, marked});
    }
  }
  chart_options o = opts("11.5");
  o.dt = date(2025, 2, 10);
  for (const chart_row& r : chart_rows(*f.s, o)) {
    SCOPED_TRACE(r.code);
    const auto& [obal, rows] = book[r.code];
    decimal b = obal.sign() < 0 ? -obal : obal, interest;
    long days = 0;
    for (date day = o.first; day <= o.dt; day = day + 1) {
      bool moved = false;
      decimal change;
      for (const row& x : rows)
        if (x.day == day && !x.marked) {
          moved = true;
          change += x.debit ? -x.amt : x.amt;
        }
      if (moved && days > 0) {
        interest += base::round((b * o.intr * decimal(static_cast<long long>(days))).div(decimal(36500), 12), 0);
        days = 0;
      }
      b += change;
      ++days;
    }
    interest += base::round((b * o.intr * decimal(static_cast<long long>(days))).div(decimal(36500), 12), 0);
    EXPECT_EQ(r.int_amt, interest);
  }
}

}  // namespace
}  // namespace vemo::ledger::books

namespace vemo::ledger::books {
namespace {

// The schedule INTCHART.<org_prn> byte by byte against files of tests/fixtures/books:
// a printed page with a closing of 0 ("D"), and pages with carried totals on the
// screen.
TEST_F(inttchart_test, the_schedule_against_its_files) {
  f.ctx.company.org_add1 = "12 MALL ROAD";
  partner("0001", "RAM KUMAR", "-100000", "12");
  partner("0002", "SHYAM LAL", "-1000");
  leg("0002", date(2024, 5, 1), "D", "1000", "REPAID");
  partner("0003", "MOHAN SINGH AND SONS HINDU UNDIVIDED FAMILY", "-45000.50", "9");
  leg("0003", date(2024, 9, 15), "C", "5000", "CAPITAL BROUGHT IN");
  chart_options o = opts("0");
  o.tds = true;
  o.tdsr = d("10");
  o.edrt = d("4");
  EXPECT_EQ(chart_text(f.ctx, o, chart_rows(*f.s, o), false),
            vemo::testing::fixture_bytes("books/intchart_print.prn"));
  for (int i = 10; i < 70; ++i) {
    const std::string code = "01" + std::to_string(i);
    partner(code.c_str(), ("PARTNER " + std::to_string(i)).c_str(), "-10000", "6");
  }
  f.ctx.year.org_ptr = "L";
  const std::string screen = chart_text(f.ctx, opts("0"), chart_rows(*f.s, opts("0")), true);
  EXPECT_EQ(screen, vemo::testing::fixture_bytes("books/intchart_screen.prn"));
  EXPECT_EQ(screen.find('\x1b'), std::string::npos);
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\f'), 1);  // one page break, no final feed
  EXPECT_EQ(chart_text(f.ctx, opts("0"), {}, true), "");
}

}  // namespace
}  // namespace vemo::ledger::books
