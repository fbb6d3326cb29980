// The party-wise bill-wise sale and the party-wise item-wise month quantities
// over a fixture year against plain recomputes, as tables of their edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "party_year.h"
#include "salesreports/analysis/ptysale.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;

// Sets the marks to exactly `codes`: accounts not named are blanked, so an empty list clears them
// all. Accounts must be added first, and codes are compared untrimmed with the stored text.
void mark(party_year& y, const std::vector<std::string>& codes) {
  table::area& a = y.s->use("actmst", "marks");
  for (a.go_top(); !a.eof(); a.skip())
    a.replace("select", value(std::find(codes.begin(), codes.end(), a.text("am_code")) != codes.end() ? "Y" : ""));
  y.s->close("marks");
}
// Reads the marks back after a report, in the table's order, to show whether the run cleared them
// or left them alone.
std::vector<std::string> marks(party_year& y) {
  std::vector<std::string> out;
  table::area& a = y.s->use("actmst", "read_marks");
  for (a.go_top(); !a.eof(); a.skip())
    if (a.text("select") == "Y") out.push_back(a.text("am_code"));
  y.s->close("read_marks");
  return out;
}

// The last field of an account is its type, so the 0101 given to CASH is a type and not the party
// RAM. Two parties named RAM force rows of different accounts to mix. Bill 5's three amounts all
// differ, so a report that picks the wrong one is caught.
void fixture(party_year& y) {
  y.account_of({"0101", "RAM", "AGRA", "", "", "", "1004"});
  y.account_of({"0102", "RAM", "DELHI", "", "", "", "1004"});
  y.account_of({"0103", "CASH", "AGRA", "", "", "", "0101"});
  y.account_of({"0104", "SUPPLIER", "KANPUR", "", "", "", "0602"});
  y.bill({"S", "", "0101", "B", "", 5, date(2024, 6, 1), sd("100"), sd("90"), sd("106.20")});
  y.bill({"A", "X", "0101", "B", "", 9, date(2024, 6, 2), sd("50"), sd("50"), sd("59")});
  y.bill({"S", "", "0101", "B", "", 6, date(2024, 6, 3), sd("10"), sd("10"), sd("11.80")});
  y.bill({"S", "", "0101", "B", "Y", 8, date(2024, 6, 3), sd("70"), sd("70"), sd("82.60")});  // cancelled
  y.bill({"S", "", "0102", "B", "", 7, date(2024, 7, 1), sd("30"), sd("30"), sd("35.40")});
  y.bill({"S", "", "0103", "C", "", 10, date(2024, 7, 1), sd("20"), sd("20"), sd("23.60")});
  y.bill({"S", "", "0104", "B", "", 5, date(2024, 9, 1), sd("40"), sd("40"), sd("47.20")});
  y.bill({"A", "", "0104", "B", "", 5, date(2024, 9, 2), sd("4"), sd("4"), sd("4.72")});  // same number
  // One day past the year's end, to catch a period that runs over its last date.
  y.bill({"S", "", "0104", "B", "", 11, date(2025, 4, 1), sd("40"), sd("40"), sd("47.20")});  // after
}

// srn|vr|num|pname|ptown|saleamt by a plain loop.
std::vector<std::string> recompute(const party_year& y, const ptysale_request& r, const std::vector<std::string>& marked) {
  // Name and number are kept beside the finished text because the last sort needs them after the
  // serial is already fixed.
  struct row {
    std::string name, line;
    long num;
  };
  std::vector<row> rows;
  std::vector<party_year::account> accs = y.accounts;
  // A stable sort keeps the two RAMs in the order they were added.
  std::stable_sort(accs.begin(), accs.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (const auto& a : accs) {
    if (r.opt1 == 2 && std::find(marked.begin(), marked.end(), a.code) == marked.end()) continue;
    // Tested apart from the marks, so marking CASH does not bring its bill in.
    if (a.type != "1004" && a.type != "0602") continue;
    std::vector<party_year::bill_head> hs;
    for (const auto& b : y.bills)
      if (b.ccode == a.code && b.cancel != "Y" && !(b.date < r.dt1) && !(r.dt2 < b.date)) hs.push_back(b);
    // Serials follow kind, then number, within one account: RAM of AGRA has A 9 as 1, S 5 as 2 and
    // S 6 as 3. Only bills inside the period are counted, so from 2 June S 6 becomes 2.
    std::stable_sort(hs.begin(), hs.end(), [](auto& p, auto& q) { return p.vr != q.vr ? p.vr < q.vr : p.num < q.num; });
    long n = 0;
    for (const auto& b : hs)
      rows.push_back({a.name, std::to_string(++n) + "|" + b.vr + b.sr + "|" + std::to_string(b.num) + "|" + a.name +
                                  "|" + a.town + "|" + (r.opt2 == 2 ? b.net : b.grs).normalized().str(),
                      b.num});
  }
  // Rows now go by name and number, without renumbering, so the serials read 2, 3, 1, 1 for the
  // RAMs' bills 5, 6, 7, 9. SUPPLIER's two bills numbered 5 tie, and the stable sort keeps A
  // before S.
  std::stable_sort(rows.begin(), rows.end(), [](auto& p, auto& q) { return p.name != q.name ? p.name < q.name : p.num < q.num; });
  std::vector<std::string> out;
  for (auto& x : rows) out.push_back(x.line);
  return out;
}

TEST(ptysale, equals_the_recompute) {
  const date F(2024, 4, 1), T(2025, 3, 31);
  struct {
    const char* what;
    ptysale_request r;
    std::vector<std::string> marked, rows;
  } cases[] = {
      {"sale value: debtors and creditors only; two parties of one name interleaved by number; serials by kind",
       {F, T, 1, 1},
       {},
       {"2|S|5|RAM|AGRA|100", "3|S|6|RAM|AGRA|10", "1|S|7|RAM|DELHI|30", "1|AX|9|RAM|AGRA|50",
        "1|A|5|SUPPLIER|KANPUR|4", "2|S|5|SUPPLIER|KANPUR|40"}},
      {"net bill, marked: the cash account is left out even when marked",
       {F, T, 2, 2},
       {"0103", "0104"},
       {"1|A|5|SUPPLIER|KANPUR|4.72", "2|S|5|SUPPLIER|KANPUR|47.2"}},
      {"a part of the year", {date(2024, 6, 2), date(2024, 6, 30), 1, 1}, {}, {"2|S|6|RAM|AGRA|10", "1|AX|9|RAM|AGRA|50"}},
  };
  // Each case needs a fresh year, since a selective run changes the marks it reads.
  for (const auto& c : cases) {
    party_year y("ptysale");
    fixture(y);
    mark(y, c.marked);
    party_bills(*y.s, c.r);
    const auto got = y.rows_of("tmpty", {"srn", "vr", "num", "pname", "ptown", "saleamt"});
    // The recompute and the hand-written rows check each other: a mistake shared by report and
    // recompute still fails against the list below.
    EXPECT_EQ(got, recompute(y, c.r, c.marked)) << c.what;
    EXPECT_EQ(got, c.rows) << c.what;
    // The listed parties lose their marks; the cash account keeps its own.
    EXPECT_EQ(marks(y), c.r.opt1 == 2 ? std::vector<std::string>{"0103"} : std::vector<std::string>{}) << c.what;
  }
}

TEST(ptysale, a_second_selective_run_without_marking_lists_nobody) {
  party_year y("ptysale_again");
  fixture(y);
  mark(y, {"0101"});
  const ptysale_request r{date(2024, 4, 1), date(2025, 3, 31), 2, 1};
  // Three are RAM's live bills 5, 9 and 6, with 8 cancelled. This run also clears the mark, which
  // is why the same request then finds nobody; the two calls cannot change places.
  EXPECT_EQ(party_bills(*y.s, r).reccount(), 3u);
  EXPECT_EQ(party_bills(*y.s, r).reccount(), 0u);
}

// Call after fixture(), which adds the accounts that give these lines their party names. Code 0199
// is deliberately not among them.
void lines(party_year& y) {
  y.ware("0010", "SOAP", "G1", "SOAPS");
  y.ware("0020", "WAX", "G2", "WAXES");
  y.group("G1", "SOAPS");
  y.group("G2", "WAXES");
  y.doc("billdata", "S", 1, date(2024, 5, 3), "0101", "0010", "2", "20");
  y.doc("billdata", "S", 2, date(2025, 1, 3), "0101", "0010", "3.5", "35");
  y.doc("billdata", "S", 3, date(2024, 5, 4), "0101", "0020", "5", "50");
  // May has 5 and June -5, so the months are not zero but their total is; the row is dropped on
  // the total.
  y.doc("billdata", "S", 4, date(2024, 6, 4), "0101", "0020", "-5", "-50");  // the pair nets to 0
  y.doc("billdata", "S", 5, date(2024, 6, 5), "0102", "0020", "0", "0", {{"id_free", value(sd("4"))}});
  y.doc("billdata", "S", 6, date(2024, 6, 6), "0102", "0010", "7", "70");
  y.doc("billdata", "S", 7, date(2024, 6, 7), "0102", "0010", "9", "90", {{"id_cancel", value("Y")}});
  y.doc("billdata", "S", 8, date(2024, 6, 8), "0199", "0010", "1", "10");  // no account
}

// The total adds the months inside the period: 2 in May and 3.5 in January give 5.5, and a period
// ending in December gives 2. The blank name sorts first and takes serial 1.
TEST(ptyqty, month_quantities_by_party_and_item) {
  struct {
    const char* what;
    ptyqty_request r;
    std::vector<std::string> marked_parties, marked_groups, rows;  // sr|pname|item|may|jun|jan|ttmon
  } cases[] = {
      {"the year: a pair netting to 0 and id_free alone dropped; a party not in the accounts has a blank name",
       {date(2024, 4, 1), date(2025, 3, 31)},
       {},
       {},
       {"1||SOAP|0|1|0|1", "2|RAM  AGRA|SOAP|2|0|3.5|5.5", "3|RAM  DELHI|SOAP|0|7|0|7"}},
      {"part of the year leaves January 0",
       {date(2024, 4, 1), date(2024, 12, 31)},
       {},
       {},
       {"1||SOAP|0|1|0|1", "2|RAM  AGRA|SOAP|2|0|0|2", "3|RAM  DELHI|SOAP|0|7|0|7"}},
      {"marked parties: an unknown code counts unmarked",
       {date(2024, 4, 1), date(2025, 3, 31), true, false},
       {"0102"},
       {},
       {"1|RAM  DELHI|SOAP|0|7|0|7"}},
      {"marked groups", {date(2024, 4, 1), date(2025, 3, 31), false, true}, {}, {"G2"}, {}},
  };
  // The marked G2 case expects no rows at all: the soap lines fall to the group filter, while wax
  // has only the pair netting to 0 and the free line.
  for (const auto& c : cases) {
    party_year y("ptyqty");
    fixture(y);
    lines(y);
    mark(y, c.marked_parties);
    {
      table::area& g = y.s->use("grp_mst", "gmarks");
      // The groups must already be in the table, so this follows lines(). It only sets marks and
      // clears none, which suffices in a year built anew for each case.
      for (g.go_top(); !g.eof(); g.skip())
        if (std::find(c.marked_groups.begin(), c.marked_groups.end(), g.text("group_code")) != c.marked_groups.end())
          g.replace("grp_yn", value("Y"));
      y.s->close("gmarks");
    }
    party_item_months(*y.s, c.r);
    EXPECT_EQ(y.rows_of("tmp", {"sr", "pname", "item", "may", "jun", "jan", "ttmon"}), c.rows) << c.what;
    // Unlike party_bills, this report does not use up the marks, so the same selection can be run
    // again.
    EXPECT_EQ(marks(y), c.marked_parties) << c.what;  // left as they were
  }
}

}  // namespace
}  // namespace vemo::salesreports::analysis
