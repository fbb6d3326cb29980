// The VAT purchase line calculation and the item a line takes, as tables of
// cases.
#include "vat/purchases/line_calc.h"

#include <gtest/gtest.h>

namespace vemo::vat::purchases {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

struct calc_case {
  const char* name;
  line in;
  line_terms terms;
  const char* rate;
  const char* amt;
  const char* ptaxamt;
  const char* basic;
};

// The discounts run in order, each on what the one before left: 100 less 10 % is 90, less 2 % is
// 88.20, less 1 rupee is 87.20. The cases change a few fields of this line, so their figures can
// be traced from here.
line pst_line(const char* qty = "5") {
  line l;
  l.qty = d(qty);
  l.basic = 100;
  l.tdrt = 10;
  l.cdrt = 2;
  l.discrs = 1;
  l.ptax = d("12.5");
  return l;
}
// The surcharge is a percentage of the tax, not of the amount: 12.5 % on 436.00 is 54.50, 10 % of
// that is 5.45, and the line's tax becomes 59.95.
line_terms terms(const char* type, const char* schg = "10") {
  line_terms t;
  t.sltype = type;
  t.pur_schg = d(schg);
  return t;
}

TEST(vat_purchase_line, calculation_cases) {
  line tpd = pst_line();
  tpd.ptax = d("14.50");
  line_terms bar = terms("PST");
  bar.barbill = true;
  line sale_rate = pst_line();
  sale_rate.discrs = 150;
  line typed = pst_line("4");
  // A rate below zero is read as the whole amount: 500 over 4 pieces gives a basic of 125, and the
  // discounts then bring it to 109.25.
  typed.rate = -500;
  line five = pst_line("1");
  five.tdrt = five.cdrt = five.discrs = 0;
  five.ptax = 5;
  line_terms tin03 = terms("PST");
  tin03.tin03 = true;
  line four = five;
  four.ptax = 4;
  line pis = pst_line("2");
  pis.ptax = 0;
  // Taking 40 % off 50 leaves 30; 10 % of that is 3, and 2 % on 53 gives 54.06 a piece, or 540.60
  // for ten.
  line excise;
  excise.qty = 10;
  excise.basic = 50;
  line_terms q = terms("PIS");
  q.qestrun = true;
  q.shrt = 40;
  q.exrt = 10;
  q.edurt = 2;
  line fabric = five;
  // At 100 a metre, 2.5 metres make 250.00 although the quantity is 1, and the 5 % tax follows
  // that amount.
  fabric.wgt = d("2.5");
  line_terms fab = terms("PST", "0");
  fab.fabric = true;
  const calc_case cases[] = {
      {"pst", pst_line(), terms("PST"), "87.20", "436.00", "59.95", "100"},
      {"tpd tax in the rate", tpd, terms("TPD"), "99.84", "499.20", "0", "100"},
      {"bar-code sale rate not deducted", sale_rate, bar, "88.20", "441.00", "60.64", "100"},
      {"negative rate is the amount", typed, terms("PST", "0"), "109.25", "437.00", "54.63", "125"},
      {"03 TIN: no surcharge at 5 %", five, tin03, "100", "100.00", "5.00", "100"},
      {"03 TIN: surcharge at 4 %", four, tin03, "100", "100.00", "4.40", "100"},
      {"PIS at 0 %", pis, terms("PIS"), "87.20", "174.40", "0", "100"},
      {"excise on PIS", excise, q, "54.06", "540.60", "0", "50"},
      {"fabric metres drive the amount", fabric, fab, "100", "250.00", "12.50", "100"},
  };
  for (const calc_case& c : cases) {
    // calc writes its results into the line it is given, so it works on a copy of the constant
    // case.
    line l = c.in;
    calc(l, c.terms);
    EXPECT_EQ(l.rate, d(c.rate)) << c.name << " " << l.rate.str();
    EXPECT_EQ(l.amt, d(c.amt)) << c.name << " " << l.amt.str();
    EXPECT_EQ(l.ptaxamt, d(c.ptaxamt)) << c.name << " " << l.ptaxamt.str();
    EXPECT_EQ(l.basic, d(c.basic)) << c.name << " " << l.basic.str();
  }
}

TEST(vat_purchase_line, tax_is_added_once_however_often_the_line_is_left) {
  line l = pst_line();
  l.ptax = d("14.50");
  // The second call must start again from basic: 87.20 with 14.50 % is 99.84, and taxing that rate
  // once more would give 114.32.
  calc(l, terms("TPD"));
  calc(l, terms("TPD"));
  EXPECT_EQ(l.rate, d("99.84"));
  // Under lestov the dialog's net rate stands in for the discounts.
  line_terms t = terms("TPD");
  t.lestov = true;
  // The 80 passed in replaces the 87.20 that the discounts would leave, and 14.50 % on it gives
  // 91.60.
  calc(l, t, d("80"));
  calc(l, t, d("80"));
  EXPECT_EQ(l.rate, d("91.60"));
}

TEST(vat_purchase_line, excise_with_no_quantity_gives_nothing) {
  line l;
  l.basic = 50;
  line_terms q = terms("PIS");
  q.qestrun = true;
  q.exrt = 10;
  calc(l, q);
  EXPECT_TRUE(l.amt.is_zero());
  EXPECT_TRUE(l.rate.is_zero());
}

TEST(vat_purchase_line, types_typed) {
  EXPECT_EQ(type_typed("i"), "PIS");
  // P begins several types, PIS and PCS among them, so the bare letter has to settle on one.
  EXPECT_EQ(type_typed("P"), "PST");
  EXPECT_EQ(type_typed("t"), "TPD");
  EXPECT_EQ(type_typed("pcs"), "PCS");
  EXPECT_EQ(type_typed("X"), std::nullopt);
  EXPECT_EQ(type_typed(""), std::nullopt);
  EXPECT_EQ(purchase_types().size(), 13u);
}

TEST(vat_purchase_line, the_item_taken_by_type_and_mode) {
  const line_item rice{"0010", "RICE", "KGS", " 25 KG ", d("12.5"), 900, 80, 25};
  struct item_case {
    const char* name;
    std::string type, last;
    bool adding;
    const char* ptax;
    const char* basic;
  } cases[] = {
      {"PST on add takes the item's VAT", "PST", "", true, "12.5", "80"},
      {"TPD on add takes 14.50", "TPD", "", true, "14.50", "80"},
      {"PIS keeps the line's Tax%", "PIS", "", true, "4", "80"},
      {"changed in modify keeps Tax%", "PST", "0011", false, "4", "80"},
      {"the same item keeps the line", "PST", "0010", true, "4", "70"},
  };
  for (const item_case& c : cases) {
    line l;
    l.ptax = 4;
    l.basic = 70;
    line_names n;
    // An item code equal to the last one leaves basic at 70 and the tax at 4, so values typed on
    // the line survive; the name is filled in either way.
    take_item(l, n, rice, c.last, c.type, c.adding);
    EXPECT_EQ(l.ptax, d(c.ptax)) << c.name;
    EXPECT_EQ(l.basic, d(c.basic)) << c.name;
    EXPECT_EQ(n.iname, "RICE") << c.name;
    if (c.last != "0010") {
      // The item's text has blanks on both sides, which are trimmed on the way in.
      EXPECT_EQ(n.idesc, "25 KG") << c.name;
      EXPECT_EQ(n.unit, "KGS") << c.name;
    }
  }
}

}  // namespace
}  // namespace vemo::vat::purchases
