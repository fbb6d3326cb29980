// The bill-wise purchase listings over a small year: puritem by kind, number
// and entry date (orders too, zero-rate quantities as free), billitmp by the
// supplier's bill (orders left out, the net amount once per purchase), the
// narrowing by group, item and party, and ratediff's previous rates.
#include <gtest/gtest.h>

#include "purchase_year.h"
#include "salesreports/analysis/puritem.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
// Months 4 to 12 fall in 2024 and months 1 to 3 in 2025, so D(4, 1) opens the book year and D(3,
// 31), 31 March 2025, closes it.
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }
billwise_request period() { return {D(4, 1), D(3, 31)}; }

// The listing tests spell out the rows that these purchases give, so a line added or changed here
// shifts their expected lists. The fifth argument of purchase comes back as bpno in the billitmp
// list.
struct bills : purchase_year {
  bills() : purchase_year("puritem") {
    group("G1", "SOAPS");
    group("G2", "OILS");
    party("0001", "CASH", "");
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    ware("0005", "BAR", "G1", "SOAPS");
    ware("0002", "CAKE", "G1", "SOAPS");
    ware("0003", "LAMP OIL", "G2", "OILS");
    purchase("P", 5, D(5, 1), "0101", 1, "500",
             {{"im_bno", value("INV-9")}, {"im_pbdt", value(D(4, 28))}});
    // The one line with trade and cash discounts; the zeros in the discount columns of the other
    // rows show that nothing is carried over from it.
    pline("P", 5, D(5, 1), "0101", 1, "0005", "10", "10", "100",
          {{"id_tdrt", value(sd("2"))},
           {"id_td", value(sd("2"))},
           {"id_cdrt", value(sd("1"))},
           {"id_cd", value(sd("1"))},
           {"id_discrs", value(sd("0.5"))}});
    // puritem turns this quantity into frqty 3 with qty 0, while billitmp keeps it as qty 3 with
    // frqty 0.
    pline("P", 5, D(5, 1), "0101", 1, "0002", "3", "0", "0");  // a zero-rate line
    // The line's own description is joined to the item's name, giving "LAMP OIL 5 LTR" in both
    // lists.
    pline("P", 5, D(5, 1), "0101", 1, "0003", "2", "5", "10",
          {{"id_free", value(sd("1"))}, {"id_idesc", value("5 LTR")}});
    purchase("O", 1, D(5, 2), "0102", 2, "77");  // an order
    pline("O", 1, D(5, 2), "0102", 2, "0002", "4", "2", "8");
    // For the cash party the name and town come from the bill and not from the master. billitmp
    // adds the address as "12MALL RD", the blank after 12 dropped. With no supplier's bill date
    // given, billitmp shows the entry date, 3 May.
    purchase("P", 6, D(5, 3), "0001", 3, "30",
             {{"im_pty", value("GOPAL")},
              {"im_ptyad1", value("12 ")},
              {"im_ptyad2", value("MALL RD")},
              {"im_ptytown", value("AGRA")},
              {"im_bno", value("C-1")}});
    pline("P", 6, D(5, 3), "0001", 3, "0005", "3", "10", "30");
    // Entered on 4 May but dated 1 May by the supplier, so it stands last in puritem and before
    // C-1 of 3 May in billitmp.
    purchase("P", 123456, D(5, 4), "0102", 4, "40",
             {{"im_bno", value("B-7")}, {"im_pbdt", value(D(5, 1))}});
    pline("P", 123456, D(5, 4), "0102", 4, "0009", "1", "40", "40");  // no such item
    // This is 1 April 2025, one day past the inclusive end date, and must appear in neither list.
    pline("P", 7, D(3, 31) + 1, "0101", 5, "0005", "1", "1", "1");    // after the period
  }
};

TEST(puritem_list, purchase_by_purchase_with_orders) {
  bills y;
  EXPECT_EQ(
      purchase_year::listed(puritem_report(*y.s, period()),
                            {"srn", "bsr", "bno", "bdt", "iname", "pcode", "pty", "qty", "frqty",
                             "amt", "tdrt", "td", "cdrt", "cd"}),
      (std::vector<std::string>{"1|P|5|01/05/2024|BAR|0101|RAM AGRA|10|0|100|2|2|1|1",
                                "2|P|5|01/05/2024|CAKE|0101|RAM AGRA|0|3|0|0|0|0|0",
                                "3|P|5|01/05/2024|LAMP OIL 5 LTR|0101|RAM AGRA|2|1|10|0|0|0|0",
                                "4|O|1|02/05/2024|CAKE|0102|SHYAM DELHI|4|0|8|0|0|0|0",
                                "5|P|6|03/05/2024|BAR|0001|GOPAL AGRA|3|0|30|0|0|0|0",
                                "6|P|123456|04/05/2024||0102|SHYAM DELHI|1|0|40|0|0|0|0"}));
}

// bamt stands on the first row of each purchase and is 0 on its other rows, so the column adds up
// to 500 + 40 + 30 = 570 without counting INV-9 three times.
TEST(billitmp_list, by_the_suppliers_bill_without_orders) {
  bills y;
  EXPECT_EQ(purchase_year::listed(billitmp_report(*y.s, period()),
                                  {"srn", "bpno", "bno", "bdt", "bamt", "iname", "pty", "qty",
                                   "frqty", "amt", "discrs"}),
            (std::vector<std::string>{"1|1|INV-9|28/04/2024|500|BAR|RAM AGRA|10|0|100|0.5",
                                      "2|1|INV-9|28/04/2024|0|CAKE|RAM AGRA|3|0|0|0",
                                      "3|1|INV-9|28/04/2024|0|LAMP OIL 5 LTR|RAM AGRA|2|1|10|0",
                                      "4|4|B-7|01/05/2024|40||SHYAM DELHI|1|0|40|0",
                                      "5|3|C-1|03/05/2024|30|BAR|GOPAL 12MALL RD AGRA|3|0|30|0"}));
}

// The marks are set once and serve all the cases, so the reports must leave them in place. The
// cases with both choices at 1 show that marks are ignored until a choice asks for them.
TEST(puritem_list, narrowed_by_group_item_and_party) {
  bills y;
  y.edit("items", "item_code", "0005", {{"it_sel", value("Y")}});
  y.edit("items", "item_code", "0003", {{"it_sel", value("Y")}});
  // Party 0102 has the order for CAKE and the purchase of the unknown item. Selecting it therefore
  // gives "CAKE" and "" in puritem but just "" in billitmp.
  y.edit("actmst", "am_code", "0102", {{"select", value("Y")}});
  struct {
    // Empty means no limit by group. With "G1" the line of the unknown item drops out, as it has
    // no group to match.
    const char* grpcd;
    // For both choices 1 takes everything and 2 takes the marked records: c1 is for parties, c2
    // for items.
    int c1, c2;
    std::vector<std::string> puritem, billitmp;
  } cases[] = {
      {"",
       1,
       1,
       {"BAR", "CAKE", "LAMP OIL 5 LTR", "CAKE", "BAR", ""},
       {"BAR", "CAKE", "LAMP OIL 5 LTR", "", "BAR"}},
      {"G1", 1, 1, {"BAR", "CAKE", "CAKE", "BAR"}, {"BAR", "CAKE", "BAR"}},
      // Marked items of every group; a group still limits.
      {"", 1, 2, {"BAR", "LAMP OIL 5 LTR", "BAR"}, {"BAR", "LAMP OIL 5 LTR", "BAR"}},
      {"G1", 1, 2, {"BAR", "BAR"}, {"BAR", "BAR"}},
      {"", 2, 1, {"CAKE", ""}, {""}},
  };
  for (const auto& c : cases) {
    billwise_request r = period();
    r.grpcd = c.grpcd;
    r.choice1 = c.c1;
    r.choice2 = c.c2;
    EXPECT_EQ(purchase_year::listed(puritem_report(*y.s, r), {"iname"}), c.puritem)
        << c.grpcd << c.c1 << c.c2;
    EXPECT_EQ(purchase_year::listed(billitmp_report(*y.s, r), {"iname"}), c.billitmp)
        << c.grpcd << c.c1 << c.c2;
  }
  // "Party" Selective with no party marked lists nothing.
  y.edit("actmst", "am_code", "0102", {{"select", value("")}});
  billwise_request r = period();
  r.choice1 = 2;
  EXPECT_TRUE(purchase_year::listed(puritem_report(*y.s, r), {"iname"}).empty());
}

// rdiff is rate less lrate, or 0 when there is no previous purchase. srn numbers the suppliers: it
// stands on a supplier's first row and is 0 on the rest.
TEST(ratediff_list, each_rate_beside_the_suppliers_previous_one) {
  purchase_year y("ratediff");
  y.party("0001", "CASH", "");
  y.party("0101", "RAM", "AGRA");
  y.party("0102", "SHYAM", "DELHI");
  y.ware("0005", "BAR", "G1", "SOAPS");
  y.ware("0002", "CAKE", "G1", "SOAPS");
  y.purchase("P", 1, D(5, 1), "0101", 1, "0");
  y.purchase("P", 2, D(6, 1), "0101", 2, "0",
             {{"im_order", value("MRN-1")}, {"im_pbdt", value(D(5, 30))}});
  y.purchase("O", 3, D(6, 2), "0101", 3, "0");
  // Before the period; then two of one date, an order, a later one.
  y.pline("P", 1, D(5, 1), "0101", 1, "0005", "1", "100", "100");
  y.pline("P", 2, D(6, 1), "0101", 2, "0005", "1", "105", "105", {{"id_bno", value("R-2")}});
  // Shares its date with the 105 line, so both compare with the 100 of 1 May, giving 5 and 7. A
  // previous rate must come from an earlier day.
  y.pline("P", 2, D(6, 1), "0101", 2, "0005", "2", "107", "214");
  // Were orders counted, the 110 of 3 June would be compared with this 50 and not with 107.
  y.pline("O", 3, D(6, 2), "0101", 3, "0005", "1", "50", "50");
  y.pline("P", 4, D(6, 3), "0101", 4, "0005", "1", "110", "110");
  // Recorded before the 1 July line though dated after it, so the previous rate has to be found by
  // date: 105 - 110 = -5.
  y.pline("P", 6, D(7, 2), "0101", 6, "0002", "1", "105", "105");
  y.pline("P", 5, D(7, 1), "0101", 5, "0002", "1", "110", "110");
  // The 99.995 is listed as 100. RAM's earlier purchases of the same item do not count as a
  // previous rate for SHYAM.
  y.pline("P", 7, D(6, 1), "0102", 7, "0005", "1", "99.995", "99.99");  // a first purchase
  y.pline("P", 8, D(6, 1), "0001", 8, "0005", "1", "1", "1");           // cash
  // Starting on 1 June leaves the 1 May line out of the rows, yet it must still supply their
  // previous rate.
  billwise_request r{D(6, 1), D(3, 31)};
  EXPECT_EQ(purchase_year::listed(ratediff_report(*y.s, r),
                                  {"srn", "date1", "icode", "iname", "pname", "bno", "bdt", "mrn",
                                   "rate", "qty", "lrate", "ldate", "rdiff"}),
            (std::vector<std::string>{
                "1|01/06/2024|0005|BAR|RAM AGRA|R-2|30/05/2024|MRN-1|105|1|100|01/05/2024|5",
                "0|01/06/2024|0005|BAR|RAM AGRA||30/05/2024|MRN-1|107|2|100|01/05/2024|7",
                "0|03/06/2024|0005|BAR|RAM AGRA||||110|1|107|01/06/2024|3",
                "0|01/07/2024|0002|CAKE|RAM AGRA||||110|1|0||0",
                "0|02/07/2024|0002|CAKE|RAM AGRA||||105|1|110|01/07/2024|-5",
                "2|01/06/2024|0005|BAR|SHYAM DELHI||||100|1|0||0"}));
  // The plain recompute: for each row, the last earlier line of its supplier and
  // item (orders left out) over every line in record order.
  table::area& c = *y.s->find("billitem");
  const auto lines = y.plain("purdata");
  for (c.go_top(); !c.eof(); c.skip()) {
    const std::string pcode = base::alltrim(c.text("pcode")),
                      icode = base::alltrim(c.text("icode"));
    const date d = c.get("date1").day();
    // If no earlier line turns up, best stays empty and rate stays zero, which is what a first
    // purchase must show.
    date best;
    decimal rate;
    for (const auto& l : lines) {
      const date ld = day(l, "id_date");
      // A line of the same date as best is not skipped, so the later record wins: for 3 June the
      // 105 of 1 June is replaced by the 107.
      if (txt(l, "id_ccode") != pcode || txt(l, "id_icode") != icode || txt(l, "id_vr") == "O" ||
          !(ld < d) || ld < best)
        continue;
      best = ld;
      rate = num(l, "id_rate");
    }
    EXPECT_EQ(c.get("lrate").number(), base::round(rate, 2)) << pcode << icode << d.dmy();
    EXPECT_EQ(c.get("ldate").day(), best);
  }
  // Marked groups: none marked lists nothing.
  r.choice3 = 2;
  EXPECT_TRUE(purchase_year::listed(ratediff_report(*y.s, r), {"srn"}).empty());
}

}  // namespace
}  // namespace vemo::salesreports::analysis
