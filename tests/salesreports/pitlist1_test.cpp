// The party-wise bill-wise group lists over a small year, row by row: lines
// of other groups and unknown items not counted, a bill of free lines, a cash
// discount without trade discount, bills without series, and the marks of a
// selective run cleared at its end.
#include <gtest/gtest.h>

#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/analysis/pitlist1.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using std::string;

// Places a month in the year from April 2024 to March 2025, so D(4, 1) and D(3, 31) are its first
// and last day.
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }
string N(const decimal& x) { return x.normalized().str(); }

// SHYAM is entered before RAM although his code and name sort after, so the expected rows show
// that the lists follow the order of entry.
struct group_year : sale_year {
  group_year() : sale_year("pitlist1") {
    s->close_all();
    group("G1", "SOAPS");
    group("G2", "OILS");
    party("0102", "SHYAM", "DELHI");
    party("0101", "RAM", "AGRA");
    ware("0010", "BAR", "G1", "SOAPS");
    ware("0030", "OIL", "G2", "OILS");
    // num is both the bill's number and its day in May, so it must stay a valid day of that month.
    struct line {
      long long num;
      const char *sr, *pty, *item, *qty, *rate, *amt, *free, *mrp, *td, *tdrt, *cd, *discrs;
    } lines[] = {
        {1, "A", "0101", "0010", "2", "50", "100", "0", "60", "5", "5", "2", "1"},
        {1, "A", "0101", "0030", "1", "10", "10", "0", "0", "0", "0", "0", "0"},  // other group
        {2, "", "0101", "0010", "3", "0", "0", "1", "60", "0", "0", "0", "0"},    // free only
        {3, "", "0101", "0010", "1", "20", "20", "0", "0", "0", "0", "3", "0"},   // CD, no TD
        {4, "", "0101", "9999", "1", "10", "10", "0", "0", "1", "1", "0", "0"},   // unknown item
        {5, "", "0102", "0010", "2", "0", "0", "0", "0", "4", "10", "0", "0"},    // free with TD
        {6, "", "0102", "0030", "1", "10", "10", "0", "0", "1", "10", "0", "0"},
    };
    long long last = 0;
    for (const line& l : lines) {
      // Writes the header once, at the first line of a bill. Lines of one bill must therefore
      // stand together in the table above. The net amount of 999 matches no sum of lines, so a
      // netamt of 999 in a list can only come from the header.
      if (l.num != last)
        stock_year::rows(*s, "billmst",
                         {{{"im_vr", value("B")},
                           {"im_sr", value(l.sr)},
                           {"im_num", value(l.num)},
                           {"im_date", value(D(5, static_cast<int>(l.num)))},
                           {"im_ccode", value(l.pty)},
                           {"im_net_amt", value(sd("999"))}}});
      last = l.num;
      stock_year::rows(*s, "billdata",
                       {{{"id_vr", value("B")},
                         {"id_sr", value(l.sr)},
                         {"id_num", value(l.num)},
                         {"id_date", value(D(5, static_cast<int>(l.num)))},
                         {"id_ccode", value(l.pty)},
                         {"id_icode", value(l.item)},
                         {"id_qty", value(sd(l.qty))},
                         {"id_rate", value(sd(l.rate))},
                         {"id_amt", value(sd(l.amt))},
                         {"id_free", value(sd(l.free))},
                         {"id_mrp", value(sd(l.mrp))},
                         {"id_td", value(sd(l.td))},
                         {"id_tdrt", value(sd(l.tdrt))},
                         {"id_cd", value(sd(l.cd))},
                         {"id_discrs", value(sd(l.discrs))}}});
    }
  }
  // The first nine fields are common to both lists; the sale list then adds mrp, the discount list
  // the trade discount, its rate, the cash discount and the bill's net amount. The columns asked
  // for depend on k.
  std::vector<string> run(group_list k, bool party_marks = false) {
    table::area& t = pitlist1_pass(*s, {D(4, 1), D(3, 31), k, party_marks, false, "G1", "SOAPS"});
    std::vector<string> out;
    for (t.go_top(); !t.eof(); t.skip()) {
      string r = N(t.get("sn").number()) + "|" + base::alltrim(t.text("pname")) + "|" +
                 base::alltrim(t.text("grpnm")) + "|" + t.text("bno").substr(0, 4) + "|" +
                 t.get("bdate").day().dmy();
      for (const char* c : {"fqty", "qty", "amount"}) r += "|" + N(t.get(c).number());
      for (const char* c : k == group_list::sale
                               ? std::vector<const char*>{"mrp"}
                               : std::vector<const char*>{"tdamt", "tdrt", "cdamt", "netamt"})
        r += "|" + N(t.get(c).number());
      out.push_back(r);
    }
    return out;
  }
};

// The sale amount is net of three deductions: bill 1 gives 100 - 5 - 2 - 1 = 92, and its mrp is 2
// x 60 = 120. Bill 5 has no rate, so its 2 pieces count as free and its discount of 4 leaves -4.
// Serial numbers start again at 1 with each party.
TEST(pitlist1, the_group_sale_and_discount_lists_row_by_row) {
  group_year y;
  // Accounts in the order entered: SHYAM, then RAM.
  EXPECT_EQ(y.run(group_list::sale),
            (std::vector<string>{"1|SHYAM DELHI|SOAPS|B -5|05/05/2024|2|0|-4|0",
                                 "1|RAM AGRA|SOAPS|BA-1|01/05/2024|0|2|92|120",
                                 "2|RAM AGRA|SOAPS|B -3|03/05/2024|0|1|17|0"}));
  // Here the amount stays before discount, 100 for bill 1. Bill 3 has a cash discount but no trade
  // discount and is missing, while bill 5 is listed for its 4 although its amount is 0.
  EXPECT_EQ(y.run(group_list::discount),
            (std::vector<string>{"1|SHYAM DELHI|SOAPS|B -5|05/05/2024|2|0|0|4|10|0|999",
                                 "1|RAM AGRA|SOAPS|BA-1|01/05/2024|0|2|100|5|5|2|999"}));
  // A selective run takes the marked party and clears the marks.
  table::area& a = data::open(*y.s, "actmst");
  a.scan([](table::area& x) {
    if (base::alltrim(x.text("am_code")) == "0102") x.replace("select", value("Y"));  // SHYAM
  });
  // The run itself uses up the marks, so the count of marks below must come after it.
  EXPECT_EQ(y.run(group_list::sale, true).size(), 1u);
  int marked = 0;
  a.scan([&](table::area& x) { marked += base::alltrim(x.text("select")) == "Y"; });
  EXPECT_EQ(marked, 0);
  // With no mark left a selective run gives no rows; it doesn't fall back to listing every party.
  EXPECT_TRUE(y.run(group_list::sale, true).empty());
}

}  // namespace
}  // namespace vemo::salesreports::analysis
