// The TD and CD discount report over a small year, byte by byte: TD% 2 alone,
// both rates 0, a cancelled bill left out, the 59th line giving C/F, header and
// B/F; and the display list with its cancelled bill and a packing of -250.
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
using base::decimal;
using std::string;

// The book year runs from April 2024 to March 2025, so months before April belong to 2025.
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

// Points the reports at a fresh folder of its own and fills in the company texts that heading()
// expects; the tests add their bills through bill().
struct td_year : sale_year {
  std::filesystem::path dir;
  td_year() : sale_year("td_rep"), dir(fresh_folder("td_rep_out")) {
    s->close_all();
    base::set_report_folder(dir);
    ctx.company.org_name = "ABC TRADERS";
    ctx.company.org_add1 = "MG ROAD";
    ctx.company.org_add2 = "AGRA";
    ctx.company.org_add3 = "UP";
    ctx.company.org_prn = "TXT";
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
  }
  // The report folder is set through a free function and outlives this object, so it is put back
  // for the tests that follow.
  ~td_year() { base::set_report_folder({}); }
  // Writes a header and one line that agree in kind, series, number, date and party. The net
  // amount serves as the line's amount too, while the discount rates and amounts are stored on the
  // line alone.
  void bill(long long num, const char* sr, const char* pty, const char* net, const char* tdrt,
            const char* td, const char* cdrt, const char* cd, const char* cancel = "",
            const char* packing = "0") {
    // Spreads the bills over 1 to 28 May: number 1 falls on 2 May, 28 on 1 May and 29 on 2 May
    // again.
    const date d = D(5, static_cast<int>(num % 28) + 1);
    stock_year::rows(*s, "billmst",
                     {{{"im_vr", value("B")},
                       {"im_sr", value(sr)},
                       {"im_num", value(num)},
                       {"im_date", value(d)},
                       {"im_ccode", value(pty)},
                       {"im_net_amt", value(sd(net))},
                       {"im_cancel", value(cancel)},
                       {"im_packing", value(sd(packing))},
                       {"im_note", value("NOTE")}}});
    stock_year::rows(*s, "billdata",
                     {{{"id_vr", value("B")},
                       {"id_sr", value(sr)},
                       {"id_num", value(num)},
                       {"id_date", value(d)},
                       {"id_ccode", value(pty)},
                       {"id_icode", value("0010")},
                       {"id_qty", value(sd("1"))},
                       {"id_amt", value(sd(net))},
                       {"id_tdrt", value(sd(tdrt))},
                       {"id_td", value(sd(td))},
                       {"id_cdrt", value(sd(cdrt))},
                       {"id_cd", value(sd(cd))}}});
  }
  string run(const char* td1, const char* cd1) {
    const auto file = td_rep_report(*s, ctx, {D(4, 1), D(3, 31), true, sd(td1), sd(cd1)});
    EXPECT_EQ(file.filename(), "TDCD.TXT");
    // Binary mode keeps the carriage returns and form feeds as written, which the comparisons byte
    // by byte depend on.
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

// As wide as a row: columns of 10, 10, 35, 12, 10 and 10 make 87, and seven bars bring it to 94.
const string rule(94, '-');
// The name is centred in 40 columns and the address lines in 80, an odd blank going to the right.
// The result holds 8 line breaks and ends without one, so whatever follows must begin with its
// own.
string heading(int page, const string& rates) {
  return string(page > 1 ? "\f" : "") + "\r\n" + string(14, ' ') + "ABC TRADERS" + string(15, ' ') +
         "\r\n" + string(34, ' ') + "MG ROAD AGRA" + string(34, ' ') + "\r\n" + string(39, ' ') +
         "UP" + string(39, ' ') + "\r\n\r\nClaim Report From : 01/04/2024 To 31/03/2025" + rates +
         "\r\n" + rule +
         "\r\n|  Date    |  Bno.    |  Party Name                       | Bill Amt.  |   T.D    |  "
         "  C.D   |\r\n" +
         rule;
}
string row(const char* day, const char* bno, const char* pty, const char* net, const char* td,
           const char* cd) {
  return "\r\n|" + string(day) + "|" + base::padr(bno, 10) + "|" + base::padr(pty, 35) + "|" +
         base::padl(net, 12) + "|" + base::padl(td, 10) + "|" + base::padl(cd, 10) + "|";
}
// The label must be 16 characters long to keep the line at 94. Unlike row(), this adds no line
// break in front.
string totals(const char* label, const char* net, const char* td, const char* cd) {
  return "|" + string(41, ' ') + label + "|" + base::padl(net, 12) + "|" + base::padl(td, 10) +
         "|" + base::padl(cd, 10) + "|";
}

TEST(td_rep, the_text_report_byte_by_byte) {
  td_year y;
  y.bill(1, "", "0101", "980", "2", "20", "0", "0");
  y.bill(2, "", "0101", "990", "5", "10", "0", "0");              // another TD rate
  y.bill(3, "A", "0102", "96", "2", "4", "0", "0", "Y", "-250");  // cancelled
  // With a CD rate of 0 asked for, this bill is still listed but its C.D. column is blank and the
  // total 0.00. Asking for 2 and 1 leaves it as the one bill that matches both rates.
  y.bill(4, "", "0102", "91", "2", "6", "1", "3");
  const string td2 =
      heading(1, "  TD% 2.00") + row("02/05/2024", "B 1", "RAM", "980.00", "20.00", "") +
      row("05/05/2024", "B 4", "SHYAM", "91.00", "6.00", "") + "\r\n" + rule + "\r\n" +
      totals("TOTAL           ", "1071.00", "26.00", "0.00") + "\r\n" + rule + "\f";
  EXPECT_EQ(y.run("2", "0"), td2);
  EXPECT_EQ(y.run("0", "0"), "\f");  // neither rate: no bill
  const string both = heading(1, "  TD% 2.00  CD% 1.00") +
                      row("05/05/2024", "B 4", "SHYAM", "91.00", "6.00", "3.00") + "\r\n" + rule +
                      "\r\n" + totals("TOTAL           ", "91.00", "6.00", "3.00") + "\r\n" + rule +
                      "\f";
  EXPECT_EQ(y.run("2", "1"), both);

  // Display: the cancelled bill too, its packing as a positive amount.
  table::area& d = td_rep_display(*y.s, D(4, 1), D(3, 31));
  // One row from four bills: number 3, the cancelled one and the only one with a packing amount.
  ASSERT_EQ(d.reccount(), 1u);
  // Kind, series and number run together. A blank series keeps its place, hence "B 1" in the text
  // report.
  EXPECT_EQ(base::alltrim(d.text("bno")), "BA3");
  EXPECT_EQ(base::alltrim(d.text("pname")), "SHYAM");
  EXPECT_EQ(base::alltrim(d.text("ptown")), "DELHI");
  EXPECT_EQ(d.get("dispamt").number(), decimal(250));
  EXPECT_EQ(d.get("bamt").number(), decimal(96));
  EXPECT_EQ(base::alltrim(d.text("rem")), "NOTE");
}

TEST(td_rep, the_59th_line_carries_the_totals_over) {
  td_year y;
  // The bills are alike in their amounts, so the totals carried over are the same whichever bill
  // ends up on page 2.
  for (int i = 1; i <= 52; ++i) y.bill(i, "", "0101", "100", "2", "1", "0", "0");
  const string out = y.run("2", "0");
  const size_t feed = out.find('\f');
  ASSERT_NE(feed, string::npos);
  const string page1 = out.substr(0, feed), page2 = out.substr(feed);
  // The heading gives 8 line breaks, the 51 rows one each, and the closing rule, totals and rule 3
  // more. The 52nd bill is left for page 2.
  EXPECT_EQ(std::count(page1.begin(), page1.end(), '\n'), 8 + 51 + 3);
  // Each of the last three lines is 94 characters plus a line break of 2, which makes 96.
  EXPECT_EQ(page1.substr(page1.size() - 3 * 96),
            "\r\n" + rule + "\r\n" + totals("TOTAL  C/F      ", "5100.00", "51.00", "0.00") +
                "\r\n" + rule);
  EXPECT_EQ(
      page2.substr(0, heading(2, "  TD% 2.00").size() + 96),
      heading(2, "  TD% 2.00") + "\r\n" + totals("TOTAL  B/F      ", "5100.00", "51.00", "0.00"));
}

}  // namespace
}  // namespace vemo::salesreports::analysis
