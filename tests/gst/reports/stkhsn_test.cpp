// The HSN stock report over a fixture year: the rows in the order of the passes,
// the opening carried by the earlier movements, opening and closing at cost, the
// notes of both sides.
#include "gst/reports/stkhsn.h"

#include <gtest/gtest.h>

#include "../print_year.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

struct stkhsn_test : ::testing::Test {
  print_year y{"gst_stkhsn"};
  const base::date before{2024, 4, 10}, within{2024, 5, 15};

  void add(const char* table, const char* hsn, const char* qty, const char* amt, base::date d,
           const char* vr = "", const char* cancel = "") {
    const bool sale = std::string_view(table) == "billdata";
    table::area& t = data::open(*y.s, table);
    table::changes c;
    for (auto& kv : table::changes{{"id_hsn", value(hsn)},
                                   {"id_qty", value(dec(qty))},
                                   {sale ? "id_taxable" : "id_amt", value(dec(amt))},
                                   {"id_date", value(d)},
                                   {"id_vr", value(vr)},
                                   {"id_cancel", value(cancel)}})
      if (t.column(kv.first) >= 0) c.push_back(kv);
    t.append(c);
  }
};

TEST_F(stkhsn_test, rows_pass_by_pass_with_opening_and_closing_at_cost) {
  auto& items = y.s->select("items");
  items.locate([](const table::area& i) { return i.get("item_code").text() == "I001"; });
  items.replace({{"item_opval", value(dec("1000"))}, {"item_oqty", value(dec("10"))}});  // HSN 1001
  items.append({{"item_code", value("I002")},
                {"hsn", value("1001")},
                {"item_oqty", value(dec("5"))},
                {"item_opval", value(dec("500"))}});
  items.append({{"item_code", value("I003")}, {"hsn", value("0909")}});
  // An opening value without a quantity stands as it is.
  items.append(
      {{"item_code", value("I004")}, {"hsn", value("0808")}, {"item_opval", value(dec("200"))}});
  // Before the period: a sale takes its quantity out, at cost, a cancelled one
  // nothing; a sale credit note brings its quantity back, a debit note takes it
  // (a new code); a purchase adds its quantity and cost (a new code).
  add("billdata", "1001", "2", "300", before);
  add("billdata", "1001", "9", "900", before, "G", "Y");
  add("srdata", "1001", "1", "150", before, "C");
  add("srdata", "3003", "2", "40", before, "D");
  add("srdata", "1001", "7", "77", before, "C", "Y");
  add("purdata", "0909", "3", "300", before);
  // Within it: sales at their taxable value, a code summing to 0, lines without a
  // code, codes longer than 12, purchase notes (a cancelled credit note counts).
  add("billdata", "1001", "4", "800", within);
  add("billdata", "2002", "1", "50", within);
  add("billdata", "5005", "0", "0", within);
  add("billdata", "", "1", "80", within);
  add("srdata", "2002", "1", "5", within, "C");
  add("srdata", "2002", "1", "8", within, "D");
  add("purdata", "1001", "5", "400", within);
  add("billdata", "123456789012345", "1", "70", within);
  add("billdata", "123456789012", "1", "60", within);
  add("prdata", "1001", "1", "25", within, "D");
  add("prdata", "4004", "1", "10", within, "C", "Y");
  add("prdata", "", "1", "10", within, "C");

  table::area& stk = stkhsn(*y.s, base::date(2024, 5, 1), base::date(2024, 5, 31));
  std::vector<std::string> got;
  stk.scan([&](table::area& a) {
    std::string l = a.get("sno").number().str(0) + " " + base::alltrim(a.get("hsnnm").text());
    for (const char* c : {"opqty", "opval", "purqty", "purval", "saleqty", "saleval", "stkqty",
                          "stkval"})
      l += " " + a.get(c).number().str(c[std::string_view(c).size() - 3] == 'q' ? 3 : 2);
    got.push_back(l);
  });
  EXPECT_EQ(got, (std::vector<std::string>{
                     "1 0808 0.000 200.00 0.000 0.00 0.000 0.00 0.000 200.00",
                     // 15 at 100 less 1 gone; closing 14 at 1775 / 18, never 1400 + 375 - 800.
                     "2 1001 14.000 1400.00 4.000 375.00 4.000 800.00 14.000 1380.56",
                     "3 3003 -2.000 0.00 0.000 0.00 0.000 0.00 -2.000 0.00",
                     "4 0909 3.000 300.00 0.000 0.00 0.000 0.00 3.000 300.00",
                     // Codes first met in the same pass, in ascending order.
                     "5 123456789012 0.000 0.00 0.000 0.00 1.000 60.00 -1.000 0.00",
                     "6 123456789012345 0.000 0.00 0.000 0.00 1.000 70.00 -1.000 0.00",
                     "7 2002 0.000 0.00 0.000 0.00 1.000 53.00 -1.000 0.00",
                     "8 4004 0.000 0.00 1.000 10.00 0.000 0.00 1.000 10.00",
                 }));

  // From the year's first date only the opening stock makes the opening.
  table::area& first = stkhsn(*y.s, base::date(2024, 4, 1), base::date(2024, 5, 31));
  first.go_top();
  first.skip();
  EXPECT_EQ(base::alltrim(first.get("hsnnm").text()), "1001");
  EXPECT_EQ(first.get("opval").number(), dec("1500"));
  EXPECT_EQ(first.get("saleqty").number(), dec("5"));     // 2 + 4 less the credit note's 1
  EXPECT_EQ(first.get("saleval").number(), dec("950"));   // 300 + 800 less its 150
}

}  // namespace
}  // namespace vemo::gst
