// The claim and MRP-wise members of the bill-wise family over a small year:
// the lines with a discount to claim at the rates asked, the line discount in
// the trade discount, the special discounts, the rows removed after the walk
// (a bill's net amount then on none of its rows), and the lines at MRP.
#include <gtest/gtest.h>

#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/analysis/claim2.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
// January to March fall in 2025, so D(4, 1) and D(3, 31) bound the year from 1 April 2024 to 31
// March 2025 without a case naming a year.
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

// The accounts, group and items the cases name by code. 0001 is the cash account and has no town
// here; the cash bills below bring their own name and town. Codes used in bill and line have to be
// among these.
struct claim_year : sale_year {
  claim_year() : sale_year("claim2") {
    s->close_all();
    group("G1", "SOAPS");
    party("0001", "CASH", "");
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    ware("0005", "BAR", "G1", "SOAPS");
    ware("0002", "CAKE", "G1", "SOAPS");
  }
  // Writes one billmst row: the usual columns, then those in more, such as im_cancel or the im_pty
  // columns of a cash bill. No billdata row comes with it, so a case also calls line with the same
  // voucher, series, number, date and party; nothing here checks that they agree.
  void bill(const char* vr, const char* sr, long long num, date d, const char* pty, const char* net,
            changes more = {}) {
    changes h = {{"im_vr", value(vr)},  {"im_sr", value(sr)},     {"im_num", value(num)},
                 {"im_date", value(d)}, {"im_ccode", value(pty)}, {"im_net_amt", value(sd(net))}};
    for (auto& x : more) h.push_back(x);
    stock_year::rows(*s, "billmst", {h});
  }
  // The amount is given, not worked out from qty and rate, so a case can hide a line discount in
  // it, as with 10 at 100 for 950.
  void line(const char* vr, const char* sr, long long num, date d, const char* pty,
            const char* item, const char* qty, const char* rate, const char* amt,
            changes more = {}) {
    changes l = {
        {"id_vr", value(vr)},       {"id_sr", value(sr)},         {"id_num", value(num)},
        {"id_date", value(d)},      {"id_ccode", value(pty)},     {"id_icode", value(item)},
        {"id_qty", value(sd(qty))}, {"id_rate", value(sd(rate))}, {"id_amt", value(sd(amt))}};
    for (auto& x : more) l.push_back(x);
    stock_year::rows(*s, "billdata", {l});
  }
  // Reads the rows in the order the area is set to and leaves it at its end. Numbers are
  // normalized, so 950.00 compares as 950 whatever the column's decimals. The bar goes in when the
  // row already has text, so a column that is always filled, such as srn, belongs first.
  static std::vector<std::string> listed(table::area& c, std::initializer_list<const char*> cols) {
    std::vector<std::string> out;
    for (c.go_top(); !c.eof(); c.skip()) {
      std::string row;
      for (const char* col : cols) {
        const value v = c.get(col);
        row += (row.empty() ? "" : "|") +
               (v.type() == value::kind::number ? v.number().normalized().str()
                : v.type() == value::kind::date ? v.day().dmy()
                                                : base::alltrim(v.text()));
      }
      out.push_back(row);
    }
    return out;
  }
};

// For number columns, whose figures pass through sd; flags and texts such as im_cancel are spelled
// out with value instead.
changes N(std::initializer_list<std::pair<const char*, const char*>> l) {
  changes out;
  for (auto [c, v] : l) out.push_back({c, value(sd(v))});
  return out;
}

// The order of the lines within a bill matters: the net amount is expected on one row of the bill,
// so the free CAKE line of SA 1 shows 300 and the rows after it 0.
void claims(claim_year& y) {
  y.bill("S", "A", 1, D(6, 1), "0101", "300");
  y.line("S", "A", 1, D(6, 1), "0101", "0005", "2", "0", "0");  // free, no discount
  y.line("S", "A", 1, D(6, 1), "0101", "0002", "3", "0", "0",
         N({{"id_tdrt", "10"}, {"id_td", "5"}}));  // free with a trade discount
  // The trade rate 2 and the line discount 5 list as one rate, 7, and the 50 missing from the
  // amount joins the 20 of id_td. The rate listed is 950 / 10 = 95, not the 100 of the line.
  y.line("S", "A", 1, D(6, 1), "0101", "0005", "10", "100", "950",
         N({{"id_tdrt", "2"}, {"id_td", "20"}, {"id_disc", "5"}}));
  // A line discount with no trade or cash discount beside it is no claim: this line stays off the
  // list although 1 x 100 - 95 leaves 5.
  y.line("S", "A", 1, D(6, 1), "0101", "0005", "1", "100", "95", N({{"id_disc", "5"}}));
  // The two taxes show in wtaxamt alone, 100 + 9 + 9 = 118, while amt stays 100.
  y.line("S", "A", 1, D(6, 1), "0101", "0002", "1", "100", "100",
         N({{"id_cdrt", "2"}, {"id_cd", "2"}, {"id_sgstamt", "9"}, {"id_cgstamt", "9"}}));
  y.bill("S", "B", 1, D(6, 1), "0102", "500");  // the same number in another series
  y.line("S", "B", 1, D(6, 1), "0102", "0005", "1", "10", "10", N({{"id_td", "1"}}));
  y.bill("S", "A", 2, D(6, 2), "0101", "400");
  // Its trade discount undone by the line discount: claimed, then removed.
  y.line("S", "A", 2, D(6, 2), "0101", "0005", "1", "100", "105",
         N({{"id_td", "5"}, {"id_disc", "5"}}));
  y.line("S", "A", 2, D(6, 2), "0101", "0002", "1", "10", "9", N({{"id_cd", "1"}}));
  y.bill("S", "A", 3, D(6, 2), "0101", "50", {{"im_cancel", value("Y")}});
  y.line("S", "A", 3, D(6, 2), "0101", "0005", "1", "10", "10",
         {{"id_td", value(sd("3"))}, {"id_cancel", value("Y")}});
  y.bill("S", "A", 4, D(6, 3), "0001", "60",
         {{"im_pty", value("GOPAL")},
          {"im_ptyad1", value("12 ")},
          {"im_ptyad2", value("MALL RD")},
          {"im_ptytown", value("AGRA")}});
  // id_amt is 0, and the 60 of id_taxable is what lists as amt. The id_spltd pair is added to the
  // first special discount, 2 + 1 = 3 and 4 + 3 = 7; the second keeps its 1 and 2.
  y.line("S", "A", 4, D(6, 3), "0001", "0002", "2", "30", "0",
         N({{"id_taxable", "60"},
            {"id_discrs", "1"},
            {"id_spltdrt", "2"},
            {"id_spltd", "4"},
            {"id_sp1per", "1"},
            {"id_sp1amt", "3"},
            {"id_sp2per", "1"},
            {"id_sp2amt", "2"}}));
}

TEST(claim2_list, the_lines_with_a_discount_to_claim) {
  claim_year y;
  claims(y);
  billwise_request r{D(4, 1), D(3, 31)};
  // srn runs from 1 to 6 without a gap although a row was dropped between 4 and 5. Bill 1 exists
  // in series A and B, and each keeps its own net amount.
  EXPECT_EQ(
      claim_year::listed(
          claim2_report(*y.s, r),
          {"srn", "bsr", "bno", "iname", "qty", "frqty", "amt", "rate", "wtaxamt", "tdrt", "td",
           "cdrt", "cd", "discrs", "netamt", "sp1rt", "sp1amt", "sp2rt", "sp2amt"}),
      (std::vector<std::string>{"1|SA|1|CAKE|0|3|0|0|0|10|5|0|0|0|300|0|0|0|0",
                                // 20.00 + 10 x 100.00 - 950.00
                                "2|SA|1|BAR|10|0|950|95|950|7|70|0|0|0|0|0|0|0|0",
                                "3|SA|1|CAKE|1|0|100|100|118|0|0|2|2|0|0|0|0|0|0",
                                "4|SB|1|BAR|1|0|10|10|10|0|1|0|0|0|500|0|0|0|0",
                                // The bill's first row was removed: its net amount stands nowhere.
                                "5|SA|2|CAKE|1|0|9|9|9|0|0|0|1|0|0|0|0|0|0",
                                "6|SA|4|CAKE|2|0|60|30|60|0|0|0|0|1|60|3|7|1|2"}));
  // The report leaves its work area billitem open in the session, with the cash bill as its last
  // row. The party text comes from the bill's own columns: "12 " loses its blank and runs into
  // "MALL RD".
  EXPECT_EQ(claim_year::listed(*y.s->find("billitem"), {"pty"}).back(), "GOPAL 12MALL RD AGRA");
  // A trade rate of 10 finds the CAKE line and 10.5 finds nothing. With 2 and 2 both rates must
  // stand on the same line: BAR has the trade rate 2, another line the cash rate 2, so nothing is
  // listed.
  struct {
    const char *td, *cd;
    std::vector<std::string> rows;
  } rates[] = {
      {"10", "0", {"1|SA|1|10|5"}}, {"10.5", "0", {}}, {"0", "2", {"1|SA|1|0|0"}}, {"2", "2", {}}};
  for (const auto& c : rates) {
    r.td1 = sd(c.td);
    r.cd1 = sd(c.cd);
    EXPECT_EQ(claim_year::listed(claim2_report(*y.s, r), {"srn", "bsr", "bno", "tdrt", "td"}),
              c.rows)
        << c.td << " " << c.cd;
  }
}

TEST(mrpwise_list, the_lines_at_mrp) {
  claim_year y;
  // BAR gets its MRP in the item table before the report runs, since its line carries none: 3 x
  // 45.50 gives 136.5 instead of the billed 120.
  table::area& it = data::open(*y.s, "items");
  for (it.go_top(); !it.eof(); it.skip())
    if (base::alltrim(it.text("item_code")) == "0005") it.replace("item_mrp", value(sd("45.50")));
  y.bill("S", "A", 1, D(6, 1), "0101", "300", {{"im_order", value(" PO-77 ")}});
  y.line("S", "A", 1, D(6, 1), "0101", "0005", "3", "40", "120");  // MRP 0: the item's
  // The line's own MRP is taken, 2 x 25 = 50. Its free quantity and trade discount do not reach
  // the list, where frqty, tdrt and td are expected as 0.
  y.line("S", "A", 1, D(6, 1), "0101", "0002", "2", "10", "20",
         N({{"id_free", "5"}, {"id_mrp", "25"}, {"id_td", "1"}, {"id_tdrt", "5"}}));
  // The quantity stays in qty, at 4 x 20 = 80, where claim2_report puts that of a zero-rate line
  // in frqty.
  y.line("S", "A", 1, D(6, 1), "0101", "0002", "4", "0", "0");  // a zero-rate line
  y.bill("S", "A", 2, D(6, 1), "0101", "10", {{"im_cancel", value("Y")}});
  y.line("S", "A", 2, D(6, 1), "0101", "0002", "1", "10", "10", {{"id_cancel", value("Y")}});
  y.bill("S", "A", 3, D(6, 2), "0001", "60",
         {{"im_pty", value("GOPAL")}, {"im_ptytown", value("AGRA")}});
  y.line("S", "A", 3, D(6, 2), "0001", "0002", "1", "20", "20");
  // The order number, trimmed, follows the item's name on each row of its bill, while the net
  // amount of 300 stands on the first row alone.
  EXPECT_EQ(
      claim_year::listed(mrpwise_report(*y.s, {D(4, 1), D(3, 31)}),
                         {"srn", "bno", "iname", "qty", "frqty", "mrp", "amt", "netamt", "rate",
                          "tdrt", "td", "wtaxamt", "pty"}),
      (std::vector<std::string>{"1|1|BAR   ORDER NO. PO-77|3|0|45.5|136.5|300|0|0|0|0|RAM   AGRA",
                                "2|1|CAKE   ORDER NO. PO-77|2|0|25|50|0|0|0|0|0|RAM   AGRA",
                                "3|1|CAKE   ORDER NO. PO-77|4|0|20|80|0|0|0|0|0|RAM   AGRA",
                                "4|3|CAKE|1|0|20|20|60|0|0|0|0|GOPAL  AGRA"}));
}

}  // namespace
}  // namespace vemo::salesreports::analysis
