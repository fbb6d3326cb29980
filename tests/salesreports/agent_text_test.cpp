// The agent bag text reports byte by byte against the lines a reader expects,
// over a fixture of bills, bag returns and commission rates.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "agent_year.h"
#include "base/paths.h"
#include "base/text.h"
#include "salesreports/agent/text_reports.h"

namespace vemo::salesreports::agent {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using base::padr;

// A picture fixes the width of the result, so 170 in 9999,999.99 is padded on the left to 11
// characters. Commas drop out before the first digit, and decimals are filled up to the picture's
// count. The flag picks what a zero gives: blanks with true, a right-aligned 0 with false. Too
// many digits, as 123456 in 99999, give stars of that width instead of a cut figure.
TEST(agent_text, pictures) {
  struct {
    const char* x;
    const char* pic;
    bool blank;
    const char* want;
  } cases[] = {
      {"170", "9999,999.99", true, "     170.00"},
      {"1234567.5", "9999,999.99", true, "1234,567.50"},
      {"1500", "99,99,999.99", true, "    1,500.00"},
      {"0", "9999,999.99", true, "           "},
      {"0", "99999", false, "    0"},
      {"-10", "9999999", true, "    -10"},
      {"0.5", "99999.99", true, "    0.50"},
      {"123456", "99999", true, "*****"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(picture(sd(c.x), c.pic, c.blank), c.want) << c.x << " " << c.pic;
}

// Two agents with one party apiece, and a small set of bags that both bag reports are checked
// against. For RAMESH, WHEAT is 100 - 5 - 10 = 85 net with 5 + 10 = 15 less, and RICE is -10 net
// with 10 less. A sold quantity below zero and a row of bagretn thus both count as bags that came
// back.
struct bag_year : agent_year {
  explicit bag_year(const std::string& prefix) : agent_year(prefix) {
    s->close_all();
    agent_of({"0010", "RAMESH", sd("0")});
    agent_of({"0020", "ANIL", sd("0")});
    // Written straight to the table because account_of carries no agent, and am_agcode with
    // am_agname tie a party to its agent here.
    stock_year::rows(*s, "actmst",
                     {{{"am_code", value("0101")},
                       {"am_name", value("MOHAN")},
                       {"am_agcode", value("0010")},
                       {"am_agname", value("RAMESH")}},
                      {{"am_code", value("0102")},
                       {"am_name", value("GOPAL")},
                       {"am_agcode", value("0020")},
                       {"am_agname", value("ANIL")}}});
    ware("I001", "WHEAT", "G1", "GRAIN");
    ware("I002", "RICE", "G1", "GRAIN");
    ware("I003", "SUGAR", "G1", "GRAIN");
    // The values go by position: kind, series, agent, party, cancel mark, number, date, taxable,
    // net, agent commission, three buyer texts, lines. The amounts are 0 since the bag reports are
    // checked on quantities.
    bill({"S",
          "",
          "0010",
          "0101",
          "",
          1,
          date(2024, 5, 1),
          sd("0"),
          sd("0"),
          sd("0"),
          "",
          "",
          "",
          {{"I001", sd("100"), sd("1"), sd("100")}}});
    bill({"S",
          "",
          "0010",
          "0101",
          "",
          2,
          date(2024, 5, 2),
          sd("0"),
          sd("0"),
          sd("0"),
          "",
          "",
          "",
          {{"I001", sd("-5"), sd("1"), sd("-5")}, {"I002", sd("-10"), sd("1"), sd("-10")}}});
    // Were this cancelled bill counted, WHEAT would come to 135 net and RICE to -12, so a lost
    // check on im_cancel shows in both lines.
    bill({"S",
          "",
          "0010",
          "0101",
          "Y",
          3,
          date(2024, 5, 3),
          sd("0"),
          sd("0"),
          sd("0"),
          "",
          "",
          "",
          {{"I001", sd("50"), sd("1"), sd("50")}, {"I002", sd("-2"), sd("1"), sd("-2")}}});
    stock_year::rows(*s, "bagretn",
                     {{{"r_date", value(date(2024, 5, 4))},
                       {"r_icode", value("I001")},
                       {"r_pcode", value("0101")},
                       {"r_acode", value("0010")},
                       {"r_bag", value(sd("10"))}},
                      // A return of agent A's party that names agent B.
                      {{"r_date", value(date(2024, 5, 5))},
                       {"r_icode", value("I002")},
                       {"r_pcode", value("0101")},
                       {"r_acode", value("0020")},
                       {"r_bag", value(sd("4"))}}});
    // The one rate on file, for agent 0010 and WHEAT. 85 bags at 2.00 give the 170.00, while RICE
    // and agent 0020 have no rate and leave both columns blank.
    stock_year::rows(
        *s, "pt_it_rt",
        {{{"code", value("0010")}, {"it_code", value("I001")}, {"comm", value(sd("2"))}}});
    ctx.company.org_add1 = "MALL ROAD";
    ctx.company.org_ph1 = "12345";
    ctx.company.org_prn = "TXT";
    // The report folder is set through a free function and not on the session, so the setting
    // would outlive this object if the destructor did not put the empty path back.
    base::set_report_folder(program);
  }
  ~bag_year() { base::set_report_folder({}); }
  // Read as binary so that carriage returns and form feeds reach the comparison unchanged. A file
  // that cannot be opened gives an empty string, just as an empty file does.
  std::string file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
  }
};

std::string gst_str(long long n, int w) { return base::padl(std::to_string(n), w); }
// n counts the two bars, so 80 gives 78 dashes between them. It must be at least 2, as a negative
// n - 2 would turn into a huge size_t.
std::string rule(int n) { return "|" + std::string(static_cast<size_t>(n - 2), '-') + "|"; }
// The line break stands before a line, not after it, so the pieces from head and lines join
// without a seam. The period is written into the title, so a request checked against this text has
// to run from 1 April 2024 to 31 March 2025.
std::string head(int width, const char* columns) {
  std::string t;
  for (const std::string& l :
       {padr("ABC TRADERS", 40), padr("MALL ROAD", 50) + padr("Ph1: 12345", 30),
        padr("", 50) + padr("Ph2: ", 30), padr("", 50) + padr("TIn: ", 30), std::string(),
        std::string("Agent Sale Brand Wise From : 01/04/2024 To 31/03/2025"), rule(width),
        std::string(columns), rule(width)})
    t += "\r\n" + l;
  return t;
}
std::string lines(std::initializer_list<std::string> ls) {
  std::string t;
  for (const auto& l : ls) t += "\r\n" + l;
  return t;
}

TEST(agent_text, the_bag_commission) {
  const char* cols =
      "| Sn | Particulars                    | Net Bags  | Com./Bag | Comm.Amt. |Less |";
  // The agent's name as the year's agt_name holds it, 40 characters.
  const std::string ramesh = "| AGENT : " + padr("RAMESH", 40),
                    anil = "| AGENT : " + padr("ANIL", 40);
  // RAMESH comes before ANIL, as 0010 does before 0020, while RICE comes before WHEAT although its
  // code is the later one. The totals add the lines above them: -10 + 85 = 75 net and 10 + 15 = 25
  // less. ANIL's page ends on its one row, with no rule or total.
  struct {
    const char* what;
    bool com;
    std::string want;
  } cases[] = {
      {"net bags 85, less 15, commission 170.00; -10 and 10 listed; the cancelled bill left out; "
       "agent B's return",
       true,
       head(80, cols) +
           lines(
               {ramesh,
                "|  1 | " + padr("RICE", 30) + " |    -10.00 |          |           |   10|",
                "|  2 | " + padr("WHEAT", 30) + " |     85.00 |     2.00 |     170.00|   15|",
                rule(80),
                "|                    TOTAL            |     75.00 |          |     170.00|   25|",
                rule(80)}) +
           "\f" + head(80, cols) +
           lines({anil,
                  "|  1 | " + padr("RICE", 30) + " |     -4.00 |          |           |    4|"})},
      {"without the tick: no rate, no commission", false,
       head(80, cols) +
           lines(
               {ramesh,
                "|  1 | " + padr("RICE", 30) + " |    -10.00 |          |           |   10|",
                "|  2 | " + padr("WHEAT", 30) + " |     85.00 |          |           |   15|",
                rule(80),
                "|                    TOTAL            |     75.00 |          |           |   25|",
                rule(80)}) +
           "\f" + head(80, cols) +
           lines({anil,
                  "|  1 | " + padr("RICE", 30) + " |     -4.00 |          |           |    4|"})},
  };
  for (const auto& c : cases) {
    bag_year y("agtrep3");
    agent_text_request r;
    r.fdt = date(2024, 4, 1);
    r.tdt = date(2025, 3, 31);
    r.com = c.com;
    const auto f = agtrep3(*y.s, y.ctx, r);
    EXPECT_EQ(f.filename().string(), "AGTBRND.TXT");
    EXPECT_EQ(y.file(f), c.want) << c.what;
  }
}

TEST(agent_text, the_bag_return_report) {
  bag_year y("agtrep7");
  agent_text_request r;
  r.choice = 2;
  r.fdt = date(2024, 4, 1);
  r.tdt = date(2025, 3, 31);
  // The same rows as for the bag commission, but the bags that came back are added up: RICE is 10
  // from bill 2 and 4 returned, 14; WHEAT is 5 and 10, 15; together 29. A return goes with its
  // party here and not with r_acode, so ANIL gets no lines.
  const auto f = agtrep7(*y.s, y.ctx, r);
  // Agent B's return of 4 counts under agent A's party; the cancelled bill's 2
  // bags do not.
  EXPECT_EQ(y.file(f),
            head(51, "| Sn | Particulars                    | Less Bags |") +
                lines({padr("| AGENT : " + padr("RAMESH", 35), 50) + "|",
                       padr("| Party : MOHAN", 50) + "|", rule(51),
                       "|  1 | " + padr("RICE", 30) + " |       14  |",
                       "|  2 | " + padr("WHEAT", 30) + " |       15  |", rule(51),
                       "|    |                       TOTAL    |       29  |", rule(51)}));
  // The picked agent alone: agent B's party has nothing.
  r.choice = 1;
  // The return that names 0020 is booked on party 0101, so it does not bring this agent a line and
  // the text is empty.
  r.agtcd = "0020";
  EXPECT_EQ(y.file(agtrep7(*y.s, y.ctx, r)), "");
}

}  // namespace
}  // namespace vemo::salesreports::agent

namespace vemo::salesreports::agent {
namespace {

TEST(agent_text, the_bag_commission_breaks_at_58_with_carried_totals) {
  bag_year y("agtrep3_pages");
  std::vector<agent_year::line> many;
  for (int i = 1; i <= 50; ++i) {
    // Room for K001 and ITEM01 with their closing zero. The padded numbers make name order equal
    // number order, so row 49 is ITEM49.
    char code[5], name[8];
    std::snprintf(code, sizeof code, "K%03d", i);
    std::snprintf(name, sizeof name, "ITEM%02d", i);
    y.ware(code, name, "G1", "GRAIN");
    many.push_back({code, sd("1"), sd("1"), sd("1")});
  }
  // One bag per line makes the running total equal to the rows printed, so 48.00 in the carried
  // lines shows that the break falls after row 48.
  y.bill({"S", "", "0020", "0102", "", 9, date(2024, 6, 1), sd("0"), sd("0"), sd("0"), "", "", "",
          many});
  agent_text_request r;
  r.choice = 1;
  r.agtcd = "0020";
  r.fdt = date(2024, 4, 1);
  r.tdt = date(2025, 3, 31);
  const std::string got = y.file(agtrep3(*y.s, y.ctx, r));
  // 9 heading lines and the agent line, then 48 rows reach 58: the 49th row
  // follows the carried totals, a new page, the brought-forward line and the
  // agent line again.
  const std::string anil = "| AGENT : " + padr("ANIL", 40);
  // The total closes the old page between two rules and is repeated under the new heading. A zero
  // in the Less column is blank in an item row but a 0 in these totals.
  const std::string carried =
      lines({rule(80),
             "|                    TOTAL C/F        |     48.00 |          |           |    0|",
             rule(80)}) +
      "\f" +
      head(80, "| Sn | Particulars                    | Net Bags  | Com./Bag | Comm.Amt. |Less |") +
      lines({"|                    TOTAL B/F        |     48.00 |          |           |    0|",
             anil, "| 49 | " + padr("ITEM49", 30) + " |      1.00 |          |           |     |"});
  EXPECT_NE(got.find(lines({"| 48 | " + padr("ITEM48", 30) +
                            " |      1.00 |          |           |     |"}) +
                     carried),
            std::string::npos)
      << got;
  // First and last position agree when the text occurs once; that it occurs at all is settled by
  // the match above.
  EXPECT_EQ(got.find("TOTAL C/F"), got.rfind("TOTAL C/F"));
}

}  // namespace
}  // namespace vemo::salesreports::agent

namespace vemo::salesreports::agent {
namespace {

// Agents, their parties with addresses and bills with adjustments and
// discounts for the party list, the sale and the adjustment reports.
struct list_year : agent_year {
  explicit list_year(const std::string& prefix) : agent_year(prefix) {
    s->close_all();
    agent_of({"0010", "RAMESH", sd("0")});
    agent_of({"0020", "ANIL", sd("0")});
    // The two parties differ in their gaps: MOHAN has a mobile number and no second address, GOPAL
    // has a second address and neither mobile, town nor TIN.
    stock_year::rows(*s, "actmst",
                     {{{"am_code", value("0101")},
                       {"am_name", value("MOHAN")},
                       {"am_add1", value("MAIN ROAD")},
                       {"am_town", value("AGRA")},
                       {"am_tin", value("TIN1")},
                       {"am_ph_no", value("0161-1")},
                       {"am_mobile", value("98140")},
                       {"am_agcode", value("0010")},
                       {"am_agname", value("RAMESH")}},
                      {{"am_code", value("0102")},
                       {"am_name", value("GOPAL")},
                       {"am_add1", value("MALL")},
                       {"am_add2", value("NEAR GATE")},
                       {"am_ph_no", value("0161-2")},
                       {"am_agcode", value("0020")},
                       {"am_agname", value("ANIL")}}});
    ctx.company.org_add1 = "MALL ROAD";
    ctx.company.org_ph1 = "12345";
    ctx.company.org_prn = "TXT";
    base::set_report_folder(program);
  }
  ~list_year() { base::set_report_folder({}); }
  // Stores the bill head alone, with no lines and no entry in the bills vector, under kind S and
  // the fixed date 1 June 2024 that the expected rows print. The amounts are text turned into
  // decimals by sd.
  void head(const char* agent, const char* party, long long num, const char* net, const char* adj,
            const char* dis, const char* cancel = "") {
    stock_year::rows(*s, "billmst",
                     {{{"im_vr", value("S")},
                       {"im_num", value(num)},
                       {"im_date", value(date(2024, 6, 1))},
                       {"im_ccode", value(party)},
                       {"im_agcode", value(agent)},
                       {"im_cancel", value(cancel)},
                       {"im_net_amt", value(sd(net))},
                       {"im_agtadj", value(sd(adj))},
                       {"im_dis1amt", value(sd(dis))}}});
  }
  static std::string file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
  }
};

std::string company() {
  return lines({padr("ABC TRADERS", 40), padr("MALL ROAD", 50) + padr("Ph1: 12345", 30),
                padr("", 50) + padr("Ph2: ", 30), padr("", 50) + padr("TIn: ", 30)});
}
std::string with_title(const char* title, const char* columns) {
  return company() +
         lines({"", std::string(title) + "01/04/2024 To 31/03/2025", rule(80), columns, rule(80)});
}

TEST(agent_text, the_party_list) {
  list_year y("agtrep2");
  const std::string sep =
      "|    |                                    |                                    |            "
      "  |";
  // The columns add up to 95 characters, the length of the rules around them, provided sn has
  // three.
  auto row = [](const char* sn, const char* a, const char* b, const char* c) {
    return std::string("|") + sn + " | " + padr(a, 35) + "| " + padr(b, 35) + "| " + padr(c, 13) +
           "|";
  };
  // Neither choice nor dates are set, and both agents are listed, with the serial starting at 1
  // again under ANIL.
  agent_text_request r;
  EXPECT_EQ(
      list_year::file(agtrep2(*y.s, y.ctx, r)),
      company() + lines({std::string(95, '-'),
                         "| Sn | Particulars                        |    Address                   "
                         "      |   TIN No     |",
                         rule(95), "  ( AGENT : RAMESH )", row("  1", "MOHAN", "MAIN ROAD", "TIN1"),
                         // no second address: the mobile number, not the phone, beside the town
                         row("   ", "98140", "AGRA ", ""), sep, "  ( AGENT : ANIL )",
                         row("  1", "GOPAL", "MALL", ""), row("   ", "0161-2", "NEAR GATE", ""),
                         sep, rule(95)}));
}

TEST(agent_text, the_adjustment_page_breaks_only_once_the_new_agent_has_a_total) {
  list_year y("agtrep5");
  // Nine heading lines, the agent line, 46 bills and a total of three lines make 59 before the
  // second agent begins. ANIL's line and first bill still go on that page, since the break waits
  // until the new agent's total is no longer 0: it comes before bill 102, with 5.00 carried.
  for (int i = 1; i <= 46; ++i) y.head("0010", "0101", i, "10", "1", "0");
  // Bill 101 has no discount, so the discount report skips it and 102 becomes serial 1 there.
  y.head("0020", "0102", 101, "10", "5", "0");
  y.head("0020", "0102", 102, "10", "6", "7");
  y.head("0020", "0102", 103, "10", "8", "9", "Y");  // cancelled: in neither report
  agent_text_request r;
  r.fdt = date(2024, 4, 1);
  r.tdt = date(2025, 3, 31);
  // Taken into a string at once, because the discount run further down writes to the same file
  // name.
  const std::string adj = list_year::file(agtrep5(*y.s, y.ctx, r, false));
  auto bill = [](long long sn, long long n, const char* party, const char* amt) {
    return "|" + gst_str(sn, 3) + " | " + padr("S " + gst_str(n, 5), 8) + "  01/06/2024 | " +
           padr(party, 35) + "|" + base::padl(amt, 12) + " |";
  };
  // The tail of the report, from the first agent's total on. The new page goes straight to bill
  // 102, with neither a brought-forward line nor the agent line, yet the final total covers both
  // pages: 5 + 6 = 11.
  const std::string want =
      lines({rule(80),
             "|                                          TOTAL                 |       46.00 |",
             rule(80), "  ( AGENT : ANIL )", bill(1, 101, "GOPAL", "5.00"), rule(80),
             "|                                          TOTAL  C/F            |        5.00 |",
             rule(80)}) +
      "\f" +
      with_title(
          "Agent Sale Adjustment From : ",
          "| Sn | Bill No.  Date       | Particulars                        | Adj. Amount |") +
      lines({bill(2, 102, "GOPAL", "6.00"), rule(80),
             "|                                          TOTAL                 |       11.00 |",
             rule(80)});
  // Guards the subtraction in the next line: with a shorter report the unsigned difference would
  // wrap and substr would throw.
  ASSERT_GE(adj.size(), want.size());
  EXPECT_EQ(adj.substr(adj.size() - want.size()), want);
  EXPECT_EQ(adj.find('\f'), adj.rfind('\f'));  // one break, no closing feed for "L"
  // The discount report writes the same file over.
  const auto f = agtrep5(*y.s, y.ctx, r, true);
  EXPECT_EQ(f.filename().string(), "AGTADJ.TXT");
  EXPECT_EQ(
      list_year::file(f),
      with_title(
          "Agent Sale Discount Report From : ",
          "| Sn | Bill No.  Date       | Particulars                        | Discount    |") +
          lines({"  ( AGENT : ANIL )", bill(1, 102, "GOPAL", "7.00"), rule(80),
                 "|                                          TOTAL                 |        7.00 |",
                 rule(80)}));
}

}  // namespace
}  // namespace vemo::salesreports::agent

namespace vemo::salesreports::agent {
namespace {

TEST(agent_text, the_sale_report_with_its_items_and_bags) {
  list_year y("agtrep4");
  y.ware("I001", "WHEAT", "G1", "GRAIN");
  y.ware("I002", "RICE", "G1", "GRAIN");
  // head stores no lines, so the two items are written to billdata below and belong to the bill by
  // kind and number.
  y.head("0010", "0101", 1, "1180", "0", "0");
  stock_year::rows(*y.s, "billdata",
                   {{{"id_vr", value("S")},
                     {"id_num", value(1LL)},
                     {"id_icode", value("I001")},
                     {"id_qty", value(sd("10"))}},
                    {{"id_vr", value("S")},
                     {"id_num", value(1LL)},
                     {"id_icode", value("I002")},
                     {"id_qty", value(sd("-2"))}}});
  agent_text_request r;
  r.fdt = date(2024, 4, 1);
  r.tdt = date(2025, 3, 31);
  r.com = true;
  const auto f = agtrep4(*y.s, y.ctx, r);
  EXPECT_EQ(f.filename().string(), "AGTSALE.TXT");
  // The bags of the bill are summed beside its last item: 10 - 2 = 8. Two rules stand together
  // before the total.
  EXPECT_EQ(
      list_year::file(f),
      with_title(
          "Agent Sale Report From : ",
          "| Sn | Bill No.  Date       | Particulars                        | Bill Amount |") +
          lines({"  ( AGENT : RAMESH )",
                 "|  1 | S     1   01/06/2024 | " + padr("MOHAN", 35) + "|    1,180.00 |",
                 padr("|    | " + padr("WHEAT", 30) + "    10", 44),
                 padr("|    | " + padr("RICE", 30) + "    -2", 44) + std::string(5, ' ') + "    8",
                 rule(80), rule(80),
                 "|                                          TOTAL                 |    1,180.00 |",
                 rule(80)}));
}

}  // namespace
}  // namespace vemo::salesreports::agent
