// The commission on the bills' weight over a fixture year against a plain
// recompute over its bills, as one table of its edge cases.
#include <gtest/gtest.h>

#include <algorithm>

#include "agent_year.h"
#include "base/text.h"
#include "salesreports/agent/agentrep.h"

namespace vemo::salesreports::agent {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;

std::string n(const decimal& d) { return d.normalized().str(); }

// The braces fill bill_head by position, so their order must follow its members. The net goes into
// two neighbouring members, and the weight comes last although it stands before the lines among
// the parameters.
agent_year::bill_head head(const char* vr, const char* agent, const char* ccode, const char* cancel,
                           long num, date d, const char* net, const char* agtcom, const char* wgt,
                           std::vector<agent_year::line> lines = {}, const char* pty = "",
                           const char* ad1 = "", const char* ad2 = "") {
  return {vr,      "",         agent, ccode, cancel, num,   d,      sd(net),
          sd(net), sd(agtcom), pty,   ad1,   ad2,    lines, sd(wgt)};
}

// The code 0001 stands both for the agent ANIL and for the cash account. The two live in separate
// lists, and a bill names each in its own field.
void fixture(agent_year& y) {
  // Stored order ZED, ANIL: name order puts ANIL first.
  y.agent_of({"0002", "ZED", sd("12.5")});
  // Three decimals on purpose: 1.005 must come out as 1.01 in the rate column. The commission of
  // the cash bill is then 200 x 1.01 / 100 = 2.02, rounded to 2.
  y.agent_of({"0001", "ANIL", sd("1.005")});
  y.account_of({"0001", "CASH", "AGRA", ""});
  y.account_of({"0101", "BHOLA", "AGRA", "UP"});
  y.ware("I001", "WHEAT BAG", "G1", "GRAIN");
  // 2500 at the agent's 12.50: 312.5, rounded up; a line of a missing item, a
  // quantity too wide for 2 decimals and a wide rate.
  y.bill(head("S", "0002", "0101", "", 4, date(2024, 6, 2), "5000", "0", "2500",
              {{"I001", sd("10"), sd("90"), sd("900")},
               {"I999", sd("12345.678"), sd("45678.5"), sd("1")}}));
  // The bill's own rate; kind B read before S though dated later.
  y.bill(head("B", "0002", "0101", "", 9, date(2024, 6, 5), "700", "3", "1000.5"));
  // Weight 0 whatever the amount.
  y.bill(head("S", "0002", "0101", "", 5, date(2024, 6, 3), "9000", "0", "0"));
  // Cancelled: no commission on it.
  y.bill(head("S", "0002", "0101", "Y", 6, date(2024, 6, 3), "800", "0", "100"));
  // Outside the period.
  y.bill(head("S", "0002", "0101", "", 7, date(2024, 8, 1), "800", "0", "100"));
  // A cash bill shows the buyer typed on it; the agent's rate stored to 2 decimals.
  y.bill(head("C", "0001", "0001", "", 2, date(2024, 6, 4), "236", "0", "200",
              {{"I001", sd("1.5"), sd("4"), sd("6")}}, " RAJU ", "MAIN ROAD", " AGRA"));
}

// code|agtnm|pname|srn|bdt|vr|num|bamt|commrt|commamt|camt|desc of each row.
std::vector<std::string> rows(agent_year& y) {
  std::vector<std::string> out;
  // The result is looked up by name and dereferenced at once, so weight_commission must have run
  // on this session first.
  table::area& a = *y.s->find("tmpcomm");
  // Only the right end of desc is trimmed: a line of a missing item starts with 25 blanks that
  // belong to the expected text. An empty date is written as nothing, as on the rows of bill
  // lines.
  for (a.go_top(); !a.eof(); a.skip())
    out.push_back(a.text("code") + "|" + a.text("agtnm") + "|" + a.text("pname") + "|" +
                  n(a.number("srn")) + "|" + (a.day("bdt").empty() ? "" : a.day("bdt").ymd()) +
                  "|" + a.text("vr") + "|" + n(a.number("num")) + "|" + n(a.number("bamt")) + "|" +
                  n(a.number("commrt")) + "|" + n(a.number("commamt")) + "|" + n(a.number("camt")) +
                  "|" + a.text("desc", table::trimmed::right));
  return out;
}

// A number in `w` characters, with fewer decimals when 2 do not fit.
std::string fit(const decimal& x, int w) {
  // 12345.678 in 6 characters: 12345.68 takes 8 and 12345.7 takes 7, so 12346 is kept and padded
  // on the left to 6.
  for (int d = 2; d >= 0; --d) {
    const std::string t = base::round(x, d).str(d);
    if (static_cast<int>(t.size()) <= w) return base::padl(t, w);
  }
  // Reached when even the whole number is too long; the field keeps its width, so the columns
  // after it stay in place.
  return std::string(static_cast<size_t>(w), '*');
}

// Builds the expected rows straight from the fixture's lists, without the report's tables. The
// agents are copied because they may be sorted while the year is const.
std::vector<std::string> recompute(const agent_year& y, const weight_commission_request& r) {
  auto agents = y.agents;
  if (r.by_name)
    std::stable_sort(agents.begin(), agents.end(),
                     [](auto& a, auto& b) { return a.name < b.name; });
  std::vector<std::string> out;
  for (const auto& a : agents) {
    // An agent without bills in the period adds no row, since rows are written only inside the
    // loop over the bills.
    if (r.selected && a.code != r.agtcode) continue;
    std::vector<agent_year::bill_head> bs;
    for (const auto& b : y.bills)
      if (b.agent == a.code && b.cancel != "Y" && !(b.date < r.from) && !(r.to < b.date))
        bs.push_back(b);
    // The date plays no part in the order: B 9 of 5 June comes before S 4 of 2 June because B
    // sorts before S.
    std::stable_sort(bs.begin(), bs.end(),
                     [](auto& p, auto& q) { return p.vr != q.vr ? p.vr < q.vr : p.num < q.num; });
    // The serial number restarts for each agent and counts bills; the rows of bill lines carry 0.
    long srn = 0;
    for (const auto& b : bs) {
      std::string party;
      // The typed buyer is trimmed part by part before joining, so " RAJU ", "MAIN ROAD" and "
      // AGRA" give RAJU MAIN ROAD AGRA with single spaces.
      if (b.ccode == "0001")
        party = base::alltrim(b.pty) + " " + base::alltrim(b.ad1) + " " + base::alltrim(b.ad2);
      else
        for (const auto& c : y.accounts)
          if (c.code == b.ccode) party = c.name + " " + c.town;
      // A rate on the bill wins over the agent's, and 0 on the bill means none was given. Rounding
      // comes after the choice, so it applies to either source.
      const decimal rate = base::round(b.agtcom.sign() ? b.agtcom : a.intt, 2);
      // The quotient keeps 10 decimals before the one rounding to a whole number: 1000.5 x 3 / 100
      // = 30.015 gives 30, and 2500 x 12.5 / 100 = 312.5 gives 313.
      const decimal comm = base::round((b.wgt * rate).div(decimal(100), 10), 0);
      // The weight stands under commamt and the commission under camt, whatever the column names
      // suggest. The closing bar leaves desc empty on a bill's row.
      out.push_back(a.code + "|" + a.name + "|" + party + "|" + std::to_string(++srn) + "|" +
                    b.date.ymd() + "|" + b.vr + "|" + std::to_string(b.num) + "|" + n(b.net) + "|" +
                    n(rate) + "|" + n(b.wgt) + "|" + n(comm) + "|");
      // A line's row carries only the agent's code and desc. The item name is padded to 25 so that
      // the quantity and rate line up even when the item is missing.
      for (const auto& l : b.lines)
        out.push_back(a.code + "|||0|||0|0|0|0|0|" +
                      base::padr(l.icode == "I001" ? "WHEAT BAG" : "", 25) + " | " + fit(l.qty, 6) +
                      " | " + fit(l.rate, 10));
    }
  }
  return out;
}

TEST(agtcomm, equals_the_recompute) {
  const date F(2024, 6, 1), T(2024, 6, 30);
  struct {
    const char* what;
    weight_commission_request r;
    std::vector<std::string> rows;
  } cases[] = {
      {"all agents in stored order: 2500 at 12.50 gives 313; the bill's own 3 %; weight 0; the "
       "cancelled bill and the later one out; the typed buyer of a cash bill",
       {F, T, false, "", false},
       {"0002|ZED|BHOLA AGRA|1|20240605|B|9|700|3|1000.5|30|",
        "0002|ZED|BHOLA AGRA|2|20240602|S|4|5000|12.5|2500|313|",
        "0002|||0|||0|0|0|0|0|" + base::padr("WHEAT BAG", 25) + " |  10.00 |      90.00",
        "0002|||0|||0|0|0|0|0|" + std::string(25, ' ') + " |  12346 |   45678.50",
        "0002|ZED|BHOLA AGRA|3|20240603|S|5|9000|12.5|0|0|",
        "0001|ANIL|RAJU MAIN ROAD AGRA|1|20240604|C|2|236|1.01|200|2|",
        "0001|||0|||0|0|0|0|0|" + base::padr("WHEAT BAG", 25) + " |   1.50 |       4.00"}},
      {"the one agent, agents by name once the list was used",
       {F, T, true, "0001", true},
       {"0001|ANIL|RAJU MAIN ROAD AGRA|1|20240604|C|2|236|1.01|200|2|",
        "0001|||0|||0|0|0|0|0|" + base::padr("WHEAT BAG", 25) + " |   1.50 |       4.00"}},
      {"a period without bills", {date(2024, 7, 1), date(2024, 7, 31), false, "", true}, {}},
  };
  // The year is built anew for each case, so no temporary table or sort order is left over from
  // the case before.
  for (const auto& c : cases) {
    agent_year y("agtcomm");
    fixture(y);
    weight_commission(*y.s, c.r);
    const auto got = rows(y);
    // The recompute checks the rules and the literal rows check the recompute, so one mistake
    // shared by report and recompute still shows up.
    EXPECT_EQ(got, recompute(y, c.r)) << c.what;
    EXPECT_EQ(got, c.rows) << c.what;
  }
}

// The width counts the sign and the point. 999.999 rounds to 1000.00, which takes 7 characters, so
// one decimal goes; -12.345 rounds away from zero to -12.35 and fills its 6 exactly. Only the 7
// digits of 1234567 leave no way to fit.
TEST(agtcomm, fitted_numbers_lose_decimals_before_they_turn_to_asterisks) {
  struct {
    const char* x;
    int w, d;
    const char* out;
  } cases[] = {{"1.5", 6, 2, "  1.50"},       {"999.999", 6, 2, "1000.0"},
               {"12345.678", 6, 2, " 12346"}, {"-12.345", 6, 2, "-12.35"},
               {"1234567", 6, 2, "******"},   {"0", 10, 2, "      0.00"}};
  for (const auto& c : cases) EXPECT_EQ(fitted(sd(c.x), c.w, c.d), c.out) << c.x;
}

}  // namespace
}  // namespace vemo::salesreports::agent
