// The agent-wise pending payment and the party-wise agent report as tables of
// their edge cases.
#include <gtest/gtest.h>

#include "agent_year.h"
#include "salesreports/agent/pending.h"

namespace vemo::salesreports::agent {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;

// Agent 0020 is entered before 0010 and the parties' names sort differently from their codes, so
// the expected rows can tell stored order, code order and name order apart.
struct pending_year : agent_year {
  explicit pending_year(const std::string& prefix) : agent_year(prefix) {
    s->close_all();
    agent_of({"0020", "ANIL", sd("0")});
    agent_of({"0010", "RAMESH", sd("0")});
    stock_year::rows(
        *s, "actmst",
        {{{"am_code", value("0101")},
          {"am_name", value("MOHAN")},
          {"am_add1", value("MAIN ROAD")},
          {"am_town", value("AGRA")}},
         {{"am_code", value("0102")}, {"am_name", value("BALRAM")}, {"am_town", value("AGRA")}},
         {{"am_code", value("0103")}, {"am_name", value("CHAND")}}});
  }
  // The defaults describe a bill that can be pending: bc B, not cancelled and dated inside the
  // period the tests use. A call names these arguments just where a case departs from that.
  void head(const char* vr, const char* sr, long long num, const char* party, const char* agent,
            const char* day, const char* net, const char* bc = "B", const char* cancel = "",
            date d = date(2024, 6, 1)) {
    stock_year::rows(*s, "billmst",
                     {{{"im_vr", value(vr)},
                       {"im_sr", value(sr)},
                       {"im_num", value(num)},
                       {"im_date", value(d)},
                       {"im_ccode", value(party)},
                       {"im_agcode", value(agent)},
                       {"im_cancel", value(cancel)},
                       {"im_bc", value(bc)},
                       {"im_payday", value(day)},
                       {"im_net_amt", value(sd(net))}}});
  }
  // bno is text while the bill's number is numeric, so a caller can pass it padded. The row gets
  // no bill date; a test that needs one writes its rec_det row itself.
  void paid(const char* vr, const char* sr, const char* bno, const char* party, const char* amt,
            const char* rp = "R") {
    stock_year::rows(*s, "rec_det",
                     {{{"r_rp", value(rp)},
                       {"r_abc", value(vr)},
                       {"r_sr", value(sr)},
                       {"r_bno", value(bno)},
                       {"r_pcode", value(party)},
                       {"r_amt", value(sd(amt))}}});
  }
};

// Shared by two tests that count differently. The pending list leaves out the cash memo of 90,
// while the party-wise report includes it: MOHAN's 500 + 500 + 90 = 1090. Neither takes the
// cancelled 80 or the late 20, so changing an amount here changes the expected rows of both.
void fixture(pending_year& y) {
  y.head("B", "", 1, "0101", "0010", "Monday", "500");  // settled by 300.00 and 200.00
  y.paid("B", "", "1", "0101", "300");
  // The padded number must match bill 1 as well. If it didn't, 200 would stay open and the bill
  // would be listed.
  y.paid("B", "", "    1", "0101", "200");
  y.head("B", "", 2, "0101", "0010", "Monday", "500");  // over-settled by 600.00
  y.paid("B", "", "2", "0101", "600");
  y.head("G", "", 15, "0102", "0010", "Monday", "400");  // a settlement of another party's G 15
  y.paid("G", "", "15", "0103", "400");
  y.head("G", "A", 16, "0102", "0010", "Monday", "300");  // settled under another series
  y.paid("G", "B", "16", "0102", "300");
  y.paid("G", "", "16", "0102", "50", "P");                      // a payment settles nothing here
  y.head("B", "", 3, "0101", "0010", "Monday", "90", "C");       // a cash memo
  y.head("B", "", 4, "0101", "0010", "Monday", "80", "B", "Y");  // cancelled
  y.head("B", "", 5, "0103", "0010", "All Days", "70");
  y.head("B", "", 6, "0103", "0020", "Monday", "60");
  y.head("B", "", 7, "0103", "", "Monday", "40");  // no agent
  y.head("B", "", 8, "0101", "0010", "Monday", "20", "B", "",
         date(2025, 4, 2));  // after the period
}

// Reads the tmpcomm table that pending_bills leaves open in the session, so it must be called
// after it. The bill is shown by kind and number without its series: G of series A, number 16,
// reads G16.
std::vector<std::string> rows(pending_year& y) {
  std::vector<std::string> out;
  table::area& a = *y.s->find("tmpcomm");
  for (a.go_top(); !a.eof(); a.skip())
    out.push_back(a.number("sn").normalized().str() + "|" + a.text("abc") +
                  a.number("bno").normalized().str() + "|" + a.text("pname") + "|" +
                  a.text("ptown") + "|" + a.number("bamt").normalized().str() + "|" +
                  a.number("ramt").normalized().str() + "|" + a.number("bal").normalized().str());
  return out;
}

// The series switch shows on G16: its 300 was received under series B, so it stays open when
// series are compared and is settled in full when they are not. A balance of exactly 0 drops the
// bill, while a negative one is still listed.
TEST(agtbill, the_pending_bills_of_an_agent_and_day) {
  const date F(2024, 4, 1), T(2025, 3, 31);
  struct {
    const char* what;
    agtbill_request r;
    std::vector<std::string> rows;
  } cases[] = {
      {"500.00 settled by 300.00 and 200.00 gone; 600.00 gives -100.00; the other party's and "
       "other series' "
       "settlements reduce nothing; the cash memo and the cancelled bill never listed",
       {F, T, "0010", "Monday", true},
       {"1|B2|MOHAN|MAIN ROAD AGRA|500|600|-100", "2|G15|BALRAM|AGRA|400|0|400",
        "3|G16|BALRAM|AGRA|300|0|300"}},
      {"without series the series is not compared",
       {F, T, "0010", "Monday", false},
       {"1|B2|MOHAN|MAIN ROAD AGRA|500|600|-100", "2|G15|BALRAM|AGRA|400|0|400"}},
      {"All Days is one value", {F, T, "0010", "All Days", false}, {"1|B5|CHAND||70|0|70"}},
  };
  for (const auto& c : cases) {
    pending_year y("agtbill");
    fixture(y);
    pending_bills(*y.s, c.r);
    EXPECT_EQ(rows(y), c.rows) << c.what;
  }
}

// Both settings must give the same two rows. The receipt of 100 without series or date still
// reduces bill 20 of series A to 200. The two bills numbered 21 are of 100 each, and the dated
// receipt may settle just one; matching by number alone would clear both.
TEST(agtbill, a_settlement_meets_its_bill_by_series_and_date) {
  const date F(2024, 4, 1), T(2025, 3, 31);
  struct {
    const char* what;
    bool series;
  } cases[] = {{"series on: a row without series (as the receipt form wrote them)", true},
               {"series off: two bills of one number on two days", false}};
  for (const auto& c : cases) {
    pending_year y("agtbill_key");
    y.head("G", "A", 20, "0102", "0010", "Monday", "300");
    y.head("G", "A", 21, "0102", "0010", "Monday", "100");
    y.head("G", "B", 21, "0102", "0010", "Monday", "100", "B", "", date(2024, 6, 2));
    y.paid("G", "", "20", "0102", "100");  // no bill date
    // Carries the bill date 1 June, which paid can't write, and leaves the series out.
    stock_year::rows(*y.s, "rec_det",
                     {{{"r_rp", value("R")},
                       {"r_abc", value("G")},
                       {"r_bno", value("21")},
                       {"r_pcode", value("0102")},
                       {"r_pbdt", value(date(2024, 6, 1))},
                       {"r_amt", value(sd("100"))}}});
    pending_bills(*y.s, {F, T, "0010", "Monday", c.series});
    EXPECT_EQ(rows(y), (std::vector<std::string>{"1|G20|BALRAM|AGRA|300|100|200",
                                                 "2|G21|BALRAM|AGRA|100|0|100"}))
        << c.what;
  }
}

// A party's row has a serial number and its total in amt; the agents' rows below it have sn 0 and
// their share in subamt. CHAND's total of 170 holds 60 of ANIL, 70 of RAMESH and 40 without an
// agent. Choosing one agent limits the agents' rows but leaves the party's total at 170.
TEST(ptyagt, parties_and_their_agents) {
  const date F(2024, 4, 1), T(2025, 3, 31);
  struct {
    const char* what;
    ptyagt_request r;
    std::vector<std::string> rows;  // sn|code|detail|subamt|amt
  } cases[] = {
      {"all: every party with sales by name; agents in stored order; a party's bills without an "
       "agent count in "
       "its total only",
       {F, T, "", ""},
       {"1|0102|BALRAM AGRA|0|700", "0|0102|RAMESH|700|0", "2|0103|CHAND|0|170", "0|0103|ANIL|60|0",
        "0|0103|RAMESH|70|0", "3|0101|MOHAN MAIN ROAD AGRA|0|1090", "0|0101|RAMESH|1090|0"}},
      {"one party, one agent", {F, T, "0103", "0020"}, {"1|0103|CHAND|0|170", "0|0103|ANIL|60|0"}},
  };
  // Every case builds its own year, and the result is again read from tmpcomm, here with other
  // columns than the pending list has.
  for (const auto& c : cases) {
    pending_year y("ptyagt");
    fixture(y);
    party_agents(*y.s, c.r);
    std::vector<std::string> got;
    table::area& a = *y.s->find("tmpcomm");
    for (a.go_top(); !a.eof(); a.skip())
      got.push_back(a.number("sn").normalized().str() + "|" + a.text("code") + "|" +
                    a.text("detail") + "|" + a.number("subamt").normalized().str() + "|" +
                    a.number("amt").normalized().str());
    EXPECT_EQ(got, c.rows) << c.what;
  }
}

}  // namespace
}  // namespace vemo::salesreports::agent
