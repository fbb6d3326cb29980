// The debit note's rules without tables: the line rule and the item a line takes,
// the totals per rate, and the print's rates and summary block, as tables of cases.
#include <gtest/gtest.h>

#include "vat/purchases/line_calc.h"
#include "vat/purchases/return_print.h"
#include "vat/purchases/totals.h"

namespace vemo::vat::purchases {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

TEST(vat_return_line, calculation_cases) {
  struct calc_case {
    const char* name;
    const char* type;
    bool fabric;
    const char *qty, *rate, *tdrt, *cdrt, *ptax, *wgt;
    const char *amt, *ptaxamt;
  } cases[] = {
      {"rate 0 gives nothing", "PST", false, "5", "0", "10", "2", "4", "0", "0", "0"},
      {"100 at TD 10 % and CD 2 % x 3", "PIS", false, "3", "100", "10", "2", "4", "0", "264.60",
       "10.58"},
      {"the same under PST with a 10 % surcharge", "PST", false, "3", "100", "10", "2", "4", "0",
       "264.60", "11.64"},
      {"TPD takes the surcharge too", "TPD", false, "3", "100", "10", "2", "4", "0", "264.60",
       "11.64"},
      {"fabric: net metres x rate, no discount", "PIS", true, "3", "100", "10", "2", "0", "2.5",
       "250.00", "0"},
      {"fabric without net metres: quantity x rate", "PIS", true, "3", "100", "10", "2", "0", "0",
       "300.00", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    line l;
    l.qty = d(c.qty);
    l.rate = d(c.rate);
    l.tdrt = d(c.tdrt);
    l.cdrt = d(c.cdrt);
    l.ptax = d(c.ptax);
    l.wgt = d(c.wgt);
    line_terms t;
    t.sltype = c.type;
    t.fabric = c.fabric;
    // The surcharge is set for the PIS cases as well, so their 10.58 shows that the type, not a
    // missing percentage, keeps it out of the tax.
    t.pur_schg = 10;
    return_calc(l, t);
    EXPECT_EQ(l.amt, d(c.amt));
    EXPECT_EQ(l.ptaxamt, d(c.ptaxamt));
    // return_calc must leave the typed rate as it was; the discounts show up in amt alone.
    EXPECT_EQ(l.rate, d(c.rate));
  }
}

TEST(vat_return_line, the_item_taken) {
  // The detail text has a space at both ends, and the cases expect "25KG", so taking the item also
  // trims it.
  const line_item rice{"0010", "RICE", "KG", " 25KG ", d("5"), d("120"), d("95.5"), 0};
  // The last item code decides whether the typed unit, rate and detail survive, and the type
  // decides the tax. An empty last code counts as another item: the PIS case starts from one and
  // still gets KG and 95.5. The tax is separate: PST takes the item's 5 % even when the item is
  // unchanged and the typed rate of 80 stays.
  struct item_case {
    const char* name;
    const char* last;  // tmpicode
    const char* type;
    const char *rate, *tax, *unit, *idesc;
  } cases[] = {
      {"another item replaces unit, MRP, rate and detail", "0011", "PST", "95.5", "5", "KG",
       "25KG"},
      {"the same item keeps what was typed", "0010", "PST", "80", "5", "BOX", "MINE"},
      {"PIS keeps the typed tax %", "", "PIS", "95.5", "2", "KG", "25KG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    line l;
    // The typed values 80, 2, BOX and MINE differ from the item's 95.5, 5, KG and 25KG, so a
    // result shows which side it came from.
    l.rate = 80;
    l.ptax = 2;
    line_names n{"", "", "MINE", "BOX", d("1"), 0};
    take_return_item(l, n, rice, c.last, c.type);
    EXPECT_EQ(n.icode, "0010");
    EXPECT_EQ(n.iname, "RICE");
    EXPECT_EQ(l.rate, d(c.rate));
    EXPECT_EQ(l.ptax, d(c.tax));
    EXPECT_EQ(n.unit, c.unit);
    EXPECT_EQ(n.idesc, c.idesc);
  }
}

// Gives a line whose amount is already worked out, leaving its item rate unset. The quantity
// defaults to 1 because the totals drop a line with quantity 0 whatever its amount.
line at(const char* amt, const char* rate, const char* qty = "1") {
  line l;
  l.qty = d(qty);
  l.amt = d(amt);
  l.ptax = d(rate);
  return l;
}

// With round_tax on, tax is rounded per rate row: 62.50 becomes 63, so the first case has 40 + 63
// = 103, a surcharge of 10.30 cut to 10, and 1500 + 103 + 10 = 1613. Discounts round per row too:
// 2 % of 25 is 0.50, taken as 1 on three rows, so the header shows 3 where 2 % of 75 would give 2.
TEST(vat_return_totals, opening_cases) {
  struct totals_case {
    const char* name;
    const char* type;
    std::vector<line> lines;
    const char* disc1;
    bool pack_in;  // a typed packing
    // Expected rows stand in rising order of rate, not in the order of the lines: the rate 0 row
    // comes first although its line was entered second.
    std::vector<rate_row> rows;
    const char *dis1amt, *tax, *schg, *txb, *net, *ro;
  } cases[] = {
      {"PST at 4 and 12.5 %",
       "PST",
       {at("1000", "4"), at("500", "12.5")},
       "0",
       false,
       {{1000, 4, 40}, {500, d("12.5"), 63}},
       "0", "103", "10", "1500", "1613.00", "0"},
      {"the same with 2 %",
       "PST",
       {at("1000", "4"), at("500", "12.5")},
       "2",
       false,
       {{980, 4, 39}, {490, d("12.5"), 61}},
       "30", "100", "10", "1470", "1580.00", "0"},
      {"25.00 at three rates with 2 %: the rows' discounts",
       "PST",
       {at("25", "4"), at("25", "5"), at("25", "12.5")},
       "2",
       false,
       {{24, 4, 1}, {24, 5, 1}, {24, d("12.5"), 3}},
       "3", "5", "1", "72", "78.00", "0"},
      {"PIS: no surcharge, the tax as stored, rows still built",
       "PIS",
       {at("1000", "2")},
       "0",
       false,
       {{1000, 2, 20}},
       "0", "7", "0", "1000", "1007.00", "0"},
      {"a rate 0 row is left out of the starting taxable amount",
       "PST",
       {at("1000", "4"), at("200.60", "0")},
       "0",
       false,
       {{d("200.60"), 0, 0}, {1000, 4, 40}},
       "0", "40", "4", "1000", "1245.00", "0.40"},
      {"a zero-quantity line is dropped",
       "PST",
       {at("1000", "4"), at("300", "12.5", "0")},
       "0",
       false,
       {{1000, 4, 40}},
       "0", "40", "4", "1000", "1044.00", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    totals_terms t;
    t.sltype = c.type;
    t.pur_schg = 10;
    t.round_tax = true;
    t.debit_note = true;
    stored_totals st;
    st.disc1 = d(c.disc1);
    // A stored tax of 7 is given to every case, but only PIS keeps it; the PST cases replace it
    // with the sum of their rows.
    st.taxamt = 7;
    totals_fields f = open_totals(c.lines, st, t);
    // The percentage goes through its own field step after opening; without one, the opening
    // figures are checked directly.
    if (!st.disc1.is_zero()) disc_percent_left(f, c.lines, 0, t);
    EXPECT_EQ(f.rates, c.rows);
    EXPECT_EQ(f.dis1amt, d(c.dis1amt));
    EXPECT_EQ(f.taxamt, d(c.tax));
    EXPECT_EQ(f.schgamt, d(c.schg));
    EXPECT_EQ(f.txbamt, d(c.txb));
    // The rate 0 case still counts its 200.60 in the net although txbamt opens at 1000: 1000 +
    // 200.60 + 40 + 4 = 1244.60, and 0.40 of round-off gives 1245.
    EXPECT_EQ(f.netamt, d(c.net));
    EXPECT_EQ(f.roff, d(c.ro));
  }
}

// recalc replaces the opening taxable amount by gross less discount, so the rate 0 line comes in
// and 1000 turns into 1200.60. With 44 of tax and surcharge and 0.30 postage the sum is 1244.90,
// rounded up by 0.10.
TEST(vat_return_totals, recalculation_takes_gross_less_discount_and_rounds_afresh) {
  totals_terms t;
  t.pur_schg = 10;
  t.debit_note = true;
  const std::vector<line> ls = {at("1000", "4"), at("200.60", "0")};
  totals_fields f = open_totals(ls, {}, t);
  EXPECT_EQ(f.txbamt, d("1000"));
  f.postage = d("0.30");
  recalc(f);
  EXPECT_EQ(f.txbamt, d("1200.60"));
  EXPECT_EQ(f.roff, d("0.10"));
  EXPECT_EQ(f.netamt, d("1245.00"));
  // The round-off is already 0.10 here, yet a debit note works it out again: 1245.30 gives -0.30.
  // A purchase would hold the old figure.
  f.postage = d("0.70");
  recalc(f);
  EXPECT_EQ(f.roff, d("-0.30"));
  EXPECT_EQ(f.netamt, d("1245.00"));
}

TEST(vat_return_print, rates_of_the_print) {
  struct rate_case {
    const char* name;
    std::vector<print_line> lines;
    const char* disc1;
    std::vector<rate_row> rows;
  } cases[] = {
      {"2 % off in whole rupees, tax at 2 decimals",
       {{1, d("525.40"), 4}, {1, d("800.00"), d("12.5")}},
       "2",
       {{d("514.40"), 4, d("20.58")}, {784, d("12.5"), 98}}},
      {"a rate of zero-quantity lines only has no row; one with others adds its amount",
       {{1, 100, 4}, {0, 50, 4}, {0, 70, 5}},
       "0",
       {{150, 4, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(print_rates(c.lines, d(c.disc1)), c.rows);
  }
}

// The block has 16 places, filled from the top without gaps. An amount of zero takes no line, so
// later lines move up, and places left over hold 35 spaces rather than an empty string.
TEST(vat_return_print, summary_blocks) {
  summary_amounts bare;
  bare.grs_amt = 1000;
  bare.net_amt = 1000;
  const std::string rule = std::string(21, ' ') + "===========";
  const std::vector<rate_row> one = {{1000, 0, 0}};
  std::vector<std::string> ad = summary_block(bare, one, false);
  ASSERT_EQ(ad.size(), 16u);
  EXPECT_EQ(ad[0], "TOTAL                    1000.00");
  EXPECT_EQ(ad[1], rule);
  EXPECT_EQ(ad[2], "NET AMOUNT               1000.00");
  EXPECT_EQ(ad[3], rule);
  EXPECT_EQ(ad[4], "Pur. Amount   Tax%   Tax Amount");
  EXPECT_EQ(ad[5], "     1000.00   0.00         0.00");
  EXPECT_EQ(ad[6], std::string(35, ' '));

  // Gross and net stay at 1000 although charges are added; the block prints the figures it is
  // given, so they need not add up here.
  summary_amounts full = bare;
  full.disc1 = 2;
  full.dis1amt = 20;
  full.taxamt = 50;
  full.schgper = d("12.5");
  full.schg_amt = 5;
  full.postage = 3;
  full.dis2amt = 4;
  full.frtamt = 6;
  full.ro = d("0.40");
  const std::vector<rate_row> three = {{100, 4, 4}, {100, 5, 5}, {100, d("12.5"), d("12.5")}};
  // The bill: every optional line, the rule lines and three rates fill 15 of 16.
  ad = summary_block(full, three, true);
  EXPECT_EQ(ad[1], "LESS DISC  2.00%           20.00");
  EXPECT_EQ(ad[3], "Surcharge 12.5%             5.00");
  EXPECT_EQ(ad[4], "POSTAGE                     3.00");
  EXPECT_EQ(ad[5], "LESS DISCOUNT               4.00");
  EXPECT_EQ(ad[6], "FREIGHT                     6.00");
  EXPECT_EQ(ad[14], "      100.00  12.50        12.50");
  EXPECT_EQ(ad[15], std::string(35, ' '));
  // The debit note never shows the second discount.
  ad = summary_block(full, three, false);
  // Freight moves from place 6 to 5 once the second discount is left out, even though dis2amt is
  // still 4.
  EXPECT_EQ(ad[5], "FREIGHT                     6.00");
}

TEST(vat_return_print, captions_and_subject) {
  EXPECT_EQ(copy_caption(1), "ORIGINAL COPY");
  EXPECT_EQ(copy_caption(2), "SECOND COPY");
  EXPECT_EQ(copy_caption(3), "THIRD COPY");
  // A copy number past the third gives an empty caption, not an error.
  EXPECT_EQ(copy_caption(4), "");
  // The date is 5 July, so day and month differ and the expected text fixes the day-first order.
  EXPECT_EQ(print_subject(return_print(), "D", 12, base::date(2024, 7, 5)),
            "DB.NOTE D-12 Dated 05/07/2024");
  EXPECT_EQ(print_subject(bill_print(), "P", 77, base::date(2024, 7, 5)),
            "P.VNO P-77 Dated 05/07/2024");
  EXPECT_EQ(bill_print().pdf, "PURCHASE.pdf");
  EXPECT_EQ(return_print().pdf, "DBNOTE.pdf");
}

}  // namespace
}  // namespace vemo::vat::purchases
