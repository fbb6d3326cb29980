// The Code cell's trade switches without a window: several items under one bar
// code, the stock on the document date from the stock rows, a second line of an item.
#include <gtest/gtest.h>

#include "base/text.h"
#include "gst/menu/cursors.h"
#include "gst/sales/line_entry.h"
#include "gst/sales/sale_year.h"

namespace vemo::gst {
namespace {

using base::date;
using base::decimal;
using table::value;
using testing::sale_year;

// Values are given as text so that 20.5 or 8.001 reaches the decimal without passing through a
// binary double.
decimal d(const char* s) { return decimal::parse(s); }

class line_trade : public ::testing::Test {
 protected:
  // The body may use y although it is declared last in the class, because data members are
  // initialised before a constructor body runs.
  line_trade() {
    // 0101 and 0102 share the bar code 890123, while the code of 0103 merely begins with it, so a
    // lookup that matched prefixes would return one item too many.
    table::area& items = y.area("items");
    items.append({{"item_code", "0101"},
                  {"item_short", "890123"},
                  {"item_desc", "SOAP RED"},
                  {"item_mrp", d("25")},
                  {"item_rate", d("20.5")},
                  {"item_cls", d("12")},
                  {"item_oqty", d("10")}});
    items.append({{"item_code", "0102"},
                  {"item_short", "890123"},
                  {"item_desc", "SOAP BLUE"},
                  {"item_rate", d("21")}});
    items.append({{"item_code", "0103"}, {"item_short", "8901234"}, {"item_desc", "SOAP BIG"}});
    table::area& mr = y.area("mr_trn");
    // "I" rows add to the item's opening 10 and "O" rows subtract. The 100 of 0102 is large enough
    // to show at once if the rows of two items were mixed.
    struct stock_row {
      const char* code;
      date on;
      const char* io;
      const char* qty;
    } rows[] = {{"0101", date(2024, 5, 1), "I", "5"},
                {"0101", date(2024, 6, 1), "O", "3"},
                {"0101", date(2024, 6, 2), "O", "4"},
                {"0102", date(2024, 5, 1), "I", "100"},
                {"0101", date(2024, 7, 1), "I", "50"}};
    for (const auto& r : rows)
      mr.append(
          {{"mrt_icode", r.code}, {"mrt_date", r.on}, {"mrt_io", r.io}, {"mrt_qty", d(r.qty)}});
  }
  table::area& items() { return *y.s->find("items"); }
  // The item master on the item of the code.
  table::area& item(const char* code) {
    // Leaves the master standing on the found row, which later calls read as the current item.
    // EXPECT_TRUE does not stop the test, so after a miss the caller goes on with whatever row
    // locate left.
    table::area& i = items();
    EXPECT_TRUE(i.locate(
        [code](const table::area& a) { return base::alltrim(a.get("item_code").text()) == code; }));
    return i;
  }

  sale_year y{"gst_line_trade"};
};

TEST_F(line_trade, items_under_one_bar_code) {
  struct bar_case {
    const char* typed;
    std::vector<std::string> codes;
  } cases[] = {{"890123", {"0101", "0102"}}, {" 8901234 ", {"0103"}}, {"89012", {}}, {"", {}}};
  // Starts on the last row: a search running from the current row onward would miss 0101 and 0102.
  item("0103");
  for (const auto& c : cases) {
    std::vector<std::string> codes;
    // The result holds record numbers, so each has to be visited with go before its code can be
    // read. Blanks around the typed text are ignored, and a partial or empty code finds nothing.
    for (uint32_t r : same_bar_code(items(), c.typed)) {
      items().go(r);
      codes.push_back(base::alltrim(items().get("item_code").text()));
    }
    EXPECT_EQ(codes, c.codes) << c.typed;
  }
  // Description padded to 60, then MRP with two decimals, rate and item_cls with three, each
  // right-aligned behind a bar.
  EXPECT_EQ(bar_code_row(item("0101")),
            base::padr("SOAP RED", 60) + "|      25.00|     20.500|      12.000");
}

TEST_F(line_trade, stock_on_the_document_date) {
  // A row counts from its own date onward: 10 on 30 April, 10 + 5 = 15 on 1 May, 15 - 3 = 12 on 1
  // June, 12 - 4 = 8 by 30 June, and 8 + 50 = 58 once the July receipt is in.
  struct date_case {
    date on;
    const char* stock;
  } cases[] = {{date(2024, 4, 30), "10"},
               {date(2024, 5, 1), "15"},
               {date(2024, 6, 1), "12"},
               {date(2024, 6, 30), "8"},
               {date(2025, 3, 31), "58"}};
  item("0101");
  for (const auto& c : cases)
    EXPECT_EQ(stock_on_date(*y.s, items(), c.on), d(c.stock)) << c.on.dmy();

  // Stored in the line and captioned, only with the switch in a company keeping stock.
  table::area& lines = create_tmpbill(*y.s, sale_layout::tax_invoice);
  lines.append({{"id_icode", "0101"}});
  line_env e;
  e.dt = date(2024, 6, 30);
  e.org_stk = true;
  // org_stk alone gives no caption; ondtstk has to be on as well.
  EXPECT_EQ(on_date_stock(*y.s, lines, items(), e), "");
  e.ondtstk = true;
  EXPECT_EQ(on_date_stock(*y.s, lines, items(), e), "ON DATE STOCK :SOAP RED        8.000");
  // The call also writes to the current bill line, so the figure shown and the figure stored
  // agree.
  EXPECT_EQ(lines.get("ondstk").number(), d("8"));

  // The quantity cell's refusal: adding, stock kept, stk_neg "N", above the stock.
  e.stk_neg = false;
  e.adding = true;
  // Refusal starts strictly above the stock: 8.001 against 8 is refused, exactly 8 passes.
  EXPECT_TRUE(on_date_refused(e, d("8.001"), d("8")));
  EXPECT_FALSE(on_date_refused(e, d("8"), d("8")));
  // Zero passes even though it is more than a stock of -1.
  EXPECT_FALSE(on_date_refused(e, d("0"), d("-1")));
  // With adding off, 9 against a stock of 8 is let through.
  e.adding = false;
  EXPECT_FALSE(on_date_refused(e, d("9"), d("8")));
}

TEST_F(line_trade, a_second_line_of_the_item) {
  table::area& lines = create_tmpbill(*y.s, sale_layout::tax_invoice);
  lines.append({{"id_icode", "0101"}});
  lines.append({{"id_icode", "0102"}});
  lines.append({{"id_icode", "0101"}});
  lines.go(3);
  // Row 3 finds its twin in row 1. The scan has to put the row pointer back, since the caller is
  // still editing row 3.
  EXPECT_TRUE(duplicate_item(lines, "0101"));
  EXPECT_EQ(lines.recno(), 3u);
  lines.go(2);
  // The current row must not count as its own duplicate, and a blank code matches nothing.
  EXPECT_FALSE(duplicate_item(lines, "0102"));
  EXPECT_FALSE(duplicate_item(lines, "  "));
  lines.go(1);
  lines.delete_row();
  lines.go(3);
  EXPECT_FALSE(duplicate_item(lines, "0101"));  // the other line was deleted
}

TEST_F(line_trade, quantity_rules_of_the_cells) {
  table::area& lines = create_tmpbill(*y.s, sale_layout::tax_invoice);
  // The want_ fields are the quantity, TD and CD expected after the rules have run for the given
  // cell.
  struct kase {
    const char* name;
    trade_modes m;
    rule_cell cell;
    const char *qty, *bags, *pack, *rate, *tdrt, *cdrt;
    const char *want_qty, *want_td, *want_cd;
  };
  trade_modes bags_pack{.bags = true, .col_pack = true};
  trade_modes paint{.paint = true};
  trade_modes footwear{.footwear = true};
  trade_modes miskor{.miskor = true};
  trade_modes dorv{.gluto = true, .dorv = true};
  trade_modes item_disc{.item_disc = true};
  // "TD and CD": 10 x 99.99 = 999.90, 2.5 % is 24.9975, so 25.00; CD is taken on the remaining
  // 974.90, 1.5 % being 14.62. "TD backed out": 105 already contains the 5 %, so TD is 105 x 5 /
  // 105 = 5.00.
  for (const kase& k : {
           kase{"bags of a packing", bags_pack, rule_cell::quantity, "1", "4", "2.5", "10", "0",
                "0", "10", "0", "0"},
           kase{"no bags keeps the quantity", bags_pack, rule_cell::rate, "7", "0", "2.5", "10",
                "0", "0", "7", "0", "0"},
           kase{"paint in the size cell only", paint, rule_cell::detail, "1", "3", "4", "10", "0",
                "0", "12", "0", "0"},
           kase{"paint leaves the rate cell", paint, rule_cell::rate, "1", "3", "4", "10", "0", "0",
                "1", "0", "0"},
           kase{"footwear packages", footwear, rule_cell::mrp, "9", "2", "6", "10", "0", "0",
                "12", "0", "0"},
           kase{"TD and CD", miskor, rule_cell::rate, "10", "0", "0", "99.99", "2.5", "1.5", "10",
                "25.00", "14.62"},
           kase{"TD backed out of the amount", dorv, rule_cell::quantity, "1", "0", "0", "105", "5",
                "0", "1", "5.00", "0"},
           kase{"item_disc in the quantity cell", item_disc, rule_cell::quantity, "2", "0", "0",
                "50", "10", "0", "2", "10.00", "0"},
           kase{"item_disc alone in another cell", item_disc, rule_cell::rate, "2", "0", "0", "50",
                "10", "0", "2", "0", "0"},
       }) {
    SCOPED_TRACE(k.name);
    // Each case appends a line of its own and works on it as the current row, so results of
    // earlier cases do not leak in.
    lines.append({{"id_qty", d(k.qty)},
                  {"id_bags", d(k.bags)},
                  {"id_pack", d(k.pack)},
                  {"id_rate", d(k.rate)},
                  {"id_tdrt", d(k.tdrt)},
                  {"id_cdrt", d(k.cdrt)}});
    quantity_rules(lines, k.m, k.cell);
    EXPECT_EQ(lines.get("id_qty").number(), d(k.want_qty));
    EXPECT_EQ(lines.get("id_td").number(), d(k.want_td));
    EXPECT_EQ(lines.get("id_cd").number(), d(k.want_cd));
  }
}

TEST_F(line_trade, earlier_descriptions_of_the_item_for_the_party) {
  table::area& mr = y.area("mr_trn");
  // The first element spells out std::tuple because the bare braces after it give the compiler no
  // type to deduce. Blank and repeated texts, another party and another item are mixed in to be
  // filtered out.
  for (auto [party, item, desc] :
       {std::tuple{"0200", "0101", "RED 500G"}, {"0200", "0101", ""}, {"0200", "0101", "RED 1KG"},
        {"0200", "0101", "RED 500G"}, {"0300", "0101", "OTHER PARTY"}, {"0200", "0102", "BLUE"}})
    mr.append({{"mrt_acode", party}, {"mrt_icode", item}, {"mrt_idesc", desc}});
  y.area("billdata").append({{"id_ccode", "0200"}, {"id_icode", "0101"}, {"id_idesc", "BILLED"}});
  // The flag selects the source: true reads mr_trn, false reads billdata. Texts come back once
  // each, in the order first met.
  EXPECT_EQ(earlier_descriptions(*y.s, "0101", "0200", true),
            (std::vector<std::string>{"RED 500G", "RED 1KG"}));
  EXPECT_EQ(earlier_descriptions(*y.s, "0101", "0200", false),
            (std::vector<std::string>{"BILLED"}));
  EXPECT_TRUE(earlier_descriptions(*y.s, "0103", "0200", true).empty());
}

}  // namespace
}  // namespace vemo::gst
