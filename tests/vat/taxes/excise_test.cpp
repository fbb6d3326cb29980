// The excise register and the monthly report on a small group year: a table
// of periods with the rows each gives, the running balance against a plain
// recompute from the stock rows and bill lines, and the thirteen month rows.
#include "vat/taxes/excise.h"

#include <map>

#include "data/open.h"
#include "tax_year.h"

namespace vemo::vat::taxes {
namespace {

using base::decimal;
using testing::dmy;
using testing::sd;
using table::value;

// GoogleTest builds the fixture anew for each test, so a test may change the year without touching
// the next one. Group G1 opens with 10 + 5 = 15 and its seven movement days carry the balance to
// 21. G2 moves on some of the same dates to show that another group's stock stays out.
class excise_test : public ::testing::Test {
 protected:
  excise_test() : y("excise") {
    y.group("G1", "OILS");
    y.group("G2", "SOAPS");
    y.item("0010", "MUSTARD OIL", "G1", "10");
    y.item("0020", "COCONUT OIL", "G1", "5");
    y.item("0030", "BATH SOAP", "G2", "100");
    // Writes one mr_trn row directly, with no document posted, so a case can pair whatever
    // direction and type it needs. The quantity is stored positive; the direction in mrt_io gives
    // it its sign.
    auto stock = [&](const char* code, base::date d, const char* io, const char* type,
                     const char* qty, const char* amt) {
      testing::stock_year::rows(*y.s, "mr_trn",
                                {{{"mrt_date", value(d)}, {"mrt_io", value(io)},
                                  {"mrt_type", value(type)}, {"mrt_icode", value(code)},
                                  {"mrt_qty", value(sd(qty))}, {"mrt_amt", value(sd(amt))}}});
    };
    // A sale leaves two traces, an O row of type SL in the stock table and a bill line of the same
    // quantity. Counting both would show 4 issued on 10/04 instead of 2.
    auto sale = [&](const char* code, base::date d, const char* qty, const char* amt) {
      stock(code, d, "O", "SL", qty, amt);
      y.line("billdata", "G", d, code, qty, amt);
    };
    stock("0010", dmy(1, 4, 2024), "I", "PV", "5", "500");   // before the period
    sale("0010", dmy(2, 4, 2024), "1", "120");               // before the period
    sale("0010", dmy(10, 4, 2024), "2", "240");              // counted once, as an issue
    // The lower-case direction has to match as well as "O" does. Since the type is not SL, the
    // register shows this row as a receipt of -1, not among the issues.
    stock("0010", dmy(10, 4, 2024), "o", "PR", "1", "100");  // a purchase return
    stock("0020", dmy(12, 4, 2024), "I", "PV", "3", "300");
    stock("0030", dmy(12, 4, 2024), "I", "PV", "50", "50");  // another group
    sale("0030", dmy(14, 4, 2024), "5", "50");
    stock("0020", dmy(20, 4, 2024), "O", "SR", "2", "200");  // receipts -2 ...
    sale("0020", dmy(20, 4, 2024), "2", "260");              // ... issues 2: still listed
    stock("0010", dmy(3, 1, 2025), "I", "PV", "7", "700");
    sale("0020", dmy(4, 2, 2025), "1", "130");
    // The day's excise bills, whatever their items.
    using M = std::vector<std::pair<std::string, std::string>>;
    // The register's assessable value is gross less discounts over the day's E bills: (1000 - 10)
    // + (500 - 5) = 1485, with excise 100 + 50 = 150. The G bill of 700 on the same day adds
    // nothing.
    y.header("billmst", "E", 1, dmy(10, 4, 2024), "0101",
             M{{"im_grs_amt", "1000"}, {"im_dis1amt", "10"}, {"im_examt", "100"},
               {"im_eduamt", "2"}, {"im_shamt", "1"}});
    y.header("billmst", "E", 2, dmy(10, 4, 2024), "0102",
             M{{"im_grs_amt", "500"}, {"im_dis4amt", "5"}, {"im_examt", "50"}, {"im_eduamt", "1"}});
    y.header("billmst", "G", 3, dmy(10, 4, 2024), "0102", M{{"im_grs_amt", "700"}});
    // G1 does not move on 14/04, so the register has no row for that day and this bill's 300 and
    // 30 appear nowhere.
    y.header("billmst", "E", 4, dmy(14, 4, 2024), "0102", M{{"im_grs_amt", "300"}, {"im_examt", "30"}});
    y.s->close_all();
    data::open_all(*y.s, {"billmst", "billdata", "mr_trn"});
  }

  std::vector<std::string> register_rows(base::date from, base::date to) {
    std::vector<std::string> out;
    table::area& c = rgreg(*y.s, {"G1", from, to});
    for (c.go_top(); !c.eof(); c.skip()) {
      std::string r = c.number("sn").str() + "|" + c.day("date").dmy();
      for (const char* f : {"opqty", "recd", "totqty", "issqty", "assval", "ex_amt", "edu_amt",
                            "sh_amt", "balqty"})
        r += "|" + c.number(f).normalized().str();
      out.push_back(r);
    }
    return out;
  }

  testing::tax_year y;
};

TEST_F(excise_test, register_as_a_table_of_periods) {
  struct period_case {
    const char* what;
    base::date from, to;
    std::vector<std::string> rows;
  };
  // The opening of the first case is 15 + 5 - 1 = 19, from the two movements before the From date.
  // On 10/04 it goes 19 - 1 = 18, less 2 issued = 16, and 16 opens the next row. On 20/04 receipts
  // of -2 and issues of 2 add up to zero, so a filter on their sum would lose the day.
  const std::vector<period_case> cases = {
      {"a late first movement keeps the opening; a sale once; a return lowers the receipts; "
       "all excise bills of the day; a day whose receipts are minus its issues is listed",
       dmy(5, 4, 2024), dmy(30, 4, 2024),
       {"1|10/04/2024|19|-1|18|2|1485|150|3|1|16", "2|12/04/2024|16|3|19|0|0|0|0|0|19",
        "3|20/04/2024|19|-2|17|2|0|0|0|0|15"}},
      {"no movement: one row of the From date with its opening", dmy(1, 5, 2024),
       dmy(31, 5, 2024), {"1|01/05/2024|15|0|15|0|0|0|0|0|15"}},
  };
  for (const period_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(register_rows(c.from, c.to), c.rows);
  }
}

TEST_F(excise_test, running_balance_equals_a_plain_recompute) {
  std::map<std::string, decimal> opening;
  // The map gives the opening quantities and also serves as the set of the group's item codes: the
  // loops below skip a row whose code is not in it.
  for (const auto& it : y.plain("items"))
    if (testing::txt(it, "item_grpcd") == "G1")
      opening[testing::txt(it, "item_code")] = testing::num(it, "item_oqty");
  std::map<base::date, decimal> change;  // the group's movement by day
  decimal start;
  for (auto& [code, q] : opening) start += q;
  const base::date from = dmy(1, 4, 2024);
  for (const auto& r : y.plain("mr_trn")) {
    if (!opening.count(testing::txt(r, "mrt_icode"))) continue;
    const bool in = base::upper(testing::txt(r, "mrt_io")) == "I";
    // Sales are left out here because the bill lines below take them off; other outward rows, such
    // as returns, count as negative receipts.
    if (!in && testing::txt(r, "mrt_type") == "SL") continue;
    change[testing::day(r, "mrt_date")] += in ? testing::num(r, "mrt_qty") : -testing::num(r, "mrt_qty");
  }
  for (const auto& l : y.plain("billdata"))
    if (opening.count(testing::txt(l, "id_icode")))
      change[testing::day(l, "id_date")] -= testing::num(l, "id_qty");
  table::area& c = rgreg(*y.s, {"G1", from, dmy(31, 3, 2025)});
  decimal bal = start;
  auto day = change.begin();
  for (c.go_top(); !c.eof(); c.skip()) {
    // Both sides run in date order. A change dated before the current row is passed over without
    // being added, so a movement day the register failed to list leaves the balance wrong from the
    // next row on.
    for (; day != change.end() && !(c.day("date") < day->first); ++day)
      if (!(day->first < c.day("date"))) bal += day->second;
    EXPECT_EQ(c.number("balqty"), bal) << c.day("date").dmy();
  }
  // One row for each day on which G1 moves: 1, 2, 10, 12 and 20 April, 3 January and 4 February.
  EXPECT_EQ(c.reccount(), 7u);
}

TEST_F(excise_test, monthly_report_has_thirteen_rows_per_item) {
  table::area& c = exmon(*y.s, "G1", "2024-2025");
  std::vector<std::string> rows;
  for (c.go_top(); !c.eof(); c.skip())
    rows.push_back(c.text("icode") + "|" + c.text("detail") + "|" + c.number("recd").normalized().str() +
                   "|" + c.number("recamt").normalized().str() + "|" +
                   c.number("issqty").normalized().str() + "|" +
                   c.number("assval").normalized().str());
  // Two items of 13 rows, an opening and twelve months. The size is asserted because the indexes
  // below would run past a shorter vector.
  ASSERT_EQ(rows.size(), 26u);  // COCONUT OIL before MUSTARD OIL; no soap
  const std::vector<std::string> coconut = {
      "0020|OPENING|5|0|0|0",        "0020|APRIL-2024|1|100|2|260", "0020|MAY-2024|0|0|0|0",
      "0020|JUNE-2024|0|0|0|0",      "0020|JULY-2024|0|0|0|0",      "0020|AUG-2024|0|0|0|0",
      "0020|SEPT-2024|0|0|0|0",      "0020|OCT-2024|0|0|0|0",       "0020|NOV-2024|0|0|0|0",
      "0020|DEC-2024|0|0|0|0",       "0020|JAN-2025|0|0|0|0",       "0020|FEB-2025|0|0|1|130",
      "0020|MARCH-2025|0|0|0|0"};
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 13), coconut);
  EXPECT_EQ(rows[13], "0010|OPENING|10|0|0|0");
  // April nets the purchase return against the purchase, 5 - 1 = 4 for 500 - 100 = 400, and adds
  // up the two sales, 1 + 2 = 3 for 120 + 240 = 360.
  EXPECT_EQ(rows[14], "0010|APRIL-2024|4|400|3|360");
  EXPECT_EQ(rows[23], "0010|JAN-2025|7|700|0|0");
}

}  // namespace
}  // namespace vemo::vat::taxes
