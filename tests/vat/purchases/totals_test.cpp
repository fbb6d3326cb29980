// The totals of a VAT purchase: the rows per rate with the special discount, the
// tax, the surcharge with its exemption, and the round-off that is worked out only
// while it is 0; a row of the rate table typed over.
#include "vat/purchases/totals.h"

#include <gtest/gtest.h>

namespace vemo::vat::purchases {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

// The amount is given ready-made, so these cases test the totals alone. Quantity 0 is the way to
// make a line the totals ignore.
line at(const char* amt, const char* rate, const char* qty = "1") {
  line l;
  l.qty = d(qty);
  l.amt = d(amt);
  l.ptax = d(rate);
  return l;
}

// The type stays at its default, which works out tax per rate as PST does; tax rounding and the
// debit note rules stay off unless a case turns them on.
totals_terms pst(const char* schg = "0") {
  totals_terms t;
  t.pur_schg = d(schg);
  return t;
}

// An amount comes off the first row, the lowest rate: 400 - 100 = 300, taxed 12, and 500 + 37 =
// 537. A percentage is rounded to whole rupees per row: 2 % of 125 is 2.50, taken as 3 twice, so
// the header shows 6 and not 5. Tax keeps its paise here, and only the net is rounded, 264.13 to
// 264.
TEST(vat_purchase_totals, special_discount_cases) {
  struct disc_case {
    const char* name;
    std::vector<line> lines;
    const char* pct;
    const char* amount;
    std::vector<rate_row> rows;
    const char* dis1amt;
    const char* net;
  } cases[] = {
      {"an amount comes off the first row",
       {at("400", "4"), at("200", "12.5")},
       "0",
       "100",
       {{300, 4, 12}, {200, d("12.5"), 25}},
       "100",
       "537.00"},
      {"a percentage comes off each row",
       {at("400", "4"), at("200", "12.5"), at("50", "4", "0")},
       "2",
       "0",
       {{392, 4, d("15.68")}, {196, d("12.5"), d("24.50")}},
       "12",
       "628.00"},
      {"the header takes the rows' own discount",
       {at("125", "4"), at("125", "12.5")},
       "2",
       "0",
       {{122, 4, d("4.88")}, {122, d("12.5"), d("15.25")}},
       "6",
       "264.00"},
  };
  for (const disc_case& c : cases) {
    totals_fields f = open_totals(c.lines, {}, pst());
    f.disc1 = d(c.pct);
    f.dis1amt = d(c.amount);
    // A percentage takes precedence; the typed amount is used only while the percentage is 0.
    if (f.disc1.is_zero())
      disc_amount_left(f, c.lines, 0, pst());
    else
      disc_percent_left(f, c.lines, 0, pst());
    EXPECT_EQ(f.rates, c.rows) << c.name;
    EXPECT_EQ(f.dis1amt, d(c.dis1amt)) << c.name;
    EXPECT_EQ(f.txbamt, f.grsamt - f.dis1amt) << c.name;
    EXPECT_EQ(f.netamt, d(c.net)) << c.name << " " << f.netamt.str();
    decimal rows;
    for (const rate_row& r : f.rates) rows += r.sale;
    // The discount must be spread over the rows without a remainder, or their sum would drift from
    // the header's taxable amount.
    EXPECT_EQ(rows, f.txbamt) << c.name;
  }
}

// On opening with tin03 the 5 % row's tax bears no surcharge: the taxes are 50 and 125, and 10 %
// of 125 alone is 12.50.
TEST(vat_purchase_totals, surcharge_with_the_5_percent_exemption_then_typed) {
  const std::vector<line> lines = {at("1000", "5"), at("1000", "12.5")};
  totals_terms t = pst("10");
  t.tin03 = true;
  totals_fields f = open_totals(lines, {}, t);
  EXPECT_EQ(f.taxamt, 175);
  EXPECT_EQ(f.schgamt, d("12.50"));
  // A typed rate overrides the exemption and applies to the whole tax of 175, giving 17.50. The
  // net is 2000 + 175 + 17.50 = 2192.50, rounded to 2193.
  f.schgper = 10;
  surcharge_rate_left(f, t);
  EXPECT_EQ(f.schgamt, d("17.50"));
  EXPECT_EQ(f.netamt, d("2193.00"));
  t.round_tax = true;
  surcharge_rate_left(f, t);
  // With round_tax on, the same 17.50 goes up to a whole 18.
  EXPECT_EQ(f.schgamt, 18);
}

// PST works its tax out from the lines, 5 % of 1000, and ignores the stored 10. PSF, PIS and PSE
// keep the stored tax, and TPD sets it to 0. The surcharge rate follows a different split: PSF and
// PIS have none, while TPD and PSE take it.
TEST(vat_purchase_totals, surcharge_rate_and_tax_by_type) {
  const std::vector<line> lines = {at("1000", "5")};
  stored_totals stored;
  stored.taxamt = 10;
  struct type_case {
    const char* type;
    const char* schgper;
    const char* taxamt;
  } cases[] = {{"PST", "10", "50"},
               {"PSF", "0", "10"},
               {"PIS", "0", "10"},
               {"TPD", "10", "0"},
               {"PSE", "10", "10"}};
  for (const type_case& c : cases) {
    totals_terms t = pst("10");
    t.sltype = c.type;
    totals_fields f = open_totals(lines, stored, t);
    EXPECT_EQ(f.schgper, d(c.schgper)) << c.type;
    EXPECT_EQ(f.taxamt, d(c.taxamt)) << c.type;
    // Outside PST a purchase's rows carry neither rate nor tax. A debit note differs: its PIS row
    // keeps both.
    if (std::string(c.type) != "PST") {
      for (const rate_row& r : f.rates) {
        EXPECT_TRUE(r.taxamt.is_zero() && r.tax.is_zero()) << c.type;
      }
    }
  }
}

// 234.40 opens with a round-off of -0.40. Adding 10.30 postage leaves that figure alone, so the
// net is 234.40 + 10.30 - 0.40 = 244.30 and no longer whole.
TEST(vat_purchase_totals, round_off_is_worked_out_only_while_it_is_0) {
  const std::vector<line> lines = {at("234.40", "0")};
  totals_terms t = pst();
  t.sltype = "PSF";
  totals_fields f = open_totals(lines, {}, t);
  EXPECT_EQ(f.roff, d("-0.40"));
  EXPECT_EQ(f.netamt, 234);
  f.postage = d("10.30");
  recalc(f);
  EXPECT_EQ(f.roff, d("-0.40"));
  EXPECT_EQ(f.netamt, d("244.30"));
  // Setting it to 0 asks for a new one, but the net of that pass still lacks it: 244.70. Only the
  // second recalc brings the 0.30 in and reaches 245.
  f.roff = 0;
  recalc(f);
  EXPECT_EQ(f.netamt, d("244.70"));
  recalc(f);
  EXPECT_EQ(f.roff, d("0.30"));
  EXPECT_EQ(f.netamt, 245);
}

// Negative freight and postage are accepted and lower the net, and discnet is subtracted although
// it is positive: 1000 - 50 - 50 - 10 = 890.
TEST(vat_purchase_totals, negative_charges_and_the_discount_on_the_net) {
  const std::vector<line> lines = {at("1000", "0")};
  totals_terms t = pst();
  t.sltype = "PSF";
  totals_fields f = open_totals(lines, {}, t);
  f.frtamt = -50;
  f.postage = -50;
  f.discnet = 10;
  recalc(f);
  EXPECT_EQ(f.netamt, 890);
}

// A lower amount typed in a row becomes discount, so gross less discount still matches the rows:
// 400 to 380 puts 20 in dis1amt and taxes the row afresh at 15.20. A typed tax is kept, except in
// a row at rate 0, where it is cleared. The debit note's 4.50 surcharge stays unrounded because
// round_tax is off.
TEST(vat_purchase_totals, a_rate_row_typed_over_keeps_the_voucher_balanced) {
  totals_terms debit = pst("10");
  debit.debit_note = true;
  totals_terms tpd = pst();
  tpd.sltype = "TPD";
  struct edit_case {
    const char* name;
    std::vector<line> lines;
    totals_terms terms;
    // Counts rows in rising order of rate, not lines: in the rate 0 case row 0 is the 100 that was
    // entered second.
    size_t row;
    bool amount;
    const char* typed;
    std::vector<rate_row> rows;
    const char* dis1amt;
    const char* taxamt;
    const char* schgamt;
    const char* net;
  } cases[] = {
      {"an amount gives its row the tax afresh",
       {at("400", "4"), at("200", "12.5")},
       pst(),
       0,
       true,
       "380",
       {{380, 4, d("15.20")}, {200, d("12.5"), 25}},
       "20",
       "40.20",
       "0",
       "620.00"},
      {"a typed tax stays",
       {at("400", "4"), at("200", "12.5")},
       pst(),
       1,
       false,
       "24",
       {{400, 4, 16}, {200, d("12.5"), 24}},
       "0",
       "40",
       "0",
       "640.00"},
      {"a row at rate 0 keeps no tax",
       {at("400", "4"), at("100", "0")},
       pst(),
       0,
       false,
       "5",
       {{100, 0, 0}, {400, 4, 16}},
       "0",
       "16",
       "0",
       "516.00"},
      {"a tax-paid row has no tax",
       {at("400", "4")},
       tpd,
       0,
       true,
       "390",
       {{390, 0, 0}},
       "10",
       "0",
       "0",
       "390.00"},
      {"a debit note's tax in rupees and its surcharge",
       {at("1000", "5")},
       debit,
       0,
       true,
       "900",
       {{900, 5, 45}},
       "100",
       "45",
       "4.50",
       "950.00"},
  };
  for (const edit_case& c : cases) {
    totals_fields f = open_totals(c.lines, {}, c.terms);
    (c.amount ? f.rates[c.row].sale : f.rates[c.row].taxamt) = d(c.typed);
    // The typed figure is already in the row at this point, and the last argument tells which of
    // the two it was: an amount gets its tax worked out again, a tax leaves the amount as it is.
    rate_row_edited(f, c.terms, c.row, c.amount);
    EXPECT_EQ(f.rates, c.rows) << c.name;
    EXPECT_EQ(f.dis1amt, d(c.dis1amt)) << c.name;
    EXPECT_EQ(f.taxamt, d(c.taxamt)) << c.name;
    EXPECT_EQ(f.schgamt, d(c.schgamt)) << c.name;
    EXPECT_EQ(f.netamt, d(c.net)) << c.name << " " << f.netamt.str();
    // The rows are the voucher's purchase and tax legs.
    decimal sale, tax;
    for (const rate_row& r : f.rates) sale += r.sale, tax += r.taxamt;
    EXPECT_EQ(f.txbamt, sale) << c.name;
    EXPECT_EQ(tax, f.taxamt) << c.name;
    // No case has freight, postage or a discount on the net, so these four parts must make up the
    // whole net. The first one gives 580 + 40.20 + 0 - 0.20 = 620.
    EXPECT_EQ(f.netamt, sale + f.taxamt + f.schgamt + f.roff) << c.name;
  }
}

}  // namespace
}  // namespace vemo::vat::purchases
