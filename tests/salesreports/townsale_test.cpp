// The city-wise and state-wise sale over a fixture year against a plain
// recompute, and the pick lists' edge cases.
#include <gtest/gtest.h>

#include <algorithm>

#include "party_year.h"
#include "salesreports/sale/townsale.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
using acc = party_year::account;
using head = party_year::bill_head;

// The last three figures of a bill end with its taxable amount and its net: bill 125 carries 750
// and 885. The rows are picked so that a wrong order, period or filter changes the result.
void fixture(party_year& y) {
  y.account_of({"0101", "RAM", "DELHI", "DELHI"});
  y.account_of({"0102", "ABC TRADERS", "KANPUR", "UTTAR PRADESH"});
  // The padded, mixed-case town must fall in with RAM's "DELHI", in the pick list as well as in
  // the report.
  y.account_of({"0103", "SHYAM", " Delhi ", "Delhi"});
  y.account_of({"0104", "NIL TRADERS", "KANPUR", "UTTAR PRADESH"});
  y.account_of({"0105", "MOHAN", "AGRA", "UTTAR PRADESH"});
  y.bill({"S", "", "0101", "B", "", 125, date(2024, 6, 5), sd("800"), sd("750"), sd("885")});
  // Kind A with a higher number than the S bills: it must still come first, as the kind is
  // compared before the number.
  y.bill({"A", "", "0101", "B", "", 130, date(2024, 6, 1), sd("100"), sd("100"), sd("118")});
  y.bill({"S", "", "0101", "B", "", 12, date(2024, 7, 9), sd("60"), sd("50"), sd("59")});
  // The cancelled bill's 999 is large enough to show in any total that takes it in by mistake.
  y.bill({"S", "", "0102", "B", "Y", 126, date(2024, 6, 6), sd("999"), sd("999"), sd("999")});
  y.bill({"S", "", "0102", "C", "", 127, date(2024, 6, 7), sd("40"), sd("40"), sd("47.20")});
  y.bill({"S", "", "0103", "B", "", 128, date(2024, 5, 1), sd("10"), sd("10"), sd("11.80")});
  y.bill({"S", "", "0103", "B", "", 129, date(2025, 5, 1), sd("10"), sd("10"), sd("11.80")});  // after
  y.bill({"S", "", "0104", "B", "", 131, date(2024, 8, 1), sd("0"), sd("0"), sd("5")});  // taxable 0
  y.bill({"S", "", "0105", "B", "", 132, date(2024, 8, 2), sd("70"), sd("70"), sd("82.60")});
}

// Towns are compared through this key, so blanks at the ends and letter case don't matter: " Delhi
// " and "DELHI" both give "DELHI".
std::string up(std::string s) { return base::upper(base::alltrim(s)); }

// The rows a plain loop over the fixture gives: city|sno|party|amount|netamt.
std::vector<std::string> recompute(const party_year& y, town_report k, const std::vector<std::string>& towns,
                                   date from, date to, bool detail) {
  std::vector<std::string> out;
  std::vector<party_year::account> accs = y.accounts;
  // Parties run by name within a town; the stable sort leaves equal names in fixture order.
  std::stable_sort(accs.begin(), accs.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::vector<std::string> ts = towns;
  // The towns are sorted by the folded key, so the expected rows don't depend on the order in
  // which a case chooses them.
  std::sort(ts.begin(), ts.end(), [](auto& a, auto& b) { return up(a) < up(b); });
  const bool city = k == town_report::citysale;
  for (const std::string& t : ts) {
    // The serial starts again at 1 for each town.
    long serial = 0;
    for (const auto& a : accs) {
      // The row shows the account's own spelling, trimmed, not the chosen one. Choosing "Delhi"
      // therefore gives RAM under "DELHI" and SHYAM under "Delhi".
      const std::string at = base::alltrim(city ? a.town : a.state);
      if (up(at) != up(t)) continue;
      std::vector<head> hs;
      // Both end dates count as inside the period. With from later than to no date passes both
      // tests, so a reversed period gives no rows.
      for (const head& b : y.bills)
        if (b.ccode == a.code && b.cancel != "Y" && !(b.date < from) && !(to < b.date)) hs.push_back(b);
      // Kind first, then the number as a number: RAM's bills come as A 130, S 12, S 125.
      std::stable_sort(hs.begin(), hs.end(), [](auto& p, auto& q) {
        return p.vr != q.vr ? p.vr < q.vr : p.num < q.num;
      });
      // For RAM the sums are 100 + 50 + 750 = 900 taxable and 118 + 59 + 885 = 1062 net.
      decimal txb, net;
      for (const head& b : hs) txb += b.txb, net += b.net;
      // Amounts are normalized before they become text, so 11.80 and 11.8 compare equal as "11.8".
      // The net is left off for the state-wise report, to match cols().
      auto row = [&](long sno, const std::string& party, decimal amount, decimal n) {
        std::string r = at + "|" + std::to_string(sno) + "|" + party + "|" + amount.normalized().str();
        if (city) r += "|" + n.normalized().str();
        out.push_back(r);
      };
      // A party with zero taxable gets no row and uses up no serial, but its bill rows still
      // follow below. NIL TRADERS shows this with bill 131.
      if (!txb.is_zero()) row(++serial, city ? a.name : a.name + " ," + base::alltrim(a.town), txb, net);
      if (!detail) continue;
      // Bill numbering starts again for each party, apart from the town's serial.
      long n = 0;
      for (const head& b : hs) {
        char text[80];
        std::snprintf(text, sizeof text, "%5ld    Bill %5ld Dt. %s   Amt %12s", ++n, b.num,
                      b.date.dmy().c_str(), b.txb.str(2).c_str());
        // A bill row has serial 0 and amount 0; its taxable figure stands in the text alone, while
        // its net goes to the net column.
        row(0, text, decimal(), b.net);
      }
    }
  }
  return out;
}

// The order here must be the order in which recompute() joins its fields, since rows are compared
// as whole strings.
std::vector<std::string> cols(town_report k) {
  if (k == town_report::citysale) return {"city", "sno", "party", "amount", "netamt"};
  return {"city", "sno", "party", "amount"};
}

TEST(townsale, the_full_list_merges_names_and_enter_keeps_one) {
  party_year y("townsale_list");
  fixture(y);
  // Three accounts' worth of Delhi spellings and towns shrink to one name per town, listed without
  // regard to case.
  town_names(*y.s, town_report::citysale);
  EXPECT_EQ(y.rows_of("tmpact", {"name"}), (std::vector<std::string>{"AGRA", "Delhi", "KANPUR"}));
  EXPECT_TRUE(choose_town(*y.s, "Delhi"));
  // A second choice of the same town is refused and adds no row, which the list below confirms.
  EXPECT_FALSE(choose_town(*y.s, "Delhi"));
  EXPECT_TRUE(choose_town(*y.s, "AGRA"));
  // Chosen towns stay in the order of choosing, Delhi before AGRA, unlike the sorted pick list.
  EXPECT_EQ(y.rows_of("tmpcode", {"vnm"}), (std::vector<std::string>{"Delhi", "AGRA"}));
  unchoose_town(*y.s, "Delhi");
  EXPECT_EQ(y.rows_of("tmpcode", {"vnm"}), (std::vector<std::string>{"AGRA"}));
  // AGRA is still chosen at this point, yet it must appear once in the full list.
  choose_all_towns(*y.s);
  EXPECT_EQ(y.rows_of("tmpcode", {"vnm"}), (std::vector<std::string>{"AGRA", "Delhi", "KANPUR"}));
  // The second call replaces the city names in tmpact with state names.
  town_names(*y.s, town_report::statsale);
  EXPECT_EQ(y.rows_of("tmpact", {"name"}), (std::vector<std::string>{"Delhi", "UTTAR PRADESH"}));
}

// Pins the widths: five places for the serial and the bill number, twelve for the amount with two
// decimals.
TEST(townsale, the_bill_row_reads_character_by_character) {
  EXPECT_EQ(town_bill_text(1, 125, date(2024, 6, 5), sd("750")),
            "    1    Bill   125 Dt. 05/06/2024   Amt       750.00");
}

// One report run. An empty must list means that the report itself has to be empty.
struct town_case {
  const char* what;
  town_report kind;
  std::vector<std::string> towns;
  date from, to;
  bool detail;
  std::vector<std::string> must;  // rows that must be among the report's
};
// Googletest finds this by argument-dependent lookup and prints the case's title in place of the
// struct's raw bytes.
void PrintTo(const town_case& c, std::ostream* os) { *os << c.what; }
class town_test : public ::testing::TestWithParam<town_case> {};

TEST_P(town_test, equals_the_recompute) {
  const town_case& c = GetParam();
  party_year y("townsale");
  fixture(y);
  town_names(*y.s, c.kind);
  // The choice is emptied first, so that the report covers the case's towns and no others.
  clear_chosen_towns(*y.s);
  for (const std::string& t : c.towns) choose_town(*y.s, t);
  town_sale(*y.s, {c.kind, c.from, c.to, c.detail});
  const auto got = y.rows_of("tmpexp", cols(c.kind));
  EXPECT_EQ(got, recompute(y, c.kind, c.towns, c.from, c.to, c.detail));
  // The hand-written rows catch a mistake that the report and recompute() might share.
  for (const std::string& m : c.must) EXPECT_NE(std::find(got.begin(), got.end(), m), got.end()) << m;
  if (c.must.empty()) {
    EXPECT_TRUE(got.empty());
  }
}

// The period of most cases, both days included; bill 129 of 1 May 2025 lies past its end.
const date F(2024, 4, 1), T(2025, 3, 31);
INSTANTIATE_TEST_SUITE_P(
    cases, town_test,
    ::testing::Values(
        town_case{"Delhi reports both forms; bills in kind-and-number order",
                  town_report::citysale,
                  {"Delhi"},
                  F,
                  T,
                  true,
                  {"DELHI|1|RAM|900|1062", "DELHI|0|    1    Bill   130 Dt. 01/06/2024   Amt       100.00|0|118",
                   "DELHI|0|    2    Bill    12 Dt. 09/07/2024   Amt        50.00|0|59",
                   "DELHI|0|    3    Bill   125 Dt. 05/06/2024   Amt       750.00|0|885", "Delhi|2|SHYAM|10|11.8"}},
        town_case{"a cancelled bill counts nowhere; a taxable 0 party keeps its bill rows",
                  town_report::citysale,
                  {"KANPUR"},
                  F,
                  T,
                  true,
                  {"KANPUR|1|ABC TRADERS|40|47.2", "KANPUR|0|    1    Bill   131 Dt. 01/08/2024   Amt         0.00|0|5"}},
        town_case{"without the bill detail", town_report::citysale, {"KANPUR", "AGRA"}, F, T, false,
                  {"AGRA|1|MOHAN|70|82.6", "KANPUR|1|ABC TRADERS|40|47.2"}},
        town_case{"statsale: name ,town", town_report::statsale, {"UTTAR PRADESH"}, F, T, false,
                  {"UTTAR PRADESH|1|ABC TRADERS ,KANPUR|40", "UTTAR PRADESH|2|MOHAN ,AGRA|70"}},
        town_case{"nothing chosen: empty", town_report::citysale, {}, F, T, true, {}},
        town_case{"a reversed period: empty", town_report::citysale, {"Delhi", "KANPUR"}, T, F, true, {}}));

}  // namespace
}  // namespace vemo::salesreports::sale
