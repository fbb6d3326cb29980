// The stock display's lines: the stock rows of the voucher on which vou_mst stands.
#include "stock/stkshow.h"

#include <gtest/gtest.h>

#include "../ledger/books.h"
#include "data/open.h"
#include "data/schema/schema.h"

namespace vemo::stock {
namespace {

using namespace vemo::testing;

// Two stock rows match the voucher on date, number and type. The other two differ in one part
// each, a JV with the same number and a CV numbered 2, and must stay out.
TEST(stkshow, lists_the_stock_rows_of_the_voucher_shown) {
  books_folder b{"stkshow"};
  auto s = b.session();
  b.rows(*s, "items", {item("0010", "0"), item("0020", "0")});
  const base::date d(2024, 6, 5);
  auto stock = [&](const char* code, int no, const char* type, const char* qty) {
    return changes{{"mrt_icode", value(code)},
                   {"mrt_date", value(d)},
                   {"mrt_num", decimal(no)},
                   {"mrt_type", value(type)},
                   {"mrt_io", value("O")},
                   {"mrt_qty", decimal::parse(qty)},
                   {"mrt_rate", decimal::parse("12.5")},
                   {"mrt_amt", decimal::parse(qty) * decimal::parse("12.5")}};
  };
  b.rows(*s, "mr_trn",
         {stock("0010", 1, "CV", "2"), stock("0020", 1, "CV", "1.5"), stock("0010", 1, "JV", "9"),
          stock("0010", 2, "CV", "9")});
  b.rows(*s, "vou_mst",
         {{{"vm_date", value(d)}, {"vm_no", decimal(1)}, {"vm_type", value("CV")}},
          {{"vm_date", value(d)}, {"vm_no", decimal(3)}, {"vm_type", value("CV")}}});
  table::area& vm = data::open(*s, "vou_mst");
  // The voucher is not passed as an argument: stock_lines takes it from the record on which
  // vou_mst stands, so moving the record is what changes the result.
  vm.go(1);
  EXPECT_EQ(stock_lines(*s),
            (std::vector<std::string>{
                "0010| ITEM 0010                      |      2.000 |      12.50 |        25.00",
                "0020| ITEM 0020                      |      1.500 |      12.50 |        18.75"}));
  // Record 2 is voucher number 3, for which no stock row was written.
  vm.go(2);
  EXPECT_TRUE(stock_lines(*s).empty()) << "a voucher without stock rows lists none";
}

}  // namespace
}  // namespace vemo::stock
