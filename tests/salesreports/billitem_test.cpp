// The bill-wise listings over a small year: one row per line in bill date,
// kind and series, number order, the bill's net amount on its first row, the
// row values of the bill-wise line, and the narrowing by group, party and item.
#include <gtest/gtest.h>

#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/sale/billitem.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
// Drops trailing zeros, so expected values can be written as 118 or 2.5 whatever the decimals of
// the column.
std::string N(const decimal& x) { return x.normalized().str(); }
// Months from April on fall in 2024 and January to March in 2025, so D(3, 31) is the last day of
// the year. The day before the year starts has to be written D(4, 1) - 1.
date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

struct bill_year : sale_year {
  bill_year() : sale_year("billitem") {
    s->close_all();
    group("G1", "SOAPS");
    group("G2", "OILS");
    party("0001", "CASH", "");
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    ware("0005", "BAR", "G1", "SOAPS");
    ware("0002", "CAKE", "G1", "SOAPS");
    ware("0003", "LAMP OIL", "G2", "OILS");
    // The short name shows up as BAR [ BR ] in the bill-wise listing but not in the weight one.
    // The remark is longer than the 20 characters a row shows, so its cut is tested too.
    edit("items", "item_code", "0005",
         {{"item_short", value("BR")}, {"item_rem", value("KEEP DRY AND COOL, NEVER IN SUN")},
          {"item_wgt", value(sd("0.125"))}});
    edit("items", "item_code", "0003", {{"item_wgt", value(sd("2.5"))}});
    edit("actmst", "am_code", "0101",
         {{"am_add1", value("MG ROAD")}, {"am_gstin", value("09AAAAA0000A1Z5")}});
  }
  // Every record whose trimmed key equals the code is changed. A code that matches nothing changes
  // nothing and gives no error, so a mistyped code shows only in the expected rows.
  void edit(const char* t, const char* key, const char* code, changes c) {
    table::area& a = data::open(*s, t);
    for (a.go_top(); !a.eof(); a.skip())
      if (base::alltrim(a.text(key)) == code) a.replace(c);
  }
  // Writes the head alone; its lines are added by separate calls and belong to it by kind, series,
  // number and date.
  void bill(const char* vr, const char* sr, long long num, date d, const char* pty,
            const char* net, changes more = {}) {
    changes h = {{"im_vr", value(vr)},     {"im_sr", value(sr)},      {"im_num", value(num)},
                 {"im_date", value(d)},    {"im_ccode", value(pty)}, {"im_net_amt", value(sd(net))}};
    for (auto& x : more) h.push_back(x);
    stock_year::rows(*s, "billmst", {h});
  }
  // The line has a party of its own beside the head's, which lets a case give a line a party that
  // is not in the accounts.
  void line(const char* vr, const char* sr, long long num, date d, const char* pty,
            const char* item, const char* qty, const char* rate, const char* amt,
            changes more = {}) {
    changes l = {{"id_vr", value(vr)},      {"id_sr", value(sr)},       {"id_num", value(num)},
                 {"id_date", value(d)},     {"id_ccode", value(pty)},   {"id_icode", value(item)},
                 {"id_qty", value(sd(qty))}, {"id_rate", value(sd(rate))}, {"id_amt", value(sd(amt))}};
    for (auto& x : more) l.push_back(x);
    stock_year::rows(*s, "billdata", {l});
  }
  // The cursor's rows in its order, each as the columns asked for.
  std::vector<std::string> listed(billwise k, const billwise_request& r,
                                  std::initializer_list<const char*> cols) {
    // Each call runs the report again, so a test may change marks or add bills between two
    // listings.
    table::area& c = billwise_report(*s, k, r);
    std::vector<std::string> out;
    for (c.go_top(); !c.eof(); c.skip()) {
      std::string row;
      for (const char* col : cols) {
        const value v = c.get(col);
        row += (row.empty() ? "" : "|") +
               (v.type() == value::kind::number ? N(v.number())
                : v.type() == value::kind::date ? v.day().dmy()
                                                : base::alltrim(v.text()));
      }
      out.push_back(row);
    }
    return out;
  }
};

// The whole year with the choices left at their defaults; the narrowing test sets them on its own
// copy.
billwise_request period() { return {D(4, 1), D(3, 31)}; }

class billitem_list : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so bills and marks of one test do not
  // reach the next.
  bill_year y;
};

TEST_F(billitem_list, rows_in_bill_order_with_the_net_amount_once_per_bill) {
  // Entered out of date order; S/B 7 and S/A 7 are two bills of one number.
  y.bill("S", "B", 7, D(5, 2), "0102", "500");
  y.line("S", "B", 7, D(5, 2), "0102", "0002", "1", "10", "10");
  y.bill("S", "A", 7, D(5, 2), "0101", "300");
  y.line("S", "A", 7, D(5, 2), "0101", "0005", "1", "10", "10");
  y.bill("S", "A", 3, D(5, 1), "0101", "118");
  // Neither in code order nor in name order: within a bill the rows must keep the order of entry.
  for (const char* item : {"0003", "0005", "0002"})
    y.line("S", "A", 3, D(5, 1), "0101", item, "2", "5", "10");
  // Head and line are both marked cancelled, and neither a row nor the 99 may appear.
  y.bill("S", "A", 4, D(5, 1), "0101", "99", {{"im_cancel", value("Y")}});
  y.line("S", "A", 4, D(5, 1), "0101", "0005", "1", "1", "1", {{"id_cancel", value("Y")}});
  y.bill("S", "A", 9, D(3, 31), "0101", "1");
  y.line("S", "A", 9, D(4, 1) - 1, "0101", "0005", "1", "1", "1");  // before the period
  // The net stands on the first row of a bill and is 0 on the rest, so the column adds up to 118 +
  // 300 + 500 = 918 with each bill counted once. The serial number runs on across bills.
  EXPECT_EQ(y.listed(billwise::billitem, period(), {"srn", "bsr", "bno", "bdt", "iname", "netamt"}),
            (std::vector<std::string>{
                "1|SA|3|01/05/2024|LAMP OIL|118", "2|SA|3|01/05/2024|BAR [ BR ]|0",
                "3|SA|3|01/05/2024|CAKE|0", "4|SA|7|02/05/2024|BAR [ BR ]|300",
                "5|SB|7|02/05/2024|CAKE|500"}));
}

TEST_F(billitem_list, the_values_of_a_row) {
  y.bill("S", "", 1, D(6, 1), "0101", "0");
  // A line without rate: its quantity is free, and id_free is added.
  y.line("S", "", 1, D(6, 1), "0101", "0005", "4", "0", "0", {{"id_free", value(sd("1"))}});
  // A GST line with a line discount: amount the taxable value, rate taxable / qty.
  y.line("S", "", 1, D(6, 1), "0101", "0002", "2.5", "10.01", "23",
         {{"id_taxable", value(sd("25"))}, {"id_disc", value(sd("10"))},
          {"id_tdrt", value(sd("2"))}, {"id_td", value(sd("0.5"))},
          {"id_sgstamt", value(sd("2.25"))}, {"id_cgstamt", value(sd("2.25"))},
          {"id_extcess", value(sd("1"))}, {"id_cdrt", value(sd("1"))},
          {"id_cd", value(sd("0.25"))}, {"id_discrs", value(sd("0.1"))},
          {"id_mrp", value(sd("15"))}});
  // The free line shows quantity 0 and 4 + 1 = 5 free. On the second, wtaxamt is 25 + 2.25 + 2.25
  // + 1 = 30.5 and tdrt is 10 + 2 = 12. The first line sets no id_mrp and still shows 20, while
  // the second shows its own 15. The blank second address line leaves two spaces before AGRA.
  EXPECT_EQ(y.listed(billwise::billitem, period(),
                     {"qty", "frqty", "amt", "rate", "wtaxamt", "tdrt", "td", "cdrt", "cd",
                      "discrs", "mrp", "pty", "gstin", "rem"}),
            (std::vector<std::string>{
                "0|5|0|0|0|0|0|0|0|0|20|RAM MG ROAD  AGRA|09AAAAA0000A1Z5|KEEP DRY AND COOL, N",
                // td: 0.50 + (2.5 x 10.01 = 25.025 -> 25.03) - 23.00
                "2.5|0|25|10|30.5|12|2.53|1|0.25|0.1|15|RAM MG ROAD  AGRA|09AAAAA0000A1Z5|"}));
}

TEST_F(billitem_list, a_cash_bill_shows_the_typed_party) {
  // The two typed address parts are joined without a space and the blank after 12 is lost, so they
  // come out as 12MALL RD.
  y.bill("S", "", 1, D(6, 1), "0001", "10",
         {{"im_pty", value("GOPAL")}, {"im_ptyad1", value("12 ")}, {"im_ptyad2", value("MALL RD")},
          {"im_ptytown", value("AGRA")}});
  // The description typed on the line follows the item's name in both listings.
  y.line("S", "", 1, D(6, 1), "0001", "0003", "2", "5", "10", {{"id_idesc", value("5 LTR")}});
  EXPECT_EQ(y.listed(billwise::billitem, period(), {"pty", "iname"}),
            (std::vector<std::string>{"GOPAL 12MALL RD AGRA|LAMP OIL 5 LTR"}));
  // The weight listing shows CASH SALE in place of the typed buyer. The item's weight of 2.5 times
  // the quantity 2 gives netwgt 5, and a blank series leaves bsr as S alone.
  EXPECT_EQ(y.listed(billwise::salewgt, period(), {"pty", "iname", "qty", "wgt", "netwgt", "bsr"}),
            (std::vector<std::string>{"CASH SALE|LAMP OIL 5 LTR|2|2.5|5|S"}));
}

TEST_F(billitem_list, narrowed_by_group_party_and_item) {
  y.bill("S", "", 1, D(6, 1), "0101", "30");
  y.line("S", "", 1, D(6, 1), "0101", "0005", "3", "1", "3");  // SOAPS
  y.line("S", "", 1, D(6, 1), "0101", "0003", "1", "1", "1");  // OILS
  // The line stays listed with a blank name as long as nothing narrows by group or item.
  y.line("S", "", 1, D(6, 1), "0101", "0009", "1", "1", "1");  // no such item
  y.bill("S", "", 2, D(6, 2), "0102", "20");
  y.line("S", "", 2, D(6, 2), "0102", "0002", "1", "1", "1");  // SOAPS
  y.line("S", "", 2, D(6, 2), "0199", "0002", "1", "1", "1");  // no such party
  // One mark of each sort is set, and each marks something different: group G2 has only the lamp
  // oil, item 0002 only the cakes, and party 0101 bought no cake.
  y.edit("grp_mst", "group_code", "G2", {{"grp_yn", value("Y")}});
  y.edit("items", "item_code", "0002", {{"it_sel", value("Y")}});
  y.edit("actmst", "am_code", "0101", {{"select", value("Y")}});
  // c1 narrows by party, c2 by item and c3 by group, with 1 for all and 2 for the marked ones. The
  // weight listing takes its group from grpcd instead: with a blank one and c3 at 2 it still lists
  // everything.
  struct {
    billwise k;
    std::string grpcd;
    int c1, c2, c3;
    std::vector<std::string> icodes;
  } cases[] = {
      {billwise::billitem, "", 1, 1, 1, {"BAR [ BR ]", "LAMP OIL", "", "CAKE", "CAKE"}},
      {billwise::billitem, "", 1, 1, 2, {"LAMP OIL"}},       // marked groups
      {billwise::billitem, "", 2, 1, 1, {"BAR [ BR ]", "LAMP OIL", ""}},  // marked parties
      {billwise::billitem, "", 1, 2, 1, {"CAKE", "CAKE"}},   // marked items
      {billwise::billitem, "", 2, 2, 1, {}},                 // both: none
      {billwise::salewgt, "G1", 1, 1, 1, {"BAR", "CAKE", "CAKE"}},  // one group
      {billwise::salewgt, "", 1, 1, 2, {"BAR", "LAMP OIL", "", "CAKE", "CAKE"}},
  };
  for (const auto& c : cases) {
    // Starts from a fresh request for each case, so no choice carries over; the marks in the
    // tables stay the same for all of them.
    billwise_request r = period();
    r.grpcd = c.grpcd;
    r.choice1 = c.c1;
    r.choice2 = c.c2;
    r.choice3 = c.c3;
    std::vector<std::string> names;
    for (const std::string& row : y.listed(c.k, r, {"iname"})) names.push_back(row);
    // The group and the three choices are printed on a failure, as the cases carry no description.
    EXPECT_EQ(names, c.icodes) << c.grpcd << c.c1 << c.c2 << c.c3;
  }
  // No group marked: a Selective group lists nothing.
  y.edit("grp_mst", "group_code", "G2", {{"grp_yn", value("")}});
  billwise_request r = period();
  r.choice3 = 2;
  // With nothing marked, the choice of marked groups must not fall back to all of them.
  EXPECT_TRUE(y.listed(billwise::billitem, r, {"iname"}).empty());
}

}  // namespace
}  // namespace vemo::salesreports::sale
