// The month-wise sale reports: the four members over a fixture year as a
// table of their edge cases.
#include <gtest/gtest.h>

#include "sale_year.h"
#include "salesreports/sale/monthly.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
// Places a month in the financial year 2024-2025: April to December fall in 2024, January to March
// in 2025. D(11, 5) is 5 November 2024 and D(2, 6) is 6 February 2025.
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

// Bills on both sides of the period's edges, with line amounts that differ from the header's net
// amounts. RAM's two bills come to 20 by lines and 24 by net amount, so a report that reads the
// wrong one is caught.
void fixture(sale_year& y) {
  y.group("G1", "SOAPS");
  y.group("G2", "OILS");
  y.group("G3", "WAX");
  y.party("0101", "RAM", "AGRA");
  y.party("0102", "SHYAM", "DELHI");
  y.party("0103", "A VERY LONG PARTY NAME INDEED", "FARIDABAD");
  y.ware("0010", "BAR", "G1", "SOAPS");
  y.ware("0020", "CAKE", "G2", "OILS");
  y.ware("0030", "CANDLE", "G3", "WAX");
  // Never billed: it must get no row and use up no serial number.
  y.ware("0040", "NOTHING", "G1", "SOAPS");
  const auto net = [](const char* a) { return changes{{"im_net_amt", value(sd(a))}}; };
  // Twice 2.125 is 4.25, but the reports are expected to give 4.26: each line is rounded to 2.13
  // before it is added.
  y.doc("billdata", "S", 1, D(11, 5), "0101", "0010", "2.125", "10", {}, net("12"));
  y.doc("billdata", "S", 2, D(11, 6), "0101", "0010", "2.125", "10", {}, net("12"));
  y.doc("billdata", "S", 3, D(2, 6), "0102", "0020", "1", "50", {}, net("59"));
  y.doc("billdata", "S", 4, D(12, 1), "0103", "0030", "3", "30", {}, net("35"));
  // Cancelled in line and header alike, because the item reports go by lines and monpamt by the
  // header. If it were counted, CANDLE would show 120 in December instead of 30.
  y.doc("billdata", "S", 5, D(12, 2), "0102", "0030", "9", "90", {{"id_cancel", value("Y")}},
        {{"im_cancel", value("Y")}, {"im_net_amt", value(sd("100"))}});
  // One month before the period starts. The rows compared include the October column, so a leak
  // would show there as well as in the total.
  y.doc("billdata", "S", 6, D(10, 2), "0102", "0020", "4", "40", {}, net("44"));  // before
}

struct month_case {
  const char* what;
  monthly kind;
  std::string grpcd;
  bool marked;
  std::vector<std::string> rows;  // sr|item|oct|nov|dec|jan|feb|ttmon
};
// Found by GoogleTest through the argument's type; a failing case is then shown by its description
// instead of its raw bytes.
void PrintTo(const month_case& c, std::ostream* os) { *os << c.what; }
class monthly_test : public ::testing::TestWithParam<month_case> {};

// Runs one report over 1 November to 28 February and compares the rows it leaves in tmp.
TEST_P(monthly_test, november_to_february) {
  const month_case& c = GetParam();
  sale_year y("monthly");
  fixture(y);
  // Marks all groups but G2, so CAKE must be missing from the marked case. The code is trimmed
  // before comparing because a table field may come back padded.
  if (c.marked) {
    table::area& g = y.s->use("grp_mst", "mark");
    // Record numbers start at 1 and the last one is included.
    for (uint32_t r = 1; r <= g.reccount(); ++r) {
      g.go(r);
      if (base::alltrim(g.text("group_code")) != "G2") g.replace("sel", value("Y"));
    }
    // The marks are finished and this alias released before the report reads the groups.
    y.s->close("mark");
  }
  monthly_request r;
  r.kind = c.kind;
  r.dt = D(11, 1);
  r.dt1 = D(2, 28);
  r.grpcd = c.grpcd;
  r.marked = c.marked;
  monthly_sale(*y.s, r);
  EXPECT_EQ(y.rows_of("tmp", {"sr", "item", "oct", "nov", "dec", "jan", "feb", "ttmon"}), c.rows);
  // Months outside the period stay 0.
  table::area& t = *y.s->find("tmp");
  // Checks the other eight month columns in each row, including those that the row strings leave
  // out.
  for (t.go_top(); !t.eof(); t.skip())
    for (const char* m : {"apr", "may", "jun", "jul", "aug", "sep", "oct", "mar"})
      EXPECT_TRUE(t.number(m).is_zero()) << m;
}

// In the expected rows the items or parties come in name order, numbered from 1 without gaps, and
// the last figure is the sum of the months. The long party name shows the cut: 29 characters, a
// blank and the first 5 of FARIDABAD make 35.
INSTANTIATE_TEST_SUITE_P(
    cases, monthly_test,
    ::testing::Values(
        month_case{"monlisti: amounts, rows without gaps",
                   monthly::monlisti,
                   "",
                   false,
                   {"1|BAR|0|20|0|0|0|20", "2|CAKE|0|0|0|0|50|50", "3|CANDLE|0|0|30|0|0|30"}},
        month_case{"monlisti: one group", monthly::monlisti, "G2", false, {"1|CAKE|0|0|0|0|50|50"}},
        month_case{"monlist: 2.125 twice gives 4.26; marked groups",
                   monthly::monlist,
                   "",
                   true,
                   {"1|BAR|0|4.26|0|0|0|4.26", "2|CANDLE|0|0|3|0|0|3"}},
        month_case{"monpamt: net amounts, the cancelled bill by its header; the name cut at 35",
                   monthly::monpamt,
                   "",
                   false,
                   {"1|A VERY LONG PARTY NAME INDEED FARID|0|0|35|0|0|35", "2|RAM AGRA|0|24|0|0|0|24",
                    "3|SHYAM DELHI|0|0|0|0|59|59"}},
        month_case{"monpqty: one item group",
                   monthly::monpqty,
                   "G1",
                   false,
                   {"1|RAM AGRA|0|4.26|0|0|0|4.26"}}));

TEST(monthly_party, the_sub_group_and_the_beat_narrow_the_accounts) {
  sale_year y("monthly_party");
  fixture(y);
  table::area& a = y.s->use("actmst", "edit");
  // RAM gets sub group NORTH and beat 2, SHYAM gets SOUTH and no beat, and the third party is left
  // as it was. That leaves a blank sub group and an unset beat for the cases to look for.
  for (a.go_top(); !a.eof(); a.skip()) {
    const std::string c = base::alltrim(a.text("am_code"));
    if (c == "0101") a.replace({{"am_grp", value("NORTH")}, {"am_beat", value(2)}});
    if (c == "0102") a.replace({{"am_grp", value("SOUTH")}});
  }
  y.s->close("edit");
  // A filter that is switched on with a blank or zero value selects the accounts holding that
  // value; it does not mean "all". With both filters on an account must pass both: SHYAM is in
  // SOUTH but not on beat 2, so the last case is empty.
  struct {
    bool sub;
    const char* grpnm;
    bool by_beat;
    long beat;
    std::vector<std::string> rows;
  } cases[] = {
      {true, "NORTH", false, 0, {"RAM AGRA"}},
      {true, "", false, 0, {"A VERY LONG PARTY NAME INDEED FARID"}},  // blank sub group
      {false, "", true, 2, {"RAM AGRA"}},
      {false, "", true, 0, {"A VERY LONG PARTY NAME INDEED FARID", "SHYAM DELHI"}},  // beat 0
      {true, "SOUTH", true, 2, {}},
  };
  for (const auto& c : cases) {
    monthly_request r;
    r.kind = monthly::monpamt;
    r.dt = D(11, 1);
    r.dt1 = D(2, 28);
    r.sub_group = c.sub;
    r.grpnm = c.grpnm;
    r.by_beat = c.by_beat;
    r.beat = c.beat;
    monthly_sale(*y.s, r);
    // Only the names are compared, since the amounts are covered by the cases above. The sub group
    // and beat are printed to identify a failing case.
    EXPECT_EQ(y.rows_of("tmp", {"item"}), c.rows) << c.grpnm << c.beat;
  }
}

}  // namespace
}  // namespace vemo::salesreports::sale
