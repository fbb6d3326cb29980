/*
 * Pins the money arithmetic behind a sale's totals with small worked figures. The rules go in as
 * one struct and the figures as another: charge_gst returns its result, while the TCS, net amount
 * and export functions write theirs back into the totals they are given. Several tests call a
 * function again on the same totals after changing a rule, so the order of those calls matters to
 * the expected values. A table session is needed just for the bill lines, which are cleared of
 * empty ones before they are summed.
 */
#include "gst/sales/totals_calc.h"

#include <gtest/gtest.h>

#include "sale_tables.h"

namespace vemo::gst {
namespace {

using testing::dec;

// The amount 1.10 at 12 percent is chosen because the order of halving and rounding shows in it:
// 0.132 rounded whole gives 0.13, but two halves rounded on their own give 0.14. Likewise 25 at 12
// percent tells rounding to whole units (4) from rounding to paise (3.00).
TEST(totals_calc, charge_gst_halves_within_the_state_and_one_rounding_between) {
  struct gst_case {
    const char* sgst;
    const char* igst;
    bool round_tax;
    const char* amount;
    int rate;
    const char* gst;
  };
  const std::vector<gst_case> cases = {
      {"9", "0", false, "1.10", 12, "0.14"},  // two halves of 0.066 -> 0.07
      {"0", "9", false, "1.10", 12, "0.13"},  // 0.132
      {"9", "9", false, "1.10", 12, "0.13"},  // IGST's rule applies last
      {"0", "0", false, "1.10", 12, "0.14"},  // no tax on the lines: halves
      {"0", "0", true, "25", 12, "4"},        // halves of 1.50 -> 2 each
      {"9", "0", true, "25", 12, "3.00"},     // within the state always in paise
      {"9", "0", false, "-100", 5, "-5.00"},  // a negative freight
      {"9", "0", false, "500", 0, "0"},
  };
  for (const auto& c : cases) {
    totals_rules r;
    r.round_tax = c.round_tax;
    sale_totals t;
    t.sgst = dec(c.sgst);
    t.igst = dec(c.igst);
    EXPECT_EQ(charge_gst(r, t, dec(c.amount), c.rate), dec(c.gst)) << c.amount << " at " << c.rate;
  }
  // The rates form a list, not a range: 2 lies between the accepted 0 and 3, and 12.5 between 12
  // and 18, yet both are refused.
  for (int rate : {0, 3, 5, 12, 18, 28}) EXPECT_TRUE(charge_rate_allowed(rate));
  for (const char* rate : {"40", "2", "12.5", "-5"}) EXPECT_FALSE(charge_rate_allowed(dec(rate)));
}

// On a sale outside India the charges follow the lines, whatever tax the lines
// show: IGST when exported with IGST, none without (never CGST + SGST halves).
TEST(totals_calc, charge_gst_on_an_export) {
  struct {
    bool with_igst;
    const char* igst;  // the lines' IGST
    const char* amount;
    int rate;
    const char* gst;
  } cases[] = {
      {true, "90", "500", 18, "90.00"}, {true, "0", "1.10", 12, "0.13"},
      {false, "0", "500", 18, "0"},     {false, "0", "-100", 5, "0"},
      {true, "90", "-100", 5, "-5.00"},
  };
  // The lines' SGST stays at its default, so the flag alone decides. With IGST and no tax on the
  // lines, 1.10 at 12 percent gives 0.13 as one rounding, where the same lines inside India give
  // 0.14.
  for (const auto& c : cases) {
    totals_rules r;
    r.outside = true;
    r.outside_igst = c.with_igst;
    sale_totals t;
    t.igst = dec(c.igst);
    EXPECT_EQ(charge_gst(r, t, dec(c.amount), c.rate), dec(c.gst))
        << c.amount << " at " << c.rate << (c.with_igst ? " with IGST" : " without");
  }
}

TEST(totals_calc, tcs_on_its_base) {
  totals_rules r;
  r.tcs = true;
  sale_totals t;
  t.txbamt = 10000;
  t.sgst = t.cgst = 900;
  t.tcsrt = dec("0.1");
  t.pkgst = dec("100");
  t.frtgst = dec("50");
  // The whole base is taxable plus the lines' tax, 10000 + 900 + 900 = 11800, and 0.1 percent of
  // it is 11.80. The 150 of GST on the charges stays out here.
  r.tcs_on_whole = true;
  tcs_by_rate(r, t);
  EXPECT_EQ(t.tcsamt, dec("11.80"));
  r.round_tax = true;
  tcs_by_rate(r, t);
  EXPECT_EQ(t.tcsamt, dec("12"));
  r.round_tax = false;
  r.tcs_on_whole = false;
  tcs_by_rate(r, t);
  EXPECT_EQ(t.tcsamt, dec("10.00"));
  // The base becomes 10000 + 1800 + 150 = 11950, even though tcs_on_whole is off at this point.
  tcs_with_charges(r, t);  // leaving NCCD%: the charges' GST enters
  EXPECT_EQ(t.tcsamt, dec("11.95"));
  // Switching TCS off must clear the 11.95 left in the totals by the call before.
  r.tcs = false;
  tcs_by_rate(r, t);
  EXPECT_EQ(t.tcsamt, dec("0"));
}

TEST(totals_calc, net_amount_and_round_off) {
  struct net_case {
    const char* taxable;
    bool round_inv;
    const char* net;
    const char* roff;
  };
  // The round-off is the net less the exact sum, so it is negative when the net goes down. Halves
  // go away from zero: -10.50 becomes -11 with -0.50.
  const std::vector<net_case> cases = {
      {"1000.50", true, "1001", "0.50"},
      {"1000.49", true, "1000", "-0.49"},
      {"1000.49", false, "1000.49", "0"},
      {"-10.50", true, "-11", "-0.50"},
  };
  for (const auto& c : cases) {
    totals_rules r;
    r.round_inv = c.round_inv;
    sale_totals t;
    t.txbamt = dec(c.taxable);
    net_amount(r, t);
    EXPECT_EQ(t.netamt, dec(c.net)) << c.taxable;
    EXPECT_EQ(t.roff, dec(c.roff)) << c.taxable;
  }
  // Every figure that counts, and the NCCD and the discount that do not.
  sale_totals t;
  // The figures are mostly distinct so that one left out changes the sum: 1000 + 50 + 1 + 2 + 3 +
  // 10 + 1.20 + 5 - 20 - 1 + 1.05 = 1052.25.
  t.txbamt = 1000;
  t.sgst = t.cgst = 25;
  t.igst = 1;
  t.agst = 2;
  t.extcess = 3;
  t.packamt = 10;
  t.pkgst = dec("1.20");
  t.postamt = 5;
  t.focamt = -20;
  t.frtgst = dec("-1");
  t.tcsamt = dec("1.05");
  t.nccdamt = 99;
  t.disc1amt = 50;
  net_amount(totals_rules{}, t);
  EXPECT_EQ(t.netamt, dec("1052.25"));
}

TEST(totals_calc, lines_are_totalled_after_the_empty_ones_go) {
  table::session s{"."};
  table::area& lines = testing::tmpbill(s);
  lines.append({{"id_qty", 2},
                {"id_amt", 200},
                {"id_netdisc", 20},
                {"id_taxable", 180},
                {"id_sgstamt", dec("16.20")},
                {"id_cgstamt", dec("16.20")},
                {"id_agstamt", 1},
                {"id_extcess", 2},
                {"id_nccd", 3},
                {"id_cur_amt", dec("2.5")},
                {"id_td", 4},
                {"id_spltd", 5},
                {"id_sp2amt", 6},
                {"id_discrs", 7}});
  // A line with free quantity alone still counts as filled, so its trade discount of 1 reaches the
  // totals.
  lines.append({{"id_free", 1}, {"id_amt", 0}, {"id_taxable", 0}, {"id_td", 1}});
  lines.append({{"id_amt", 999}, {"id_taxable", 999}, {"id_sgstamt", 90}});  // no quantity
  drop_empty_lines(lines);
  EXPECT_EQ(lines.count_visible(), 2u);

  totals_rules r;
  r.dis_clm = true;
  r.ticket = true;
  // The commission's tax joins that of the lines: 16.20 + 0.90 = 17.10 on either side.
  r.comm_sgst = dec("0.90");
  r.comm_cgst = dec("0.90");
  sale_totals t;
  total_lines(lines, r, t);
  EXPECT_EQ(t.grsamt, 200);
  EXPECT_EQ(t.disc1amt, 20);
  EXPECT_EQ(t.txbamt, 180);
  EXPECT_EQ(t.sgst, dec("17.10"));
  EXPECT_EQ(t.cgst, dec("17.10"));
  EXPECT_EQ(t.agst, 1);
  EXPECT_EQ(t.extcess, 2);
  EXPECT_EQ(t.nccdamt, 3);
  EXPECT_EQ(t.text4, dec("2.5"));
  EXPECT_EQ(t.schamt, 23);  // 5 + 6 + 7 + the trade discounts 4 + 1
  EXPECT_EQ(t.dcm, 2);

  r.pavrun = true;
  r.rev_chg = true;
  r.round_tax = true;
  // The same totals are filled a second time and must start afresh: agst stays 1 instead of
  // growing to 2. With the three flags set together, the trade discounts leave schamt, 5 + 6 + 7 =
  // 18.
  total_lines(lines, r, t);
  EXPECT_EQ(t.schamt, 18);
  EXPECT_EQ(t.sgst + t.cgst + t.igst, 0);
  EXPECT_EQ(t.agst, 1);
  EXPECT_EQ(t.dcm, 0);
  r.dis_clm = false;
  total_lines(lines, r, t);
  EXPECT_EQ(t.schamt, 0);
}

TEST(totals_calc, export_net_to_the_cent) {
  sale_totals t;
  // 1000.125 - 10 + 2.5 = 992.625, whose half cent goes up to 992.63.
  t.text4 = dec("1000.125");
  t.text5 = dec("-10");
  t.text7 = dec("2.5");
  export_net(t);
  EXPECT_EQ(t.text6, dec("992.63"));
}

}  // namespace
}  // namespace vemo::gst
