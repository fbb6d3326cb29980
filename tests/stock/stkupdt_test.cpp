/*
 * Checks the rebuild of the item totals from the stock rows, on small tables made afresh for each
 * test. The fixture fills items with outdated totals and mr_trn with rows that each exercise one
 * rule, then a test runs stkupdt and compares the stored figures with a hand-worked table. One
 * test runs with printset empty, the other with its gluto flag set to "Y", which changes only how
 * free goods affect the closing stock. The comparison reads the items table that stkupdt leaves
 * open, so it has to come after the run.
 */
#include "stock/stkupdt.h"

#include <gtest/gtest.h>

#include "../data/year_fixture.h"
#include "data/open.h"
#include "runtime/scripted_messages.h"

namespace vemo::stock {
namespace {

using base::decimal;
using testing::changes;
using testing::value;

// Figures are kept as text and parsed when compared, so fractions such as 18.667 are exact
// decimals.
struct totals {
  const char* code;
  const char* oqty;
  const char* add;
  const char* sale;
  const char* fsale;
  const char* cls;
};

class stkupdt_test : public ::testing::Test {
 protected:
  stkupdt_test() : f("vemo_stkupdt") {
    f.make("printset", {{"gluto", 'C', 1}});
    f.make("items", {{"item_code", 'C', 4},
                     {"item_desc", 'C', 40},
                     {"item_oqty", 'N', 10, 3},
                     {"item_pack", 'N', 10, 3},
                     {"showstk", 'C', 1},
                     {"item_add", 'N', 12, 3},
                     {"item_sale", 'N', 12, 3},
                     {"item_fsale", 'N', 10, 2},
                     {"item_cls", 'N', 12, 3}});
    f.make("mr_trn", {{"mrt_icode", 'C', 4},
                      {"mrt_date", 'D'},
                      {"mrt_io", 'C', 1},
                      {"mrt_nart", 'C', 30},
                      {"mrt_qty", 'N', 12, 3},
                      {"mrt_free", 'N', 12, 3},
                      {"mrt_sptag", 'C', 2}});
    // The last argument is put into both item_add and item_cls as a wrong starting value. A
    // rebuild that added to the stored totals instead of replacing them would carry the 99 along.
    auto item = [](const char* code, const char* name, const char* oqty, const char* pack,
                   const char* show, const char* stale) {
      return changes{{"item_code", value(code)},
                     {"item_desc", value(name)},
                     {"item_oqty", value(decimal::parse(oqty))},
                     {"item_pack", value(decimal::parse(pack))},
                     {"showstk", value(show)},
                     {"item_add", value(decimal::parse(stale))},
                     {"item_cls", value(decimal::parse(stale))}};
    };
    f.rows("items",
           {item("0001", "SOAP", "10", "0", "Y", "99"), item("0002", "OIL", "7", "0", "N", "99"),
            item("0003", "RICE", "20", "3", "Y", "0"), item("0004", "SALT", "0", "0", "", "5"),
            item("0005", "TEA", "4", "0", "Y", "0"),
            item("0006", "a.<<CREATE NEW ITEMS>>", "0", "0", "", "0")});
    auto row = [](const char* code, const char* io, const char* qty, const char* free = "0",
                  const char* tag = "") {
      return changes{{"mrt_icode", value(code)},
                     {"mrt_date", value(base::date(2024, 5, 1))},
                     {"mrt_io", value(io)},
                     {"mrt_qty", value(decimal::parse(qty))},
                     {"mrt_free", value(decimal::parse(free))},
                     {"mrt_sptag", value(tag)}};
    };
    // Case matters differently by column: "i" counts as inward like "I", but only "NO" in capitals
    // makes a row be passed over. Type "S" is counted as sold just as "O" is. Item 0009 does not
    // exist, so its row must change nothing.
    f.rows("mr_trn",
           {row("0001", "I", "5"), row("0001", "O", "3"), row("0001", "O", "2", "0", "NO"),
            row("0002", "I", "6"), row("0002", "O", "1", "1"), row("0003", "i", "2.5"),
            row("0003", "S", "1", "4"), row("0003", "O", "1.5", "0", "no"),
            row("0004", "O", "1", "2"), row("0009", "I", "50")});
  }

  void check(const std::vector<totals>& want) {
    table::area& items = *f.s.find("items");
    // Seeking by code needs this order, and setting it replaces the one stkupdt left. Assertions
    // about the order or position after the run must therefore come before the call to check.
    data::set_order(items, "item_code");
    for (const totals& t : want) {
      SCOPED_TRACE(t.code);
      ASSERT_TRUE(items.seek(value(t.code)));
      EXPECT_EQ(items.get("item_oqty").number(), decimal::parse(t.oqty));
      EXPECT_EQ(items.get("item_add").number(), decimal::parse(t.add));
      EXPECT_EQ(items.get("item_sale").number(), decimal::parse(t.sale));
      EXPECT_EQ(items.get("item_fsale").number(), decimal::parse(t.fsale));
      EXPECT_EQ(items.get("item_cls").number(), decimal::parse(t.cls));
    }
  }

  testing::upkeep_folder f;
  runtime::scripted_messages msg;
};

// Closing is opening + added - sold, for 0001 10 + 5 - 3 = 12. Free goods are totalled apart in
// item_fsale and leave closing alone here: 0003 ends at 20 + 2.5 - 2.5 = 20 despite its 4 free.
TEST_F(stkupdt_test, rebuilds_every_item_from_its_stock_rows) {
  f.s.use("vou_trn", "left_open");
  stkupdt(f.s, msg);
  EXPECT_FALSE(f.s.used("left_open")) << "every table is closed first";
  for (const char* t : {"printset", "items", "mr_trn"}) EXPECT_TRUE(f.s.used(t)) << t;
  table::area& items = *f.s.find("items");
  EXPECT_TRUE(items.eof());
  EXPECT_EQ(items.current_order()->name(), "item_desc");
  EXPECT_EQ(f.s.find("mr_trn")->current_order()->name(), "mrticdt");
  // Stops the test when the count is wrong, since the next two lines index into the log.
  ASSERT_EQ(msg.log().size(), 2u);
  EXPECT_EQ(msg.log()[0].text, stock_wait);
  EXPECT_EQ(msg.log()[1].text, stock_done);
  check({{"0001", "10", "5", "3", "0", "12"},      // the row tagged NO is passed over
         {"0002", "0", "0", "0", "0", "0"},        // not in stock: all zero, the opening too
         {"0003", "20", "2.5", "2.5", "4", "20"},  // "no" is not the tag; "i" is inward
         {"0004", "0", "0", "1", "2", "-1"},       // a blank showstk keeps the item in stock
         {"0005", "4", "0", "0", "0", "4"},        // no rows: closing is the opening
         {"0006", "0", "0", "0", "0", "0"}});
}

// Free goods now lower the closing stock too, after division by the packing: 20 + 2.5 - 2.5 -
// 1.333 = 18.667. With a packing of 0 nothing is divided, giving 0 - 1 - 2 = -3. Item 0001 has no
// free goods and stays at 12.
TEST_F(stkupdt_test, free_goods_mode_takes_the_free_quantity_off_in_packs) {
  f.rows("printset", {{{"gluto", value("Y")}}});
  stkupdt(f.s, msg);
  check({{"0001", "10", "5", "3", "0", "12"},
         {"0003", "20", "2.5", "2.5", "4", "18.667"},  // 4 free / 3 a pack = 1.333
         {"0004", "0", "0", "1", "2", "-3"}});         // packing 0: the free quantity itself
}

}  // namespace
}  // namespace vemo::stock
