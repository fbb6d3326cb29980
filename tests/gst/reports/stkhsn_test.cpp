// The HSN stock report over a fixture year: the rows in the order of the passes,
// the opening value carried by the earlier movements, the notes of both sides.
#include "gst/reports/stkhsn.h"

#include <gtest/gtest.h>

#include "../print_year.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

struct stkhsn_test : ::testing::Test {
  print_year y{"gst_stkhsn"};
  const base::date before{2024, 4, 10}, within{2024, 5, 15};

  void add(const char* table, const char* hsn, const char* amt, base::date d, const char* vr = "",
           const char* cancel = "") {
    const bool sale = std::string_view(table) == "billdata";
    table::area& t = data::open(*y.s, table);
    table::changes c;
    for (auto& kv : table::changes{{"id_hsn", value(hsn)},
                                   {sale ? "id_taxable" : "id_amt", value(dec(amt))},
                                   {"id_date", value(d)},
                                   {"id_vr", value(vr)},
                                   {"id_cancel", value(cancel)}})
      if (t.column(kv.first) >= 0) c.push_back(kv);
    t.append(c);
  }
};

TEST_F(stkhsn_test, rows_pass_by_pass_with_the_opening_value_carried) {
  auto& items = y.s->select("items");
  items.locate([](const table::area& i) { return i.get("item_code").text() == "I001"; });
  items.replace("item_opval", value(dec("1000")));  // WHEAT, HSN 1001
  items.append(
      {{"item_code", value("I002")}, {"hsn", value("1001")}, {"item_opval", value(dec("500"))}});
  items.append({{"item_code", value("I003")}, {"hsn", value("0909")}});
  // Before the period: a sale lowers, a cancelled one does not; a sale credit note
  // raises, a debit note lowers (a new code); a purchase raises (a new code).
  add("billdata", "1001", "100", before);
  add("billdata", "1001", "900", before, "G", "Y");
  add("srdata", "1001", "30", before, "C");
  add("srdata", "3003", "40", before, "D");
  add("srdata", "1001", "77", before, "C", "Y");
  add("purdata", "0909", "300", before);
  // Within it: sales, a code summing to 0, lines without a code, codes longer
  // than 12, purchase notes (a cancelled credit note counts).
  add("billdata", "1001", "200", within);
  add("billdata", "2002", "50", within);
  add("billdata", "5005", "0", within);
  add("billdata", "", "80", within);
  add("srdata", "2002", "5", within, "C");
  add("srdata", "2002", "8", within, "D");
  add("purdata", "1001", "400", within);
  add("billdata", "123456789012345", "70", within);
  add("billdata", "123456789012", "60", within);
  add("prdata", "1001", "25", within, "D");
  add("prdata", "4004", "10", within, "C", "Y");
  add("prdata", "", "10", within, "C");

  table::area& stk = stkhsn(*y.s, base::date(2024, 5, 1), base::date(2024, 5, 31));
  std::vector<std::string> got;
  stk.scan([&](table::area& a) {
    std::string l = a.get("sno").number().str(0) + " " + base::alltrim(a.get("hsnnm").text());
    for (const char* c : {"opval", "purval", "saleval", "stkval"})
      l += " " + a.get(c).number().str();
    got.push_back(l);
  });
  EXPECT_EQ(got, (std::vector<std::string>{
                     "1 1001 1430.00 375.00 200.00 1605.00",
                     "2 3003 -40.00 0.00 0.00 -40.00",
                     "3 0909 300.00 0.00 0.00 300.00",
                     // Codes first met in the same pass, in ascending order.
                     "4 123456789012 0.00 0.00 60.00 -60.00",
                     "5 123456789012345 0.00 0.00 70.00 -70.00",
                     "6 2002 0.00 0.00 53.00 -53.00",
                     "7 4004 0.00 10.00 0.00 10.00",
                 }));

  // From the year's first date only the opening stock values make the opening value.
  table::area& first = stkhsn(*y.s, base::date(2024, 4, 1), base::date(2024, 5, 31));
  first.go_top();
  EXPECT_EQ(base::alltrim(first.get("hsnnm").text()), "1001");
  EXPECT_EQ(first.get("opval").number(), dec("1500"));
  EXPECT_EQ(first.get("saleval").number(), dec("270"));  // 100 + 200 less the credit note 30
}

}  // namespace
}  // namespace vemo::gst
