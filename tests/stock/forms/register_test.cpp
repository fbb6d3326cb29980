// The stock rebuild runs by name, as the billing menus open it.
#include "stock/forms/register.h"

#include "../../data/year_fixture.h"
#include "data/open.h"
#include "startup/names.h"
#include "stock/stkupdt.h"
#include "support/harness.h"
#include "support/services.h"

namespace vemo::stock {
namespace {

using table::value;

class stock_register_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  stock_register_test() : with_services(ses) {}
};

TEST_F(stock_register_test, stkupdt_runs_by_name) {
  EXPECT_FALSE(prog.forms().has(startup::names::stkupdt));
  register_names(prog, sv);
  ASSERT_TRUE(prog.forms().has(startup::names::stkupdt));
  auto make = [&](const char* name, std::vector<data::column> cols) {
    table::dbf_store::create(table::disk(), (dir / (std::string(name) + ".dbf")).string(),
                             data::layout(cols), table::table_format::older);
  };
  make("printset", {{"gluto", 'C', 1}});
  make("items", {{"item_code", 'C', 4},
                 {"item_desc", 'C', 30},
                 {"item_oqty", 'N', 10, 3},
                 {"item_cls", 'N', 12, 3}});
  make("mr_trn", {{"mrt_icode", 'C', 4},
                  {"mrt_date", 'D'},
                  {"mrt_io", 'C', 1},
                  {"mrt_nart", 'C', 30},
                  {"mrt_qty", 'N', 12, 3}});
  ses.use("items").append({{"item_code", value("0001")},
                           {"item_desc", value("SOAP")},
                           {"item_oqty", value(base::decimal(4))}});
  ses.use("mr_trn").append(
      {{"mrt_icode", value("0001")}, {"mrt_io", value("I")}, {"mrt_qty", value(base::decimal(6))}});
  prog.forms().open(startup::names::stkupdt);
  table::area& items = *ses.find("items");
  items.go_top();
  EXPECT_EQ(items.get("item_cls").number(), base::decimal(10));
  EXPECT_EQ(msg.log().back().text, stock_done);
}

}  // namespace
}  // namespace vemo::stock
