// The VAT deposit challan's row: the split of the net amount on either side of
// 1 July 2010, and the store into the last row of challan.
#include <gtest/gtest.h>

#include "data/open.h"
#include "support/book.h"
#include "vat/challans/challan.h"

namespace vemo::vat::challans {
namespace {

using base::date;
using base::decimal;
using table::value;

// Amounts are parsed from text, so the expected paise are exact decimal digits in every
// comparison.
decimal d(const char* s) { return decimal::parse(s); }

// The net amount has to come back whole from the two shares in each case, so one share is rounded
// to whole rupees and the other is what remains.
TEST(challan_split, shares_either_side_of_july_2010) {
  struct c {
    const char* net;
    date from;
    const char* surchg;
    const char *p10, *p90;
  };
  // From 1 July 2010 p10 is one eleventh of the net, rounded: 567 / 11 = 51.55 gives 52, and p90
  // takes the remaining 515. Before that day p90 is the rounded one: 90 % of 105.55 is 94.995, so
  // 95, leaving 10.55. A surcharge under the older rule comes off first and then joins p10: 90 %
  // of 500 - 50 is 405, leaving 95.
  for (const c& x : {c{"567.00", date(2010, 7, 1), "0", "52.00", "515.00"},
                     c{"550.00", date(2010, 7, 1), "0", "50.00", "500.00"},
                     c{"500.00", date(2010, 6, 30), "0", "50.00", "450.00"},
                     c{"500.00", date(2010, 6, 30), "50.00", "95.00", "405.00"},
                     // the surcharge is not taken from 1 July 2010
                     c{"500.00", date(2024, 4, 1), "50.00", "45.00", "455.00"},
                     c{"0.00", date(2024, 4, 1), "0", "0.00", "0.00"},
                     c{"0.00", date(2009, 4, 1), "0", "0.00", "0.00"},
                     // an empty From date takes the 90 % rule
                     c{"500.00", date(), "0", "50.00", "450.00"},
                     // halves go up; the paise stay with the other share
                     c{"115.50", date(2024, 4, 1), "0", "11.00", "104.50"},
                     c{"126.50", date(2024, 4, 1), "0", "12.00", "114.50"},
                     c{"105.55", date(2009, 4, 1), "0", "10.55", "95.00"},
                     c{"101.70", date(2009, 4, 1), "0", "9.70", "92.00"}}) {
    const challan_shares sh = split_net(d(x.net), x.from, d(x.surchg));
    EXPECT_EQ(sh.p10, d(x.p10)) << x.net << " " << x.from.dmy();
    EXPECT_EQ(sh.p90, d(x.p90)) << x.net << " " << x.from.dmy();
  }
  // The net is 100.10 + 20 + 3 + 0.40 + 1 = 124.50. The cst of 999 stays out, and is large enough
  // to show at once if it were added.
  vat_challan c;
  c.tax_amt = d("100.10");
  c.add_amt = d("20");
  c.penalty = d("3");
  c.intt = d("0.40");
  c.other = d("1");
  c.cst = d("999");
  EXPECT_EQ(challan_net(c), d("124.50"));
}

struct challan_book : vemo::testing::book {
  challan_book() : book("challan_store") {
    tables({{"challan", {{"surchg", 'N', 10, 2}}}, {"vou_trn"}});
  }
};

// With no row to read, last_challan gives a blank challan instead of failing, and the first store
// has to add the row itself.
TEST(challan_store, empty_table_gets_one_row) {
  challan_book b;
  auto s = b.session();
  const vat_challan blank = last_challan(*s);
  EXPECT_TRUE(blank.frm_dt.empty());
  EXPECT_EQ(blank.net_amt, decimal());
  vat_challan c;
  c.frm_dt = date(2024, 4, 1);
  c.to_dt = date(2024, 6, 30);
  c.district = "LUDHIANA DISTRICT IS LONG";
  c.ward = "12X";
  c.tax_amt = c.net_amt = d("567");
  c.p10 = d("52");
  c.p90 = d("515");
  c.cst = d("10");
  store_challan(*s, c);
  table::area& a = data::open(*s, "challan");
  EXPECT_EQ(a.reccount(), 1u);
  const vat_challan back = last_challan(*s);
  // Text wider than its column is shortened without an error, here to 20 characters for the
  // district and 2 for the ward. Amounts are treated differently, as the last test shows.
  EXPECT_EQ(back.district, "LUDHIANA DISTRICT IS");  // cut to the column
  EXPECT_EQ(back.ward, "12");
  EXPECT_EQ(back.p90, d("515"));
  EXPECT_EQ(back.cst, d("10"));
  EXPECT_EQ(back.to_dt, date(2024, 6, 30));
}

TEST(challan_store, the_last_row_only_and_its_own_columns_kept) {
  challan_book b;
  auto s = b.session();
  b.rows(*s, "challan",
         {{{"sno", value(1)}, {"net_amt", value(d("111"))}, {"district", value("FIRST")}},
          {{"sno", value(2)},
           {"disp_no", value("D-77")},
           {"surchg", value(d("50"))},
           {"net_amt", value(d("500"))},
           {"frm_dt", value(date(2010, 6, 30))}}});
  vat_challan c = last_challan(*s);
  EXPECT_EQ(c.net_amt, d("500"));
  EXPECT_EQ(c.disp_no, "D-77");
  EXPECT_EQ(c.surchg, d("50"));
  // Storing three times shows that the row is overwritten and not appended: the count stays at 2
  // and the last net amount, 600 + 2, remains.
  for (int i = 0; i < 3; ++i) {
    c.net_amt = d("600") + decimal(i);
    c.disp_no = "CHANGED";  // not a column the store writes
    c.surchg = d("1");
    store_challan(*s, c);
  }
  table::area& a = data::open(*s, "challan");
  ASSERT_EQ(a.reccount(), 2u);
  a.go(1);
  EXPECT_EQ(a.number("net_amt"), d("111"));
  EXPECT_EQ(a.text("district"), "FIRST");
  a.go(2);
  EXPECT_EQ(a.number("net_amt"), d("602"));
  EXPECT_EQ(a.number("sno"), decimal(2));
  EXPECT_EQ(a.text("disp_no"), "D-77");
  // last_challan reads surchg and disp_no, but store_challan leaves both alone, so the 1 set in
  // the loop never reaches the table.
  EXPECT_EQ(a.number("surchg"), d("50"));
}

TEST(challan_store, too_wide_an_amount_is_refused_and_the_row_kept) {
  challan_book b;
  auto s = b.session();
  b.rows(*s, "challan", {{{"net_amt", value(d("5"))}}});
  vat_challan c = last_challan(*s);
  c.net_amt = d("123456789.00");
  // The amount must be refused by an exception, not cut like text; the read that follows shows the
  // old 5 still in the row.
  EXPECT_ANY_THROW(store_challan(*s, c));
  EXPECT_EQ(last_challan(*s).net_amt, d("5"));
}

}  // namespace
}  // namespace vemo::vat::challans
