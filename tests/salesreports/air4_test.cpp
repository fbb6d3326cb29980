// The AIR-4 cash billing, export benefit and size-wise reports over a fixture
// year, as tables of cases: the threshold exactly and 0.01 short, credit
// bills, the cash account, a cancelled cash bill left out, "Without Tax" on
// the taxable amount; benefits of 0, the sale type's scope, a long printed
// number; sizes and their product, bill-number order on one day, one name in
// two towns, and a size the report cannot hold.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "salesreports/analysis/air4.h"
#include "two_years.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using Y = two_years::year_of;
// Fixes the year to the current one of the two, so the cases name only month and day; D(6, 1) is
// 01/06/2024 in the expected rows.
date D(int m, int d) { return two_years::D(Y::now, m, d); }

struct export_year : two_years {
  explicit export_year(const std::string& prefix) : two_years(prefix) {}
  // Each head is of kind S with its number, date and party; whatever else a case needs comes in as
  // further columns after these four.
  void head(long long num, date d, const char* party, changes more) {
    changes h = {{"im_vr", value("S")},
                 {"im_num", value(num)},
                 {"im_date", value(d)},
                 {"im_ccode", value(party)}};
    for (auto& x : more) h.push_back(x);
    add(Y::now, "billmst", h);
  }
};

// Numbers keep the decimals of their column, which is why the expected amounts read 200000.00 and
// not 200000. The first column asked for must not be blank: the bar is written only once the line
// has some text.
std::vector<std::string> rows_of(table::area& a, const std::vector<const char*>& cols) {
  std::vector<std::string> out;
  for (a.go_top(); !a.eof(); a.skip()) {
    std::string line;
    for (const char* c : cols) {
      const value v = a.get(c);
      line +=
          (line.empty() ? "" : "|") + (v.type() == value::kind::number ? v.number().str()
                                       : v.type() == value::kind::date ? v.day().dmy()
                                                                       : base::alltrim(v.text()));
    }
    out.push_back(line);
  }
  return out;
}

// All five parties share one PAN, so the rows show that amounts are gathered by account code and
// not by PAN.
TEST(airbill, the_threshold_exactly_and_short) {
  export_year y("airbill_cases");
  for (auto [c, n] : {std::pair{"0001", "CASH"},
                      {"0101", "EXACT"},
                      {"0102", "SHORT"},
                      {"0103", "CREDIT"},
                      {"0104", "VOIDED"}})
    y.add(Y::now, "actmst",
          {{"am_code", value(c)}, {"am_name", value(n)}, {"am_pan", value("ABCDE1234F")}});
  // Net and taxable amount are given apart, because "Without Tax" switches the sum from one to the
  // other. By default a bill is a cash bill and not cancelled.
  auto cash_bill = [&](long long n, const char* party, const char* net, const char* txb,
                       const char* bc = "C", const char* cancel = "") {
    y.head(n, D(5, 1), party,
           {{"im_bc", value(bc)},
            {"im_cancel", value(cancel)},
            {"im_net_amt", value(sd(net))},
            {"im_txb_amt", value(sd(txb))},
            {"im_taxamt", value(sd("1"))}});
  };
  // With the next bill the party reaches 200000 net and 180000 taxable, so it meets one threshold
  // exactly in each mode.
  cash_bill(1, "0101", "150000", "140000");
  cash_bill(2, "0101", "50000", "40000");  // exactly 200000.00 net
  // Net and taxable are equal here: 0.01 short of 200000, yet well over 180000 in the run without
  // tax.
  cash_bill(3, "0102", "199999.99", "199999.99");
  cash_bill(4, "0103", "300000", "300000", "B");  // credit: never
  cash_bill(5, "0001", "900000", "900000");       // the cash account: never
  // With the cancelled 60000 below, this party would reach 210000 and pass the first threshold;
  // without it the sum is 150000, exactly the last one.
  cash_bill(6, "0104", "150000", "150000");
  cash_bill(7, "0104", "60000", "60000", "C", "Y");  // cancelled: left out
  struct one {
    const char* threshold;
    bool without_tax;
    std::vector<std::string> want;
  };
  // A sum equal to the threshold is listed. The credit party and the cash account are over every
  // threshold here and still appear in no case.
  const std::vector<one> cases = {
      {"200000", false, {"1|0101|EXACT|ABCDE1234F|200000.00"}},
      {"180000", true, {"1|0101|EXACT|ABCDE1234F|180000.00", "2|0102|SHORT|ABCDE1234F|199999.99"}},
      {"150000",
       false,
       {"1|0101|EXACT|ABCDE1234F|200000.00", "2|0102|SHORT|ABCDE1234F|199999.99",
        "3|0104|VOIDED|ABCDE1234F|150000.00"}},
  };
  // All cases run on one year, so each run has to start its result afresh; sr counts only the
  // parties listed in that run.
  for (const one& c : cases) {
    table::area& t = airbill_report(*y.s, sd(c.threshold), c.without_tax);
    EXPECT_EQ(rows_of(t, {"sr", "code", "pname", "ppan", "pamt"}), c.want) << c.threshold;
  }
}

TEST(exporep, export_bills_with_a_benefit) {
  export_year y("exporep_cases");
  // EXP is set up twice, first with scope O and then with S. Its bills must still be listed, so
  // the second record may not shut them out.
  for (auto [c, sc] : {std::pair{"EXP", "O"}, {"LOC", "S"}, {"CEN", "C"}, {"EXP", "S"}})
    y.add(Y::now, "invsetup", {{"sl_code", value(c)}, {"sc", value(sc)}});
  // am_add2 and am_add3 come out joined as NEAR GATE WEST, and the town column shows the country.
  y.add(Y::now, "actmst",
        {{"am_code", value("0101")},
         {"am_name", value("ZETA")},
         {"am_add1", value("1 ROAD")},
         {"am_add2", value("NEAR GATE ")},
         {"am_add3", value("WEST")},
         {"country", value("UAE")}});
  // The later code with the earlier name, which tells name order from code order. It has no
  // address or country, so those columns come out blank.
  y.add(Y::now, "actmst", {{"am_code", value("0102")}, {"am_name", value("ALPHA")}});
  // The other two benefits are fixed at 0, so the duty alone decides whether a bill is listed. The
  // net amounts 1000 and 12.50 differ to show that netamt2 is taken from im_net_exp.
  auto bill = [&](long long n, const char* party, const char* type, const char* duty,
                  const char* prefix = "") {
    y.head(n, D(6, 1), party,
           {{"im_sltype", value(type)},
            {"im_prefix", value(prefix)},
            {"im_net_amt", value(sd("1000"))},
            {"im_net_exp", value(sd("12.50"))},
            {"duty_draw", value(sd(duty))},
            {"rodtep", value(sd("0"))},
            {"rosctl", value(sd("0"))}});
  };
  bill(1, "0101", "EXP", "10", "EXP/2024-25/000001");  // the first 16 characters
  bill(2, "0101", "EXP", "0");                         // no benefit
  bill(3, "0101", "LOC", "10");                        // scope "S"
  bill(4, "0101", "CEN", "10");                        // scope "C"
  bill(5, "0102", "EXP", "5");
  bill(6, "0001", "EXP", "5");  // the cash account
  // The prefix of bill 1 is 18 characters long and is cut to EXP/2024-25/0000. Bill 5 has no
  // prefix and shows its kind and number, S5.
  EXPECT_EQ(rows_of(exporep_report(*y.s, D(4, 1), D(12, 31)),
                    {"srn", "pname", "padd2", "town", "bno", "bdt", "netamt2", "duty"}),
            (std::vector<std::string>{
                "1|ALPHA|||S5|01/06/2024|12.50|5.00",
                "2|ZETA|NEAR GATE WEST|UAE|EXP/2024-25/0000|01/06/2024|12.50|10.00"}));
}

TEST(flexrep, sizes_by_party_date_and_number) {
  export_year y("flexrep_cases");
  y.add(Y::now, "items", {{"item_code", value("0005")}, {"item_desc", value("FLEX")}});
  // Both parties are called RAM, so only the town tells their rows apart.
  for (auto [c, t] : {std::pair{"0101", "AGRA"}, {"0102", "DELHI"}})
    y.add(Y::now, "actmst",
          {{"am_code", value(c)}, {"am_name", value("RAM")}, {"am_town", value(t)}});
  // The quantity is 8.13 on every line, so the sizes 1.00 and 4.00 can only come from multiplying
  // the two inches. No bill head is added; the lines carry the date, party and cancel mark
  // themselves.
  auto line = [&](long long n, date d, const char* party, const char* a, const char* b,
                  const char* cancel = "") {
    y.add(Y::now, "billdata",
          {{"id_vr", value("S")},
           {"id_num", value(n)},
           {"id_date", value(d)},
           {"id_ccode", value(party)},
           {"id_icode", value("0005")},
           {"id_qty", value(sd("8.13"))},
           {"id_inch1", value(sd(a))},
           {"id_inch2", value(sd(b))},
           {"id_cancel", value(cancel)}});
  };
  // 2.50 x 3.25 = 8.125, shown as 8.13. Bill 10 is entered before bill 9 of the same day, and
  // compared as text it would also stay before it.
  line(10, D(5, 2), "0101", "2.50", "3.25");
  line(9, D(5, 2), "0101", "1", "1");
  line(11, D(5, 1), "0102", "2", "2");
  line(12, D(5, 3), "0102", "2", "2", "Y");  // cancelled
  // The DELHI bill leads because its day is earlier: with equal names the date decides before the
  // town does.
  EXPECT_EQ(
      rows_of(flexrep_report(*y.s, D(4, 1), D(12, 31), ""),
              {"ptown", "bdt", "bno", "iname", "size3"}),
      (std::vector<std::string>{"DELHI|01/05/2024|11|FLEX|4.00", "AGRA|02/05/2024|9|FLEX|1.00",
                                "AGRA|02/05/2024|10|FLEX|8.13"}));
  // Narrowing goes by the account code; by name both parties would stay.
  EXPECT_EQ(rows_of(flexrep_report(*y.s, D(4, 1), D(12, 31), "0102"), {"ptown", "bno"}),
            (std::vector<std::string>{"DELHI|11"}));
  // Added last, because from here on a run over all parties fails.
  line(13, D(5, 4), "0101", "100", "1");
  // Only base::failure is caught: a run without a failure stops at FAIL, and any other exception
  // fails the test by itself. The message must also contain S13.
  try {
    flexrep_report(*y.s, D(4, 1), D(12, 31), "");
    FAIL() << "no failure";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("S13"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vemo::salesreports::analysis
