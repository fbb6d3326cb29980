// The item-wise purchase list over a small year: each grouping as a table of
// its rows (orders counted, a zero-rate line free but its amount kept, id_free
// not read, free by the amount supplier-wise), the choices and the order.
#include <gtest/gtest.h>

#include <map>

#include "purchase_year.h"
#include "salesreports/sale/itmplist.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
// The year turns after March, so D(4, 1) to D(3, 31) spans the whole year.
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

// Fills the year on construction, so each test starts from its own fresh set of purchases.
struct buys : purchase_year {
  buys() : purchase_year("itmplist") {
    group("G1", "SOAPS");
    group("G2", "OILS");
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    party("0103", "NOBUY", "PUNE");
    ware("0010", "BAR", "G1", "SOAPS");
    ware("0020", "CAKE", "G1", "SOAPS");
    ware("0030", "LAMP OIL", "G2", "OILS");
    ware("0040", "UNBOUGHT", "G2", "OILS");
    purchase("P", 1, D(5, 1), "0101", 1, "0", {{"im_agcode", value("0070")}});
    purchase("O", 2, D(5, 2), "0102", 2, "0");
    purchase("P", 3, D(5, 3), "0102", 3, "0", {{"im_agcode", value("0080")}});
    // The id_free of 5 must not show: BAR's free quantity is 2, from the zero-rate line that
    // follows, whose 6 still joins the amount to make 106.
    pline("P", 1, D(5, 1), "0101", 1, "0010", "10", "10", "100", {{"id_free", value(sd("5"))}});
    pline("P", 1, D(5, 1), "0101", 1, "0010", "2", "0", "6");  // rate 0 with an amount
    pline("O", 2, D(5, 2), "0102", 2, "0020", "4", "2", "8");  // an order
    pline("P", 3, D(5, 3), "0102", 3, "0030", "1", "50", "50");
    pline("P", 3, D(5, 3), "0102", 3, "0020", "3", "0", "0");
    // Counts although no purchase 9 exists: LAMP OIL becomes 1 + 7 = 8 pieces and 50 + 7 = 57. It
    // also passes the choice of agent 0070, where it gives the row of 7.
    pline("P", 9, D(5, 4), "0101", 9, "0030", "7", "1", "7");  // no header
    // The day after 31 March 2025 is just past the period. It is written as a sum because D(4, 1)
    // would give April 2024.
    pline("P", 10, D(3, 31) + 1, "0101", 10, "0010", "1", "1", "1");
  }
  std::vector<std::string> run(const itmplist_request& r) {
    return listed(itmplist_report(*s, r), {"srn", "itemnm", "itemqty", "free", "itemamt", "unit"});
  }
};

TEST(itmplist, each_grouping_and_choice) {
  buys y;
  using g = purchase_grouping;
  // Each case names the grouping, then the group, item, party and agent chosen, blank for no
  // choice. With top set, rows go by falling quantity (10, 8, 4), otherwise by name.
  struct {
    g by;
    const char *grp, *item, *pty, *agt;
    bool top;
    std::vector<std::string> rows;
  } cases[] = {
      {g::item,
       "",
       "",
       "",
       "",
       true,
       {"1|BAR|10|2|106|PCS", "2|LAMP OIL|8|0|57|PCS", "3|CAKE|4|3|8|PCS"}},
      {g::item,
       "",
       "",
       "",
       "",
       false,
       {"1|BAR|10|2|106|PCS", "2|CAKE|4|3|8|PCS", "3|LAMP OIL|8|0|57|PCS"}},
      {g::group, "", "", "", "", true, {"1|SOAPS|14|5|114|", "2|OILS|8|0|57|"}},
      {g::group, "", "", "", "", false, {"1|OILS|8|0|57|", "2|SOAPS|14|5|114|"}},
      // Free by the amount: the zero-rate line of 6.00 is bought.
      {g::party, "", "", "", "", true, {"1|RAM AGRA|19|0|113|", "2|SHYAM DELHI|5|3|58|"}},
      {g::item, "G2", "", "", "", true, {"1|LAMP OIL|8|0|57|PCS"}},
      {g::item, "", "0020", "", "", true, {"1|CAKE|4|3|8|PCS"}},
      {g::group, "", "0020", "", "", true, {"1|SOAPS|4|3|8|"}},
      {g::item, "", "", "0102", "", true, {"1|CAKE|4|3|8|PCS", "2|LAMP OIL|1|0|50|PCS"}},
      {g::party, "", "", "0102", "", true, {"1|SHYAM DELHI|5|3|58|"}},
      // An agent's purchases, and lines whose purchase is not found.
      {g::item, "", "", "", "0070", true, {"1|BAR|10|2|106|PCS", "2|LAMP OIL|7|0|7|PCS"}},
  };
  for (const auto& c : cases) {
    itmplist_request r{D(4, 1), D(3, 31), c.by, c.grp, c.item, c.pty, c.agt, c.top};
    EXPECT_EQ(y.run(r), c.rows) << static_cast<int>(c.by) << c.grp << c.item << c.pty << c.agt;
  }
}

TEST(itmplist, item_wise_equals_a_plain_recompute) {
  buys y;
  std::map<std::string, std::vector<decimal>> sums;  // purchased, free, amount by item code
  for (const auto& l : y.plain("purdata")) {
    const date d = day(l, "id_date");
    if (d < D(4, 1) || D(3, 31) < d) continue;
    auto& t = sums[txt(l, "id_icode")];
    t.resize(3);
    // The rate decides here, not the amount: BAR's line at rate 0 goes to free with its 2 pieces,
    // and the next statement adds its 6 to the amount all the same.
    t[num(l, "id_rate").is_zero() ? 1 : 0] += num(l, "id_qty");
    t[2] += num(l, "id_amt");
  }
  std::map<std::string, std::string> names;
  // The report rows are looked up by name while the sums are kept by code, so item names must stay
  // unique in the fixture.
  for (const auto& i : y.plain("items")) names[txt(i, "item_desc")] = txt(i, "item_code");
  // Only the period is given; the remaining fields keep their defaults, which list by item without
  // a choice.
  table::area& c = itmplist_report(*y.s, {D(4, 1), D(3, 31)});
  size_t rows = 0;
  for (c.go_top(); !c.eof(); c.skip(), ++rows) {
    const auto& t = sums.at(names.at(base::alltrim(c.text("itemnm"))));
    EXPECT_EQ(c.get("itemqty").number(), t[0]);
    EXPECT_EQ(c.get("free").number(), t[1]);
    EXPECT_EQ(c.get("itemamt").number(), t[2]);
  }
  size_t bought = 0;
  // Adds 1 for an item with a purchased quantity. Comparing this count with the rows walked
  // catches a bought item that the report leaves out, which the loop above cannot see.
  for (const auto& [code, t] : sums) bought += !t[0].is_zero();
  EXPECT_EQ(rows, bought);
}

TEST(itmplist, the_supplier_grouping_tells_each_account) {
  buys y;
  std::vector<std::string> told;
  // The callback receives one text for each supplier with purchases, then a closing one. NOBUY,
  // who has no lines, is not told.
  itmplist_report(*y.s, {D(4, 1), D(3, 31), purchase_grouping::party},
                  [&](const std::string& t) { told.push_back(t); });
  EXPECT_EQ(told, (std::vector<std::string>{"RAM", "SHYAM", "Completed....."}));
}

}  // namespace
}  // namespace vemo::salesreports::sale
