// The party-wise transport and salesman-wise despatch reports over a fixture
// year, as tables of cases: a transporter typed with blanks, cash memos and
// the cash account, marks, bill numbers sorting as text, one name in two
// towns, cancelled bills, one salesman or all, and the GST of a line.
#include <gtest/gtest.h>

#include "salesreports/analysis/despatch.h"
#include "two_years.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using Y = two_years::year_of;
date D(int m, int d) { return two_years::D(Y::now, m, d); }

// Two accounts share the name RAM, so rows are told apart by town. 0102 has no mark, and 0103 is
// marked but has no bill, so it is expected on neither report.
struct despatch_year : two_years {
  explicit despatch_year(const std::string& prefix) : two_years(prefix) {
    s->close_all();
    itm(Y::now, "0005", "BAR", "G1");
    // The list takes its element type from this first entry, the one that spells out std::tuple;
    // the braces after it are converted to that type.
    for (auto [c, n, t, sel] : {std::tuple{"0001", "CASH", "HERE", "Y"},
                                {"0101", "RAM", "AGRA", "Y"},
                                {"0102", "RAM", "DELHI", ""},
                                {"0103", "NOBILL", "PUNE", "Y"}})
      pty(Y::now, c, n, t, sel);
  }
  // The net amount is the number times 100, so bill 9 shows as 900.00 and a row can be traced to
  // its bill.
  void head(long long num, date d, const char* party, changes more = {}) {
    changes h = {{"im_vr", value("G")},
                 {"im_num", value(num)},
                 {"im_date", value(d)},
                 {"im_ccode", value(party)},
                 {"im_net_amt", value(decimal(num * 100))}};
    for (auto& x : more) h.push_back(x);
    add(Y::now, "billmst", h);
  }
  void item_line(long long num, date d, const char* party, changes more = {}) {
    changes l = {{"id_vr", value("G")},       {"id_num", value(num)},
                 {"id_date", value(d)},       {"id_ccode", value(party)},
                 {"id_icode", value("0005")}, {"id_qty", value(sd("2"))},
                 {"id_amt", value(sd("20"))}, {"id_rate", value(sd("10"))}};
    for (auto& x : more) l.push_back(x);
    add(Y::now, "billdata", l);
  }
};

// Numbers keep their decimals, "18.00" and not "18". Text loses its trailing blanks alone, so a
// leading blank left in a transporter's name would show as a difference. An empty last column
// leaves its bar, as in "GA14|".
std::vector<std::string> rows_of(table::area& a, const std::vector<const char*>& cols) {
  std::vector<std::string> out;
  for (a.go_top(); !a.eof(); a.skip()) {
    std::string line;
    for (const char* c : cols) {
      const value v = a.get(c);
      line += (line.empty() ? "" : "|") + (v.type() == value::kind::number ? v.number().str()
                                           : v.type() == value::kind::date ? v.day().dmy()
                                                                           : base::rtrim(v.text()));
    }
    out.push_back(line);
  }
  return out;
}

// Bills 9 and 10 differ in im_bc: B is listed by both reports, C by ptydesp_report alone. Bill 13
// is on the cash account 0001 and is expected nowhere, not even when its own transporter is asked
// for.
void bills(despatch_year& y) {
  y.head(9, D(5, 2), "0101", {{"im_tpt", value("  VRL LOGISTICS ")}, {"im_bc", value("B")}});
  y.head(10, D(5, 2), "0101", {{"im_tpt", value("VRL LOGISTICS")}, {"im_bc", value("C")}});
  y.head(11, D(5, 1), "0102",
         {{"im_tpt", value("SAFE")}, {"im_bc", value("B")}, {"im_agcode", value("A1")}});
  // The head alone is marked as cancelled; the line of bill 12 has no mark, so desprep_report has
  // to leave it out by its head.
  y.head(12, D(5, 3), "0102", {{"im_cancel", value("Y")}, {"im_bc", value("B")}});
  y.head(13, D(5, 3), "0001", {{"im_tpt", value("VRL LOGISTICS")}, {"im_bc", value("C")}});
  y.head(14, D(6, 1), "0101",
         {{"im_sr", value("A")}, {"im_bc", value("B")}, {"im_agcode", value("A1")}});
  // Bill 9 has three lines: ptydesp_report gives the bill one row, desprep_report one row for each
  // line, with 900.00 on all three.
  y.item_line(9, D(5, 2), "0101",
              {{"id_sgstrt", value(sd("9"))},
               {"id_cgstrt", value(sd("9"))},
               {"id_sgstamt", value(sd("1.80"))},
               {"id_cgstamt", value(sd("1.80"))},
               {"id_idesc", value("SIZE 30 X 40 CM WHITE COLOUR")}});
  y.item_line(9, D(5, 2), "0101");
  y.item_line(9, D(5, 2), "0101");
  y.item_line(10, D(5, 2), "0101");
  y.item_line(11, D(5, 1), "0102");
  y.item_line(12, D(5, 3), "0102");
  y.item_line(13, D(5, 3), "0001");
  y.item_line(14, D(6, 1), "0101", {{"id_sr", value("A")}});
}

TEST(ptydesp, bills_per_party_with_their_transport) {
  despatch_year y("ptydesp_cases");
  bills(y);
  struct one {
    bool marked;
    const char* tpt;
    std::vector<std::string> want;
  };
  // Rows run by date across both RAMs, so DELHI's bill of 1 May comes before AGRA's. On 2 May G10
  // precedes G9, as "1" sorts before "9". The transporter typed with a leading blank finds both
  // bills, however their blanks were stored, and asking for marked parties drops DELHI.
  const std::vector<one> cases = {
      {false,
       "",
       {"DELHI|01/05/2024|G11|SAFE", "AGRA|02/05/2024|G10|VRL LOGISTICS",
        "AGRA|02/05/2024|G9|VRL LOGISTICS", "AGRA|01/06/2024|GA14|"}},
      {false,
       " VRL LOGISTICS",
       {"AGRA|02/05/2024|G10|VRL LOGISTICS", "AGRA|02/05/2024|G9|VRL LOGISTICS"}},
      {true,
       "",
       {"AGRA|02/05/2024|G10|VRL LOGISTICS", "AGRA|02/05/2024|G9|VRL LOGISTICS",
        "AGRA|01/06/2024|GA14|"}},
  };
  for (const one& c : cases)
    EXPECT_EQ(rows_of(ptydesp_report(*y.s, D(4, 1), D(12, 31), c.marked, c.tpt),
                      {"ptown", "bdt", "bno", "tpt"}),
              c.want)
        << c.marked << c.tpt;
}

TEST(desprep, the_lines_of_credit_bills_per_party) {
  despatch_year y("desprep_cases");
  bills(y);
  struct one {
    const char* agent;
    std::vector<std::string> want;
  };
  // The tax columns are sums, 9 + 9 = 18.00 and 1.80 + 1.80 = 3.60, and the size is the first 20
  // characters of id_idesc. An empty agent takes in bills of any salesman, with or without a code.
  // Behind a series the number is padded, "GA   14", where ptydesp_report gives "GA14".
  const std::vector<one> cases = {
      {"",
       {"DELHI|G11|1100.00|BAR||0.00|0.00", "AGRA|G9|900.00|BAR|SIZE 30 X 40 CM WHIT|18.00|3.60",
        "AGRA|G9|900.00|BAR||0.00|0.00", "AGRA|G9|900.00|BAR||0.00|0.00",
        "AGRA|GA   14|1400.00|BAR||0.00|0.00"}},
      {"A1", {"DELHI|G11|1100.00|BAR||0.00|0.00", "AGRA|GA   14|1400.00|BAR||0.00|0.00"}},
  };
  for (const one& c : cases)
    EXPECT_EQ(rows_of(desprep_report(*y.s, D(4, 1), D(12, 31), false, c.agent),
                      {"ptown", "bno", "bamt", "item", "size", "gstrt", "gstamt"}),
              c.want)
        << c.agent;
}

}  // namespace
}  // namespace vemo::salesreports::analysis
