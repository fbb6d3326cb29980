// The challan print of a challan list and the purchase order look-up by number.
#include "gst/side/challans.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "gst/sales/sale_year.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;

// Two items share the text BLUE PEN under different codes, and chldata holds lines of kinds G and
// H. The print takes its challans from the cursor tmpsale1, so that has to be open in the session
// before challan_detail is called.
class challans : public ::testing::Test {
 protected:
  challans() {
    table::area& items = y.area("items");
    items.append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
    items.append({{"item_code", "0014"}, {"item_desc", "BLUE PEN"}});
    line("G", 1, "0012", "FINE", 5, 50);
    line("G", 1, "0099", "LOOSE REFILL", 2, 4);  // the item is gone
    line("H", 2, "0012", "FINE", 40, 400);        // another kind
    line("G", 2, "0014", "FINE", 3, 33);          // same text under another code
    line("G", 3, "0012", "FINE", 70, 700);        // its challan is filtered out
    table::structure l;
    l.add("bno", 'N', 5);
    l.add("date", 'D', 8);
    l.add("pname", 'C', 50);
    table::area& list = y.s->create_cursor("tmpsale1", l);
    for (long n : {1, 2, 3})
      list.append({{"bno", value(static_cast<long long>(n))},
                   {"date", date(2024, 8, int(n))},
                   {"pname", "LOCAL DEALER"}});
    // Challan 3 stays in the cursor and is only hidden; a print that passed over the filter would
    // show its quantity of 70.
    list.set_filter([](const table::area& a) { return a.get("bno").number() != decimal(3); });
  }
  void line(const char* kind, long num, const char* code, const char* desc, int qty, int amt) {
    y.area("chldata").append({{"id_vr", kind},
                              {"id_num", value(static_cast<long long>(num))},
                              {"id_icode", code},
                              {"id_idesc", desc},
                              {"id_qty", value(decimal(qty))},
                              {"id_amt", value(decimal(amt))}});
  }
  // desc | icode | iname | iqty | iamt of every row.
  static std::vector<std::string> rows(table::area& c) {
    std::vector<std::string> out;
    // Only trailing blanks are cut, so the blank that joins item name and line text stays in front
    // of LOOSE REFILL, whose item has no name to give.
    for (c.go_top(); !c.eof(); c.skip())
      out.push_back(base::rtrim(c.get("desc").text()) + "|" + base::rtrim(c.get("icode").text()) +
                    "|" + base::rtrim(c.get("iname").text()) + "|" +
                    c.get("iqty").number().str(3) + "|" + c.get("iamt").number().str(2));
    return out;
  }

  testing::sale_year y{"gst_side_chl"};
};

TEST_F(challans, detail_heads_each_challan_and_summary_adds_by_item_text) {
  // Each challan gives a heading row with zero figures, then its lines. The line of H 2 shares its
  // number with G 2 and must not appear under it.
  EXPECT_EQ(rows(challan_detail(*y.s, "G", challan_print::detail)),
            (std::vector<std::string>{
                "Chl No. 1 DT. 01/08/2024 , LOCAL DEALER|||0.000|0.00",
                "|0012|BLUE PEN FINE|5.000|50.00",
                "|0099| LOOSE REFILL|2.000|4.00",
                "Chl No. 2 DT. 02/08/2024 , LOCAL DEALER|||0.000|0.00",
                "|0014|BLUE PEN FINE|3.000|33.00",
            }));
  // 5 and 3 of one item text give one row of 8, with the code of the last line.
  EXPECT_EQ(rows(challan_detail(*y.s, "G", challan_print::summary)),
            (std::vector<std::string>{
                "|0014|BLUE PEN FINE|8.000|83.00",
                "|0099| LOOSE REFILL|2.000|4.00",
            }));
}

TEST_F(challans, texts_are_cut_to_the_cursor) {
  table::area& list = *y.s->find("tmpsale1");
  list.go_top();
  list.replace("pname", value(std::string(50, 'P')));
  line("G", 1, "0012", std::string(60, 'D').c_str(), 1, 1);
  table::area& c = challan_detail(*y.s, "G", challan_print::detail);
  c.go_top();
  // The heading has 27 characters before the party name, so of the 50 P's only 23 fit into the
  // column.
  EXPECT_EQ(base::rtrim(c.get("desc").text()),
            ("Chl No. 1 DT. 01/08/2024 , " + std::string(50, 'P')).substr(0, 50));
  // Row 1 is the heading and rows 2 and 3 are the lines from the fixture, which puts the long line
  // at row 4. BLUE PEN and its blank take 9 characters, leaving room for 41 D's.
  c.go(4);
  EXPECT_EQ(c.get("iname").text(), ("BLUE PEN " + std::string(60, 'D')).substr(0, 50));
}

TEST_F(challans, without_a_list_nothing_is_printed) {
  // A missing cursor is no error: the result is a cursor without rows.
  y.s->close("tmpsale1");
  EXPECT_EQ(challan_detail(*y.s, "G", challan_print::detail).reccount(), 0u);
}

TEST_F(challans, find_order_by_kind_and_number_or_the_last_row) {
  table::area& po = y.area("pomst");
  for (auto [kind, num] : {std::pair{"G", 4LL}, {"H", 12LL}, {"G", 9LL}})
    po.append({{"im_vr", kind}, {"im_num", value(num)}});
  // Starts on row 1, so standing on row 3 afterwards is the work of find_order.
  po.go_top();
  order_found f = find_order(*y.s, "G", 9);
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.num, 9);
  EXPECT_EQ(po.recno(), 3u);
  EXPECT_EQ(po.current_order(), nullptr);  // the caller's order is kept
  // G 12 is not there (H 12 is): the last row's number.
  f = find_order(*y.s, "G", 12);
  // The fallback goes by the order of the rows: row 3 was appended last, whereas sorted by kind
  // and number the last would be H 12. A caller has to look at found, since num is filled either
  // way.
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.num, 9);
  EXPECT_EQ(po.recno(), 3u);
  f = find_order(*y.s, "H", 12);
  EXPECT_TRUE(f.found);
  EXPECT_EQ(po.recno(), 2u);
}

}  // namespace
}  // namespace vemo::gst::side
