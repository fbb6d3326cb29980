/*
 * Checks the searches that find a sale bill by its number, its printed number, its item text or
 * its vehicle. The fixture fills a bill header table and an item line table, then limits the
 * header table to one kind and series, as a caller would. The two number searches move the header
 * table and write the bill into ctx, while the text and vehicle searches return lists; an entry of
 * the text list is then handed to take_bill, which does the moving. Later checks in a test lean on
 * the position and ctx.doc.num left by earlier ones.
 */
#include "gst/sales/findinv.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "sale_tables.h"

namespace vemo::gst {
namespace {

using base::date;

// s must stay declared ahead of bm and bd: members are initialised in declaration order, and
// make_table is given the session while the two are set up.
struct findinv_test : ::testing::Test {
  table::session s{"."};
  runtime::context ctx;
  table::area& bm = testing::make_table(s, "billmst",
                                        {{"im_vr", 'C', 1, 0},
                                         {"im_sr", 'C', 1, 0},
                                         {"im_num", 'N', 5, 0},
                                         {"im_date", 'D', 8, 0},
                                         {"im_prefix", 'C', 16, 0},
                                         {"im_vehicle", 'C', 15, 0}});
  table::area& bd = testing::make_table(s, "billdata",
                                        {{"id_vr", 'C', 1, 0},
                                         {"id_sr", 'C', 1, 0},
                                         {"id_num", 'N', 5, 0},
                                         {"id_date", 'D', 8, 0},
                                         {"id_idesc", 'C', 200, 0},
                                         {"id_notpad", 'M', 4, 0}});

  findinv_test() {
    struct bill {
      const char* vr;
      const char* sr;
      int num;
      const char* prefix;
      const char* vehicle;
    };
    // Record numbers follow this order, and the tests name records by them. Bill number 2 occurs
    // twice, in record 2 without a series and in record 3 under series A, so number and series
    // have to be matched together. The day of the date is the bill number: bill 4 is dated
    // 04/06/2024.
    for (const bill& b : std::vector<bill>{{"G", "", 1, "12A", "PB10AB1234"},
                                           {"G", "", 2, "12", "HR55X9"},
                                           {"G", "A", 2, "", "pb10zz0001"},
                                           {"U", "", 3, "", "PB10CD"},
                                           {"G", "", 4, "", ""}})
      bm.append({{"im_vr", std::string(b.vr)},
                 {"im_sr", std::string(b.sr)},
                 {"im_num", b.num},
                 {"im_date", date(2024, 6, b.num)},
                 {"im_prefix", std::string(b.prefix)},
                 {"im_vehicle", std::string(b.vehicle)}});
    struct line {
      const char* vr;
      const char* sr;
      int num;
      const char* desc;
      const char* note;
    };
    for (const line& l : std::vector<line>{{"G", "", 1, "BLUE SHIRT", ""},
                                           {"G", "", 1, "BLUE SHIRT", ""},
                                           {"G", "", 1, "RED SHIRT", "size 40\r\ncotton weave"},
                                           {"G", "", 2, "BLUE SHIRT", ""},
                                           {"G", "", 4, "SOCKS", "\n\nWool Blend\n"},
                                           {"U", "", 3, "TROUSERS", "linen only"},
                                           {"G", "A", 2, "CAP", ""}})
      bd.append({{"id_vr", std::string(l.vr)},
                 {"id_sr", std::string(l.sr)},
                 {"id_num", l.num},
                 {"id_date", date(2024, 6, l.num)},
                 {"id_idesc", std::string(l.desc)},
                 {"id_notpad", std::string(l.note)}});
    ctx.doc.vr = "G";
    ctx.doc.invsr = "";
    // The caller keeps its own kind and series.
    bm.set_filter([](const table::area& a) {
      // Of the five records this leaves 1, 2 and 5, so the caller's last bill is number 4 in
      // record 5. alltrim lets a blank-padded field compare equal to the bare text.
      return base::alltrim(a.get("im_vr").text()) == "G" &&
             base::alltrim(a.get("im_sr").text()).empty();
    });
    bm.go_top();
  }
  long on() const { return bm.eof() ? 0 : bm.get("im_num").number().to_ll(); }
};

TEST_F(findinv_test, by_number_and_by_printed_number) {
  // Zero finds nothing and, unlike a number that is merely missing, leaves the table and ctx where
  // they were.
  EXPECT_FALSE(find_by_number(s, ctx, 0));
  EXPECT_EQ(bm.recno(), 1u);
  EXPECT_EQ(ctx.doc.num, 0);

  EXPECT_TRUE(find_by_number(s, ctx, 2));
  EXPECT_EQ(bm.recno(), 2u);
  EXPECT_EQ(ctx.doc.num, 2);

  EXPECT_FALSE(find_by_number(s, ctx, 3));  // a bill of kind U
  EXPECT_EQ(bm.recno(), 5u);                // the caller's last bill
  EXPECT_EQ(ctx.doc.num, 4);

  ctx.doc.vr = "M";
  bm.clear_filter();
  EXPECT_FALSE(find_by_printed(s, ctx, "   "));
  EXPECT_EQ(bm.recno(), 5u);
  bm.go(1);
  bm.replace("im_vr", std::string("M"));
  bm.go(2);
  bm.replace("im_vr", std::string("M"));
  EXPECT_TRUE(find_by_printed(s, ctx, " 12 "));  // not 12A
  EXPECT_EQ(bm.recno(), 2u);
  // The table already stood on record 2 after the replace, so it is ctx.doc.num, last checked as
  // 4, that shows the bill was taken.
  EXPECT_EQ(ctx.doc.num, 2);
  EXPECT_FALSE(find_by_printed(s, ctx, "12B"));
  // With the filter cleared, a failed search ends on the last record of the whole table, even
  // though that record is still of kind G while ctx asks for M.
  EXPECT_EQ(bm.recno(), 5u);
}

TEST_F(findinv_test, by_description_then_by_note) {
  auto found = find_by_detail(s, "BLUE SHIRT");  // two bills, one row each
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].num, 1);
  EXPECT_EQ(found[1].num, 2);
  EXPECT_EQ(detail_line(found[0]), "G        1   01/06/2024 " + base::padr("BLUE SHIRT", 35));

  found = find_by_detail(s, "SHIRT");  // one bill with two descriptions, and bill 2
  // An entry stands for one distinct pair of bill and description: bill 1 gives BLUE SHIRT and RED
  // SHIRT, bill 2 gives BLUE SHIRT, and the repeated row of bill 1 adds nothing.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[1].text, "RED SHIRT");

  found = find_by_detail(s, "RED");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(take_bill(s, ctx, found[0].vr, found[0].sr, found[0].num));
  EXPECT_EQ(ctx.doc.num, 1);

  found = find_by_detail(s, "blue");  // descriptions compare as stored, notes ignore case
  EXPECT_TRUE(found.empty());
  found = find_by_detail(s, "WOOL");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].num, 4);
  EXPECT_EQ(find_by_detail(s, "COTTON WEAVE").size(), 1u);
  EXPECT_TRUE(find_by_detail(s, "SIZE 40 COTTON").empty());  // one line at a time
  EXPECT_TRUE(find_by_detail(s, "   ").empty());

  found = find_by_detail(s, "LINEN");  // only in a bill of another kind
  ASSERT_EQ(found.size(), 1u);
  // The text search sees lines of every kind, but take_bill keeps to the caller's filter. Bill 3
  // is of kind U, so it is refused and the table falls to the last visible bill. The earlier take
  // had left ctx.doc.num at 1, so the 4 comes from this call.
  EXPECT_FALSE(take_bill(s, ctx, found[0].vr, found[0].sr, found[0].num));
  EXPECT_EQ(ctx.doc.num, 4);
  found = find_by_detail(s, "CAP");  // another series
  ASSERT_EQ(found.size(), 1u);
  EXPECT_FALSE(take_bill(s, ctx, found[0].vr, found[0].sr, found[0].num));
}

TEST_F(findinv_test, by_vehicle_of_any_kind_ignoring_case) {
  bm.go(2);
  auto found = find_by_vehicle(s, "pb10");
  // The caller's filter does not narrow this search: records 3 and 4 are hidden by it and still
  // found. The entries do not follow record order either, since record 4 (kind U) comes ahead of
  // record 3 (series A).
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(bm.recno(), 2u);  // back where it stood
  EXPECT_EQ(found[0].text, "PB10AB1234");
  EXPECT_EQ(vehicle_line(found[0]), "G        1   01/06/2024   PB10AB1234     ");
  EXPECT_EQ(found[1].vr, "U");
  EXPECT_EQ(found[2].sr, "A");
  EXPECT_EQ(find_by_vehicle(s, "HR55").size(), 1u);
  EXPECT_TRUE(find_by_vehicle(s, "DL01").empty());
}

}  // namespace
}  // namespace vemo::gst
