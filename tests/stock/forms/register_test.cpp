// The stock rebuild runs by name, as the billing menus open it.
#include "stock/forms/register.h"

#include "../../data/year_fixture.h"
#include "data/open.h"
#include "startup/names.h"
#include "stock/stkupdt.h"
#include "support/harness.h"
#include "support/services.h"
#include "support/template_year.h"

namespace vemo::stock {
namespace {

using table::value;

// Checks that the stock rebuild becomes available under its name once registered, and that opening
// it recalculates an item's closing stock from its opening stock and movements. The harness is the
// first base because its session must exist before the services are built on it.
class stock_register_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  stock_register_test() : with_services(ses) {}
};

TEST_F(stock_register_test, stkupdt_runs_by_name) {
  EXPECT_FALSE(prog.forms().has(startup::names::stkupdt));
  register_names(prog, sv);
  ASSERT_TRUE(prog.forms().has(startup::names::stkupdt));
  // The year's tables must be in the folder before the session opens them below.
  vemo::testing::copy_template_year(dir);
  ses.use("items").append({{"item_code", value("0010")},
                           {"item_desc", value("SOAP")},
                           {"item_oqty", value(base::decimal(4))}});
  ses.use("mr_trn").append(
      {{"mrt_icode", value("0010")}, {"mrt_io", value("I")}, {"mrt_qty", value(base::decimal(6))}});
  prog.forms().open(startup::names::stkupdt);
  table::area& items = *ses.find("items");
  items.go(2);  // past the template's placeholder item
  ASSERT_EQ(items.get("item_code").text(), "0010");
  // Opening stock 4 plus the inward movement of 6 gives 10.
  EXPECT_EQ(items.get("item_cls").number(), base::decimal(10));
  EXPECT_EQ(msg.log().back().text, stock_done);
}

}  // namespace
}  // namespace vemo::stock
