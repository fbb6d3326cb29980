// The sticker list: the look-up of a row (12 finds 0012, a row with a Qty
// text keeps its prices, Rate4 is the purchase rate), the rows that print
// and their label runs, the two- and four-across label rows, the sheet of
// the first 13 rows, and the bars of a code.
#include <gtest/gtest.h>

#include "../item_fixture.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/stickers.h"

namespace vemo::masters::itemtools {
namespace {

using base::decimal;
using table::value;

// Makes the barstk cursor in the session. The look-up calls below get only the session, so they
// work on this cursor's current record, and a test has to move to the row first.
table::area& make_barstk(table::session& s) {
  return s.create_cursor("barstk", data::layout({{"icode", 'C', 4},
                                                 {"iname", 'C', 70},
                                                 {"isize", 'C', 50},
                                                 {"iqty", 'C', 15},
                                                 {"irow", 'N', 4},
                                                 {"imrp", 'N', 10, 2},
                                                 {"mrp2", 'N', 10, 2},
                                                 {"oldcode", 'C', 4},
                                                 {"wgt", 'N', 8, 3},
                                                 {"model", 'C', 20}}));
}

// Appends one sticker row: the count goes to irow, the rate to imrp and the MRP to mrp2. Size, Qty
// text, weight and oldcode are not given, so a test that needs them appends its own row.
void sticker(table::area& b, const char* code, int count, const char* rate = "10",
             const char* mrp = "12") {
  b.append({{"icode", value(code)},
            {"iname", value(std::string("ITEM ") + code)},
            {"irow", value(decimal(count))},
            {"imrp", value(decimal::parse(rate))},
            {"mrp2", value(decimal::parse(mrp))},
            {"model", value("M")}});
}

TEST(stickers, look_up_of_a_row) {
  table::session s(".");
  table::area& items = testing::make_items(s);
  testing::add_item(items, "0012", "GOLD SOAP",
                    {{"item_rate", value(decimal(40))},
                     {"item_rate4", value(decimal(30))},
                     {"item_rate5", value(decimal(35))},
                     {"item_mrp", value(decimal(50))},
                     {"item_wgt", value(decimal::parse("0.125"))},
                     {"item_size", value("75 GM")},
                     {"item_grpnm", value("TOILETRIES")}});
  table::area& b = make_barstk(s);
  // Both rows start with a rate of 9, so a rate taken from the item can be told from one that was
  // kept. Only the second has a Qty text.
  b.append({{"imrp", value(decimal(9))}, {"mrp2", value(decimal(8))}});
  b.append({{"iqty", value("1 PCS")}, {"imrp", value(decimal(9))}, {"irow", value(decimal(4))}});
  b.go(1);
  ASSERT_EQ(sticker_code_left(s, "12"), lookup::found);
  // The 9 and 8 give way to 30.00 from item_rate4 and 50.00 from item_mrp; item_rate5's 35 shows
  // nowhere. The row had no count and gets 1.
  take_sticker_item(s, 5);
  EXPECT_EQ(text_of(b, "icode") + "|" + text_of(b, "iname") + "|" + text_of(b, "model") + "|" +
                text_of(b, "isize") + "|" + number_of(b, "imrp").str(2) + "|" +
                number_of(b, "mrp2").str(2) + "|" + number_of(b, "wgt").str(3) + "|" +
                number_of(b, "irow").str(0) + "|" + text_of(b, "oldcode"),
            "0012|GOLD SOAP|TOILETRIES|75 GM|30.00|50.00|0.125|1|0012");
  // The take left 0012 in oldcode, and the same code entered again gives none, so a second pass
  // over the field does not ask for another take.
  EXPECT_EQ(sticker_code_left(s, "0012"), lookup::none) << "looked up already";
  b.go(2);
  ASSERT_EQ(sticker_code_left(s, "12"), lookup::found);
  take_sticker_item(s, 2);
  // The count of 4 stays too, where row 1 got a 1, and the size is not filled in although the item
  // has 75 GM.
  EXPECT_EQ(number_of(b, "imrp").str(2) + " " + number_of(b, "mrp2").str(2) + " " +
                number_of(b, "irow").str(0) + " " + text_of(b, "isize"),
            "9.00 0.00 4 ")
      << "a Qty text keeps the prices";
  b.go(1);
  EXPECT_EQ(sticker_code_left(s, "."), lookup::not_found);
}

TEST(stickers, rows_that_print_and_their_runs) {
  // A run covers two labels, and an odd one takes a run of its own: 3 gives 2 and 5 gives 3.
  for (auto [n, runs] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}})
    EXPECT_EQ(label_runs(decimal(n)), runs) << n;
  table::session s(".");
  table::area& b = make_barstk(s);
  sticker(b, "0001", 2);
  sticker(b, "0002", 0);
  sticker(b, "", 3, "0");
  sticker(b, "", 3, "5");
  std::vector<bool> prints;
  // sticker_prints judges the current record, so the cursor is walked. A count of 0 keeps row 2
  // out; rows 3 and 4 have the same count and differ only in the rate, 0 against 5.
  for (b.go_top(); !b.eof(); b.skip()) prints.push_back(sticker_prints(b));
  EXPECT_EQ(prints, (std::vector<bool>{true, false, false, true}));
}

TEST(stickers, label_rows_across) {
  table::session s(".");
  table::area& b = make_barstk(s);
  // Builds the label table and writes each record as one string. The first position uses the plain
  // column names, the later ones add their number (icode2, icode3); a position without a code
  // becomes a dash.
  auto rows_of = [&](int across) {
    table::area& l = build_barstk2(s, across);
    std::vector<std::string> out;
    for (l.go_top(); !l.eof(); l.skip()) {
      std::string r;
      for (int k = 1; k <= across; ++k) {
        const std::string sfx = k == 1 ? "" : std::to_string(k);
        const std::string c = text_of(l, "icode" + sfx);
        r += (k > 1 ? "," : "") + (c.empty() ? "-"
                                             : c + "/" + number_of(l, "irow" + sfx).str(0) + "/" +
                                                   number_of(l, "imrp" + sfx).str(0));
      }
      out.push_back(r);
    }
    return out;
  };
  sticker(b, "A", 3, "10", "12");
  sticker(b, "Z", 0);
  sticker(b, "B", 2, "20", "22");
  // Three A labels and two B labels fill five of six positions. The middle number is the record
  // number in barstk, not the count: B is record 3 because the unprinted Z still holds record 2.
  EXPECT_EQ(rows_of(2), (std::vector<std::string>{"A/1/10,A/1/10", "A/1/10,B/3/20", "B/3/20,-"}));
  b.go(3);
  b.replace("irow", value(decimal(3)));
  // Four across shows mrp2 (12 and 22) where two across showed imrp (10 and 20). Six labels now
  // need two records.
  EXPECT_EQ(rows_of(4),
            (std::vector<std::string>{"A/1/12,A/1/12,A/1/12,B/3/22", "B/3/22,B/3/22,-,-"}));
}

TEST(stickers, sheet_holds_the_first_13_rows_and_a_cleared_row_keeps_mrp_and_model) {
  table::session s(".");
  table::area& b = make_barstk(s);
  for (int i = 1; i <= 15; ++i) sticker(b, base::padl(std::to_string(i), 4, '0').c_str(), i);
  b.go(2);
  clear_row(b);
  const std::vector<std::string> ad = sticker_sheet(b);
  // 13 rows of 7 values each make 91, so row n starts at (n - 1) * 7 and its code is the value
  // after that.
  ASSERT_EQ(ad.size(), 91u);
  EXPECT_EQ(std::vector<std::string>(ad.begin(), ad.begin() + 7),
            (std::vector<std::string>{"ITEM 0001", "0001", "", "", "10.00", "M", "12.00"}));
  EXPECT_EQ(std::vector<std::string>(ad.begin() + 7, ad.begin() + 14),
            (std::vector<std::string>{"", "", "", "", "", "M", "12.00"}));
  EXPECT_EQ(ad[84 + 1], "0013");
  const std::string blanks(30, ' ');
  // 30 blanks mark a place no row has filled. The cleared row 2 still fills its seven, so none are
  // left here.
  EXPECT_EQ(std::count(ad.begin(), ad.end(), blanks), 0);
  // Fewer rows: the rest stays 30 blanks.
  b.zap();
  sticker(b, "0001", 1);
  const std::vector<std::string> one = sticker_sheet(b);
  // One row takes 7 of the 91 places and leaves 84.
  EXPECT_EQ(std::count(one.begin(), one.end(), blanks), 84);
}

TEST(stickers, code128_bars) {
  const bar_picture p = code128("0012");
  EXPECT_GT(p.width, 40);
  // One entry for each point of the picture. This has to hold before dark[0] is read.
  ASSERT_EQ(p.dark.size(), static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  EXPECT_TRUE(p.dark[0]) << "the start character's first bar";
}

}  // namespace
}  // namespace vemo::masters::itemtools
