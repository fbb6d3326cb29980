// The beat-wise and day-wise sale over a fixture year against plain
// recomputes, as tables of their edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "party_year.h"
#include "salesreports/sale/beatday.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;

// One year serves both reports. The beat-wise sale picks parties by salesman and beat day, the
// last value of an account; the day-wise sale takes every party with bills in the period.
void fixture(party_year& y) {
  y.account_of({"0101", "RAM", "AGRA", "UP", "MG ROAD", "SURESH", "", 3});
  y.account_of({"0102", "SHYAM", "DELHI", "DL", "", "SURESH", "", 5});
  y.account_of({"0103", "GOPAL", "AGRA", "UP", "MALL", "MAHESH", "", 3});
  y.account_of({"0104", "ALL CANCELLED", "AGRA", "UP", "X", "SURESH", "", 3});
  const date d1(2024, 5, 1), d2(2024, 5, 2), d10(2024, 5, 10);
  // Three bills of one day entered as S 7, A 9, S 3, so neither entry order nor number alone gives
  // the expected A 9, S 3, S 7.
  y.bill({"S", "", "0101", "B", "", 7, d2, {}, {}, sd("100")});
  y.bill({"A", "", "0101", "B", "", 9, d2, {}, {}, sd("10")});
  y.bill({"S", "", "0101", "B", "", 3, d2, {}, {}, sd("20")});
  y.bill({"S", "", "0101", "C", "", 4, d1, {}, {}, sd("30")});
  y.bill({"S", "", "0101", "B", "", 5, d1, {}, {}, sd("0")});  // net 0
  // The tenth day is the last of the ten-day run; the next bill, a day later, counts only in the
  // runs over the whole month.
  y.bill({"S", "", "0102", "C", "", 6, d10, {}, {}, sd("40")});
  y.bill({"S", "", "0102", "B", "", 8, date(2024, 5, 11), {}, {}, sd("50")});  // day 11
  y.bill({"S", "", "0103", "B", "", 10, d1, {}, {}, sd("60")});
  // The only bill of its party: a cancelled bill must not bring up a row of zeros in the day-wise
  // sale.
  y.bill({"S", "", "0104", "B", "Y", 11, d1, {}, {}, sd("70")});
  // The beat-wise sale drops this bill because there is no account to give a salesman; the
  // day-wise sale keeps it under a blank name.
  y.bill({"S", "", "0199", "B", "", 12, d2, {}, {}, sd("80")});  // no account
  y.bill({"S", "", "0101", "B", "", 13, date(2024, 6, 2), {}, {}, sd("90")});  // after
  // Not in alphabetical order, so a sorted list of salesmen would differ from the table's.
  stock_year::rows(*y.s, "gp_mast", {{{"gp_name", value("SURESH")}}, {{"gp_name", value("MAHESH")}}});
}

// sn|vr|bno|bdt|pname|ptown|bamt|tour|cr_cs by a plain loop.
std::vector<std::string> beat_recompute(const party_year& y, const beat_request& r) {
  std::vector<party_year::bill_head> hs;
  for (const auto& b : y.bills) {
    const auto* a = y.account_by_code(b.ccode);
    // The test for a missing account stands before the one for its salesman, which reads through
    // the pointer. Both ends of the period count.
    if (b.date < r.dt || r.dt1 < b.date || b.cancel == "Y" || !a || a->grp != r.salesman) continue;
    // Beat day 0 stands for all beat days.
    if (r.tday && a->tour != r.tday) continue;
    // Both kinds pass when neither credit nor cash is asked for, since each half rejects only for
    // its own type.
    if ((r.type == bill_type::credit && b.bc != "B") || (r.type == bill_type::cash && b.bc != "C")) continue;
    if (b.net.is_zero()) continue;
    hs.push_back(b);
  }
  // The key is compared as text, so the number is padded to 5 characters; without that 10 would
  // sort before 3. It holds for numbers up to 5 digits.
  std::stable_sort(hs.begin(), hs.end(), [](auto& p, auto& q) {
    return p.date.ymd() + p.vr + base::padl(std::to_string(p.num), 5) <
           q.date.ymd() + q.vr + base::padl(std::to_string(q.num), 5);
  });
  std::vector<std::string> out;
  int sn = 0;
  for (const auto& b : hs) {
    // Not null here, as bills without an account were dropped above. A party without an address
    // line keeps the joining space, hence " DELHI".
    const auto* a = y.account_by_code(b.ccode);
    out.push_back(std::to_string(++sn) + "|" + b.vr + "|" + std::to_string(b.num) + "|" + b.date.dmy() + "|" +
                  a->name + "|" + a->add1 + " " + a->town + "|" + b.net.normalized().str() + "|" +
                  std::to_string(a->tour) + "|" + (b.bc == "B" ? "CREDIT" : "CASH"));
  }
  return out;
}

struct beat_case {
  const char* what;
  beat_request r;
  std::vector<std::string> rows;
};
// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of beat_case; a failing case is then named by its description and not by its bytes.
void PrintTo(const beat_case& c, std::ostream* os) { *os << c.what; }
class beat_test : public ::testing::TestWithParam<beat_case> {};

TEST_P(beat_test, equals_the_recompute) {
  const beat_case& c = GetParam();
  party_year y("beatwise");
  fixture(y);
  beat_sale(*y.s, c.r);
  // The report leaves its rows in tmpexp, so the lookup has to come after the call.
  table::area& t = *y.s->find("tmpexp");
  std::vector<std::string> got;
  // ptown is trimmed only on the right, because the blank in front of DELHI is part of the
  // expected value.
  for (t.go_top(); !t.eof(); t.skip())
    got.push_back(std::to_string(t.number("sn").to_ll()) + "|" + t.text("vr") + "|" +
                  std::to_string(t.number("bno").to_ll()) + "|" + t.day("bdt").dmy() + "|" + t.text("pname") +
                  "|" + t.text("ptown", table::trimmed::right) + "|" + t.number("bamt").normalized().str() + "|" +
                  std::to_string(t.number("tour").to_ll()) + "|" + t.text("cr_cs"));
  EXPECT_EQ(got, beat_recompute(y, c.r));
  EXPECT_EQ(got, c.rows);
}

// All of May with both ends included, which leaves out bill 13 of 2 June. The last case swaps the
// two for a reversed period.
const date F(2024, 5, 1), T(2024, 5, 31);
INSTANTIATE_TEST_SUITE_P(
    cases, beat_test,
    ::testing::Values(
        beat_case{"credit, beat day 0: one date in kind then number order, net 0 left out",
                  {F, T, "SURESH", 0, bill_type::credit},
                  {"1|A|9|02/05/2024|RAM|MG ROAD AGRA|10|3|CREDIT", "2|S|3|02/05/2024|RAM|MG ROAD AGRA|20|3|CREDIT",
                   "3|S|7|02/05/2024|RAM|MG ROAD AGRA|100|3|CREDIT", "4|S|8|11/05/2024|SHYAM| DELHI|50|5|CREDIT"}},
        beat_case{"beat day 3, both kinds",
                  {F, T, "SURESH", 3, bill_type::both},
                  {"1|S|4|01/05/2024|RAM|MG ROAD AGRA|30|3|CASH", "2|A|9|02/05/2024|RAM|MG ROAD AGRA|10|3|CREDIT",
                   "3|S|3|02/05/2024|RAM|MG ROAD AGRA|20|3|CREDIT", "4|S|7|02/05/2024|RAM|MG ROAD AGRA|100|3|CREDIT"}},
        beat_case{"cash", {F, T, "SURESH", 0, bill_type::cash},
                  {"1|S|4|01/05/2024|RAM|MG ROAD AGRA|30|3|CASH", "2|S|6|10/05/2024|SHYAM| DELHI|40|5|CASH"}},
        beat_case{"another salesman", {F, T, "MAHESH", 0, bill_type::credit}, {"1|S|10|01/05/2024|GOPAL|MALL AGRA|60|3|CREDIT"}},
        beat_case{"a reversed period", {T, F, "SURESH", 0, bill_type::both}, {}}));

TEST(beatwise, the_salesmen_come_from_the_group_table_in_its_order) {
  party_year y("beatwise_men");
  fixture(y);
  EXPECT_EQ(salesmen(*y.s), (std::vector<std::string>{"SURESH", "MAHESH"}));
}

// pname|town|day1..dayN|daytot by a plain loop over the bills of the period.
std::vector<std::string> day_recompute(const party_year& y, date from, date to) {
  // Keyed by party code, so two parties of one name would keep separate sums.
  std::map<std::string, std::vector<decimal>> sums;  // party code: days
  // Both ends count: 1 to 10 May is 9 days apart and gives 10 columns.
  const long days = to - from + 1;
  for (const auto& b : y.bills) {
    if (b.date < from || to < b.date) continue;
    auto& v = sums[b.ccode];
    // Sizes the row on a party's first bill and changes nothing on later ones.
    v.resize(static_cast<size_t>(days));
    // A cancelled bill still opens the party's entry but adds nothing to it, so the total stays 0
    // and the row is dropped below.
    if (b.cancel != "Y") v[static_cast<size_t>(b.date - from)] += b.net;
  }
  std::vector<std::pair<std::string, std::string>> rows;
  for (auto& [code, v] : sums) {
    decimal tot;
    std::string line;
    // For RAM over ten days: 30 on day 1, 100 + 10 + 20 = 130 on day 2, zeros after that, and 160
    // in all.
    for (const decimal& x : v) line += "|" + x.normalized().str(), tot += x;
    if (tot.is_zero()) continue;
    const auto* a = y.account_by_code(code);
    rows.push_back({a ? a->name : "", (a ? a->add1 + " " + a->town : "") + line + "|" + tot.normalized().str()});
  }
  // The rows arrive in code order and the sort is stable, so equal names would stay by code. The
  // blank name of the missing account comes first.
  std::stable_sort(rows.begin(), rows.end(), [](auto& p, auto& q) { return p.first < q.first; });
  std::vector<std::string> out;
  for (auto& [n, rest] : rows) out.push_back(n + "|" + rest);
  return out;
}

TEST(daysale, equals_the_recompute_and_fills_the_headings) {
  struct {
    const char* what;
    date from, to;
    size_t rows;
  } cases[] = {
      {"10 days: a party missing from the accounts has a blank name; all-cancelled gets no row", date(2024, 5, 1),
       date(2024, 5, 10), 4},
      {"31 days run", date(2024, 5, 1), date(2024, 5, 31), 4},
      {"a reversed period: empty", date(2024, 5, 10), date(2024, 5, 1), 0},
  };
  for (const auto& c : cases) {
    party_year y("daysale");
    fixture(y);
    const day_result res = day_sale(*y.s, c.from, c.to);
    ASSERT_TRUE(res.cursor) << c.what;
    table::area& t = *res.cursor;
    std::vector<std::string> got;
    // A reversed period would give a negative count; held at 0, it makes the loops below expect
    // every day column to be zero and every heading blank.
    const long days = std::max(0L, c.to - c.from + 1);
    for (t.go_top(); !t.eof(); t.skip()) {
      std::string line = t.text("pname") + "|" + t.text("town", table::trimmed::right);
      for (long k = 1; k <= days; ++k) line += "|" + t.number("day" + std::to_string(k)).normalized().str();
      // The cursor has 31 day columns whatever the period, and those past its end must stay zero.
      for (long k = days + 1; k <= 31; ++k) EXPECT_TRUE(t.number("day" + std::to_string(k)).is_zero()) << k;
      got.push_back(line + "|" + t.number("daytot").normalized().str());
      // The row has just been added to got, so its size is the serial number expected here,
      // counted from 1 in the order shown.
      EXPECT_EQ(t.number("srn").to_ll(), static_cast<long long>(got.size()));
    }
    if (days > 0) {
      EXPECT_EQ(got, day_recompute(y, c.from, c.to)) << c.what;
    }
    EXPECT_EQ(got.size(), c.rows) << c.what;
    // Headings count from 0 and days from 1. For 1 to 10 May, ad[9] is 10/05/2024 and ad[10]
    // onwards hold 12 blanks.
    for (long k = 1; k <= 31; ++k)
      EXPECT_EQ(res.ad[static_cast<size_t>(k - 1)], k <= days ? (c.from + (k - 1)).dmy() : std::string(12, ' '))
          << c.what << k;
  }
}

// 1 to 31 May makes 31 days and fits the day columns exactly; 1 June as the end makes 32.
TEST(daysale, thirty_two_days_are_refused) {
  EXPECT_FALSE(day_gap_too_long(date(2024, 5, 1), date(2024, 5, 31)));
  EXPECT_TRUE(day_gap_too_long(date(2024, 5, 1), date(2024, 6, 1)));
  party_year y("daysale_gap");
  fixture(y);
  EXPECT_EQ(day_sale(*y.s, date(2024, 5, 1), date(2024, 6, 1)).cursor, nullptr);
  // The refusal comes before any table is made, so no half-built cursor stays in the session.
  EXPECT_EQ(y.s->find("tmpcomm"), nullptr);
  // An empty From box runs on no day.
  const day_result none = day_sale(*y.s, date(), date(2024, 5, 10));
  // A cursor without rows, not a null one: null is kept for the refused period, and callers can
  // tell the two apart.
  ASSERT_TRUE(none.cursor);
  EXPECT_EQ(none.cursor->reccount(), 0u);
}

}  // namespace
}  // namespace vemo::salesreports::sale
