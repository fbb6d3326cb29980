// The claim report over a small year, byte by byte: "Trade%" 0 (free lines,
// no TD) and 5 (lines at that rate), an item without printed lines, another
// group left out; and the C/F, header and B/F with the item's name again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/analysis/td_rep.h"
#include "support/folder.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using std::string;

date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

// The report folder is set outside the session, so the destructor sets it back to empty; without
// that, a later test would still have this folder set. The company's name and address are printed,
// so heading() has to change along with them.
struct clm_year : sale_year {
  std::filesystem::path dir;
  clm_year() : sale_year("clm_rep"), dir(fresh_folder("clm_rep_out")) {
    s->close_all();
    base::set_report_folder(dir);
    ctx.company.org_name = "ABC TRADERS";
    ctx.company.org_add1 = "MG ROAD";
    ctx.company.org_add2 = "AGRA";
    ctx.company.org_add3 = "UP";
    ctx.company.org_prn = "TXT";
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    ware("0010", "BAR", "G1", "SOAPS");
    ware("0020", "CAKE", "G1", "SOAPS");
    ware("0030", "OIL", "G2", "OILS");
  }
  ~clm_year() { base::set_report_folder({}); }
  // The day comes from the number, num % 28 + 1, and so stays within 1 to 28: bill 1 falls on
  // 02/05/2024 and bill 3 on 04/05/2024. line repeats the formula, and the two must stay alike for
  // a line to carry its bill's date.
  void bill(long long num, const char* pty, const char* net) {
    stock_year::rows(*s, "billmst",
                     {{{"im_vr", value("B")},
                       {"im_num", value(num)},
                       {"im_date", value(D(5, static_cast<int>(num % 28) + 1))},
                       {"im_ccode", value(pty)},
                       {"im_net_amt", value(sd(net))}}});
  }
  // tdrt and td are given separately and neither is worked out from amt. A free line is one with
  // rate and amt "0"; it may still have a trade rate.
  void line(long long num, const char* pty, const char* item, const char* qty, const char* rate,
            const char* amt, const char* tdrt, const char* td) {
    stock_year::rows(*s, "billdata",
                     {{{"id_vr", value("B")},
                       {"id_num", value(num)},
                       {"id_date", value(D(5, static_cast<int>(num % 28) + 1))},
                       {"id_ccode", value(pty)},
                       {"id_icode", value(item)},
                       {"id_qty", value(sd(qty))},
                       {"id_rate", value(sd(rate))},
                       {"id_amt", value(sd(amt))},
                       {"id_tdrt", value(sd(tdrt))},
                       {"id_td", value(sd(td))}}});
  }
  // Runs the report over the whole year for group G1, with td as the "Trade%", and returns the
  // bytes of the file. Binary mode matters: in text mode some platforms turn \r\n into \n, and the
  // comparison would fail.
  string run(const char* td) {
    const auto file = clm_rep_report(*s, ctx, {D(4, 1), D(3, 31), true, sd(td), "G1"});
    EXPECT_EQ(file.filename(), "CLAIMREP.TXT");
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

const string rule(90, '-');
// The name is centred in 40 columns and the address lines in 80; the odd blank goes to the right,
// 14 + 11 + 15. A later page opens with its form feed, so heading(2) is compared from the feed
// itself. No line break ends it, because row begins with one.
string heading(int page) {
  return string(page > 1 ? "\f" : "") + "\r\n" + string(14, ' ') + "ABC TRADERS" + string(15, ' ') +
         "\r\n" + string(34, ' ') + "MG ROAD AGRA" + string(34, ' ') + "\r\n" + string(39, ' ') +
         "UP" + string(39, ' ') + "\r\n\r\nClaim Report From : 01/04/2024 To 31/03/2025\r\n" +
         rule +
         "\r\n|  Date    |  Bno.    |  Party Name                       | Bill Amt.  | Free | "
         "T.D.Amt. |\r\n" +
         rule;
}
string row(const char* day, const char* bno, const char* pty, const char* net, const char* qty,
           const char* td) {
  return "\r\n|" + string(day) + "|" + base::padr(bno, 10) + "|" + base::padr(pty, 35) + "|" +
         base::padl(net, 12) + "|" + base::padl(qty, 5) + "|" + base::padl(td, 10) + "|";
}
// The label needs 16 characters: 41 + 16 = 57 is the width of the day, number and party columns
// with their two bars, 10 + 1 + 10 + 1 + 35, which puts the figures under those of row. Unlike
// row, it has no leading line break.
string figures(const char* label, const char* net, const char* qty, const char* td) {
  return "|" + string(41, ' ') + label + "|" + base::padl(net, 12) + "|" + base::padl(qty, 5) +
         "|" + base::padl(td, 10) + "|";
}

TEST(clm_rep, trade_percent_0_and_5_byte_by_byte) {
  clm_year y;
  y.bill(1, "0101", "0");
  y.bill(2, "0101", "150");
  y.bill(3, "0102", "20");
  y.line(1, "0101", "0010", "2", "0", "0", "0", "0");      // free
  y.line(2, "0101", "0010", "10", "10", "100", "5", "5");  // TD at 5 %
  y.line(2, "0101", "0020", "5", "10", "50", "0", "0");    // neither: CAKE prints nothing
  y.line(3, "0102", "0010", "1", "0", "0", "5", "0");      // free at 5 %
  y.line(3, "0102", "0030", "1", "0", "0", "0", "0");      // another group
  // Bills 1 and 3 add up to 0.00 + 20.00 and 2 + 1 pieces. A discount of 0 prints as blank, in the
  // rows and in the total.
  const string total0 =
      "\r\n" + rule + "\r\n" + figures("TOTAL           ", "20.00", "3", "") + "\r\n" + rule;
  EXPECT_EQ(y.run("0"), heading(1) + "\r\nITEM_NAME BAR" +
                            row("02/05/2024", " 1", "RAM", "0.00", "2", "") +
                            row("04/05/2024", " 3", "SHYAM", "20.00", "1", "") + total0 + "\f");
  // Bill 1 drops out, as its line has no trade rate, and bill 2 comes in: 150 + 20 = 170 and 10 +
  // 1 = 11. The "Free" column therefore counts sold pieces too at this rate.
  const string total5 =
      "\r\n" + rule + "\r\n" + figures("TOTAL           ", "170.00", "11", "5.00") + "\r\n" + rule;
  EXPECT_EQ(y.run("5"), heading(1) + "\r\nITEM_NAME BAR" +
                            row("03/05/2024", " 2", "RAM", "150.00", "10", "5.00") +
                            row("04/05/2024", " 3", "SHYAM", "20.00", "1", "") + total5 + "\f");
}

TEST(clm_rep, the_59th_line_names_the_item_again) {
  clm_year y;
  y.bill(1, "0101", "10");
  // All 52 lines belong to one bill, and each row prints and adds the bill's net amount again: the
  // 50 rows of page 1 carry over 50 x 10.00 = 500.00 for a bill of 10.00.
  for (int i = 0; i < 52; ++i) y.line(1, "0101", "0010", "1", "0", "0", "0", "0");
  const string out = y.run("0");
  const size_t feed = out.find('\f');
  // substr throws when it starts at npos, so the test has to stop here if no feed was found.
  ASSERT_NE(feed, string::npos);
  const string page2 = out.substr(feed);
  // 8 heading lines, the item's name and 50 rows: the 51st row starts page 2.
  const string bf = heading(2) + "\r\n" + figures("TOTAL  B/F      ", "500.00", "50", "") +
                    "\r\nITEM_NAME BAR" + row("02/05/2024", " 1", "RAM", "10.00", "1", "");
  EXPECT_EQ(page2.substr(0, bf.size()), bf);
  // The C/F line is looked for before the feed, so page 2 cannot satisfy the check.
  EXPECT_NE(out.substr(0, feed).find(figures("TOTAL  C/F      ", "500.00", "50", "")),
            string::npos);
}

}  // namespace
}  // namespace vemo::salesreports::analysis
