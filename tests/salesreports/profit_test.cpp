// The profit reports over a fixture year, as tables of cases worked by hand:
// the cost at the line's id_pack or the item's item_rate4, free lines, agents
// and bills without one, cancelled bills; the last and the average purchase
// rate with and without opening stock, a purchase after the end date, notes
// equal to the sales and a debit note.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "salesreports/analysis/profit.h"
#include "two_years.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;
using Y = two_years::year_of;
// Built on the current year's calendar, where January follows December: D(1, 5) and D(1, 10) below
// stand for entries after a period that ends on D(12, 31).
date D(int m, int d) { return two_years::D(Y::now, m, d); }

struct profit_year : two_years {
  explicit profit_year(const std::string& prefix) : two_years(prefix) {}
  // `rate4` is the cost a report can fall back on, and `oqty` with `oval` the opening stock and
  // its whole value, not a rate: 10 and 500 open the item at 50 apiece. Both default to zero,
  // which means no opening stock.
  void ware(const char* code, const char* desc, const char* rate4, const char* oqty = "0",
            const char* oval = "0") {
    add(Y::now, "items",
        {{"item_code", value(code)},
         {"item_desc", value(desc)},
         {"item_grpcd", value("G1")},
         {"item_rate4", value(sd(rate4))},
         {"item_oqty", value(sd(oqty))},
         {"item_opval", value(sd(oval))}});
  }
  // Sales, purchases and notes share the id_ columns, so `table` alone decides which kind of entry
  // is made. Entries in `more` are appended without looking for the same column above, so pass
  // only columns not already set here.
  void row(const char* table, const char* vr, long long num, date d, const char* item,
           const char* qty, const char* amt, changes more = {}) {
    changes l = {{"id_vr", value(vr)},      {"id_num", value(num)},     {"id_date", value(d)},
                 {"id_icode", value(item)}, {"id_qty", value(sd(qty))}, {"id_amt", value(sd(amt))}};
    for (auto& x : more) l.push_back(x);
    add(Y::now, table, l);
  }
};

// Rows come in the cursor's own order, so a comparison checks the sorting too. Numbers keep their
// stored decimals, which makes 2.000 and 515.00 part of what is expected. The walk leaves the
// cursor at its end.
std::vector<std::string> rows_of(table::area& a, const std::vector<const char*>& cols) {
  std::vector<std::string> out;
  for (a.go_top(); !a.eof(); a.skip()) {
    std::string line;
    for (const char* c : cols) {
      const value v = a.get(c);
      // The bar depends on text already being in the line, so the first column asked for must not
      // be blank; the callers start with the serial number. A blank later column still shows, as
      // in 2|BAR||1.
      line += (line.empty() ? "" : "|") +
              (v.type() == value::kind::number ? v.number().str() : base::alltrim(v.text()));
    }
    out.push_back(line);
  }
  return out;
}

TEST(pfrep, per_item_and_agent_at_the_pack_or_the_purchase_rate) {
  profit_year y("pfrep_cases");
  y.ware("0010", "BAR", "30");
  y.ware("0020", "CAKE", "40");
  y.ware("0030", "DUST", "5");
  y.add(Y::now, "agtmst", {{"agt_code", value("A1")}, {"agt_name", value("RAVI")}});
  auto bill = [&](long long n, date d, const char* agent, const char* cancel = "") {
    y.add(Y::now, "billmst",
          {{"im_vr", value("S")},
           {"im_num", value(n)},
           {"im_date", value(d)},
           {"im_agcode", value(agent)},
           {"im_cancel", value(cancel)}});
  };
  bill(1, D(5, 1), "A1");
  // Only this line carries its own cost, 45.5, which goes before BAR's 30. With the two free
  // pieces below, RAVI's BAR costs 10 x 45.5 + 2 x 30 = 515, leaving 85 of the 600 sold.
  y.row("billdata", "S", 1, D(5, 1), "0010", "10", "600", {{"id_pack", value(sd("45.5"))}});
  y.row("billdata", "S", 1, D(5, 1), "0020", "10", "500");
  y.row("billdata", "S", 1, D(5, 1), "0010", "2", "0");  // free: quantity and cost
  bill(2, D(5, 2), "");
  y.row("billdata", "S", 2, D(5, 2), "0010", "1", "50");
  // The zero amount alone does not drop a line: BAR's free line above stays because it joins
  // RAVI's 600 of BAR sales, while DUST has no sale to join.
  y.row("billdata", "S", 2, D(5, 2), "0030", "3", "0");  // no sale amount: dropped
  bill(3, D(5, 3), "A1", "Y");                           // cancelled: no sale
  y.row("billdata", "S", 3, D(5, 3), "0020", "1", "55", {{"id_cancel", value("Y")}});
  bill(4, D(1, 5), "A1");  // after the period
  y.row("billdata", "S", 4, D(1, 5), "0010", "5", "100");
  struct one {
    const char* agent;
    std::vector<std::string> want;
  };
  // Rows are kept per item and agent, so BAR appears twice, the bill without an agent after
  // RAVI's. Asking for A1 removes that row and the serials close up, making CAKE number 2 instead
  // of 3.
  const std::vector<one> cases = {
      {"",
       {"1|BAR|RAVI|12|515.00|600.00|85.00", "2|BAR||1|30.00|50.00|20.00",
        "3|CAKE|RAVI|10|400.00|500.00|100.00"}},
      {"A1", {"1|BAR|RAVI|12|515.00|600.00|85.00", "2|CAKE|RAVI|10|400.00|500.00|100.00"}},
  };
  // Both cases run on the same fixture, so the second also shows that a run leaves nothing behind
  // that changes the next.
  for (const one& c : cases) {
    table::area& t = pfrep_report(*y.s, {D(4, 1), D(12, 31), c.agent});
    EXPECT_EQ(rows_of(t, {"sn", "iname", "agent", "iqty", "pamt", "samt", "pfamt"}), c.want)
        << c.agent;
  }
}

TEST(pfrep, a_quantity_beyond_five_digits_stops_the_run_naming_the_item) {
  profit_year y("pfrep_wide");
  y.ware("0010", "BAR", "1");
  y.add(Y::now, "billmst",
        {{"im_vr", value("S")}, {"im_num", value(1)}, {"im_date", value(D(5, 1))}});
  y.row("billdata", "S", 1, D(5, 1), "0010", "100000", "10");
  try {
    pfrep_report(*y.s, {D(4, 1), D(12, 31), ""});
    FAIL() << "no failure";
  } catch (const base::failure& e) {
    // The message must carry the item's description; its code 0010 alone would not pass.
    EXPECT_NE(std::string(e.what()).find("BAR"), std::string::npos) << e.what();
  }
}

// No bill headers are added here, so the figures come from the lines alone, including VOID's
// cancellation. Both methods see the same sales and differ only in cost.
TEST(itmpf, the_last_and_the_average_purchase_rate) {
  profit_year y("itmpf_cases");
  y.ware("0010", "NOBUY", "40");
  y.ware("0020", "OPEN", "1", "10", "500");
  // The rate of 1 is a decoy: a wrong fall back to it would cost BOUGHT 2 instead of 140 or 120,
  // and OPEN 4 instead of 200.
  y.ware("0030", "BOUGHT", "1", "10", "500");
  y.ware("0040", "NOTED", "1");
  y.ware("0050", "DEBIT", "10");
  y.ware("0060", "VOID", "10");
  y.row("billdata", "S", 1, D(5, 2), "0010", "5", "300");
  y.row("billdata", "S", 2, D(5, 2), "0020", "4", "260");
  y.row("billdata", "S", 3, D(5, 2), "0030", "2", "200");
  y.row("purdata", "P", 1, D(5, 1), "0030", "10", "700", {{"id_rate", value(sd("70"))}});
  // Dated after the period, so neither method may use it. The last rate stays 70, and the average
  // stays (500 + 700) / (10 + 10) = 60; with this purchase it would be 2200 / 30.
  y.row("purdata", "P", 2, D(1, 10), "0030", "10", "1000", {{"id_rate", value(sd("100"))}});
  y.row("billdata", "S", 4, D(5, 2), "0040", "3", "90");
  // The credit note takes back the full 3 pieces and 90, so NOTED nets to nothing and has no row.
  y.row("srdata", "C", 1, D(5, 9), "0040", "3", "90");
  // The taxable 40 is used in place of the amount 50, and the debit note adds to the sale: 2 + 1 =
  // 3 pieces and 40 + 20 = 60.
  y.row("billdata", "S", 5, D(5, 2), "0050", "2", "50", {{"id_taxable", value(sd("40"))}});
  y.row("srdata", "D", 2, D(5, 9), "0050", "1", "20");
  y.row("billdata", "S", 6, D(5, 2), "0060", "2", "50", {{"id_cancel", value("Y")}});
  struct one {
    bool average;
    std::vector<std::string> want;
  };
  // Without purchases the last rate falls back first on opening stock, 500 / 10 = 50 for OPEN,
  // then on the item's own rate, 40 for NOBUY. The average has no such second step: NOBUY and
  // DEBIT cost 0.00 and their whole sale shows as profit.
  const std::vector<one> cases = {
      {false,
       {"1|BOUGHT|2.000|200.00|140.00|60.00", "2|DEBIT|3.000|60.00|30.00|30.00",
        "3|NOBUY|5.000|300.00|200.00|100.00", "4|OPEN|4.000|260.00|200.00|60.00"}},
      {true,
       {"1|BOUGHT|2.000|200.00|120.00|80.00", "2|DEBIT|3.000|60.00|0.00|60.00",
        "3|NOBUY|5.000|300.00|0.00|300.00", "4|OPEN|4.000|260.00|200.00|60.00"}},
  };
  for (const one& c : cases) {
    table::area& t = itmpf_report(*y.s, {D(4, 1), D(12, 31), "", c.average});
    EXPECT_EQ(rows_of(t, {"srn", "iname", "sqty", "samt", "pamt", "pl"}), c.want) << c.average;
  }
}

}  // namespace
}  // namespace vemo::salesreports::analysis
