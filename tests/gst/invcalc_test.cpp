/*
 * Checks the invoice arithmetic on its own, without a form: a case fills the input fields, invcalc
 * works out duties, taxes, net and round-off in the same structure, and the case compares them. A
 * second test checks how the settings that steer this arithmetic are read from the tables.
 */
#include "gst/sales/invcalc.h"

#include <gtest/gtest.h>

#include <functional>

#include "sale_tables.h"

namespace vemo::gst {
namespace {

using testing::dec;

// Settings that a case does not name keep their defaults, so each case shows the effect of its own
// switches.
TEST(invcalc, edge_cases) {
  struct calc_case {
    const char* what;
    invcalc_settings set;
    std::function<void(invinfo_fields&)> fill;
    std::function<void(const invinfo_fields&)> expect;
  };
  const std::vector<calc_case> cases = {
      {"abatement lowers only the duty's base",
       {.excise = true},
       [](auto& f) {
         f.grsamt = f.ttamt = 10500;
         f.disc1amt = 500;
         f.abate = 40;
         f.exrt = dec("12.5");
         f.edurt = 2;
         f.shrt = 1;
       },
       [](const auto& f) {
         // The duty's base is 10500 - 500 = 10000, less 40%, so 6000; 12.5% of that is 750, and
         // the two cesses are 2% and 1% of the 750.
         EXPECT_EQ(f.examt, dec("750.00"));
         EXPECT_EQ(f.eduamt, dec("15.00"));
         EXPECT_EQ(f.shamt, dec("7.50"));
         EXPECT_EQ(f.txbamt, dec("10772.50"));  // 10500 + duties - 500, not less 4000
         EXPECT_EQ(f.netamt, dec("10772.50"));
       }},
      {"VAT on the taxed share in whole rupees",
       {},
       [](auto& f) {
         f.grsamt = f.ttamt = dec("1000.50");
         f.vaton = 60;
         f.tax = 5;
         f.schg = 10;
       },
       [](const auto& f) {
         EXPECT_EQ(f.txbamt, dec("1000.50"));
         EXPECT_EQ(f.taxamt, dec("30.00"));  // on 600 of 600.30
         EXPECT_EQ(f.schgamt, dec("3.00"));
         EXPECT_EQ(f.netamt, dec("1033.50"));
       }},
      {"round_tax: duties in rupees, the two base cesses in paise",
       {.excise = true, .tcs = true, .round_tax = true},
       [](auto& f) {
         f.dcm = 0;  // as the form's opening sets it
         f.grsamt = f.ttamt = dec("1234.56");
         f.exrt = dec("12.36");
         f.edurt = 2;
         f.sbper = dec("0.5");
         f.krcess = dec("0.5");
         f.tax = dec("5");
         f.tcsrt = 1;
       },
       [](const auto& f) {
         // 12.36% of 1234.56 is 152.59, which becomes 153, and the cess is 2% of the rounded 153,
         // or 3.06, which becomes 3. The two base cesses are 0.5% of 1234.56 each and keep their
         // paise.
         EXPECT_EQ(f.examt, dec("153"));
         EXPECT_EQ(f.eduamt, dec("3"));
         EXPECT_EQ(f.sbamt, dec("6.17"));
         EXPECT_EQ(f.kramt, dec("6.17"));
         EXPECT_EQ(f.txbamt, dec("1402.90"));
         EXPECT_EQ(f.taxamt, dec("70"));
         EXPECT_EQ(f.tcsamt, dec("15"));  // 14.73
         EXPECT_EQ(f.dcm, 0);
       }},
      {"excise off keeps the duty fields, which still count",
       {},
       [](auto& f) {
         f.grsamt = f.ttamt = 1000;
         f.examt = 100;
         f.exrt = 50;
         f.tcsamt = 7;
       },
       [](const auto& f) {
         // The rate of 50 is not applied, but the 100 already in the field still enters the
         // taxable value.
         EXPECT_EQ(f.examt, 100);
         EXPECT_EQ(f.txbamt, 1100);
         EXPECT_EQ(f.tcsamt, 7);
         EXPECT_EQ(f.netamt, 1107);
       }},
      {"taxable packing and the round-off",
       {.pack_tax = true, .round_inv = true},
       [](auto& f) {
         f.grsamt = f.ttamt = 2300;
         f.packtax = dec("40.50");
         f.postamt = 20;
         f.focamt = -10;
       },
       [](const auto& f) {
         EXPECT_EQ(f.txbamt, dec("2340.50"));
         // 2340.50 + 20 - 10 = 2350.50, rounded up to 2351.
         EXPECT_EQ(f.netamt, 2351);
         EXPECT_EQ(f.roff, dec("0.50"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh structure each round, so that no figure is carried over from the case before.
    invinfo_fields f;
    c.fill(f);
    invcalc(c.set, f);
    c.expect(f);
  }
}

// Excise and TCS come from printset, the rounding and packing switches from the sale type. A
// switch counts as on only when it is Y; N and a column not set both read as off.
TEST(invcalc, settings_from_printset_and_the_sale_type) {
  table::session s{"."};
  testing::printset(s, {{"excise", "Y"}, {"tcs", "Y"}});
  testing::invsetup(s, {{"round_inv", std::string("Y")}, {"pack_tax", std::string("N")}});
  invcalc_settings set = invcalc_settings_of(s);
  EXPECT_TRUE(set.excise);
  EXPECT_FALSE(set.sertax);
  EXPECT_TRUE(set.tcs);
  EXPECT_TRUE(set.round_inv);
  EXPECT_FALSE(set.pack_tax);
  EXPECT_FALSE(set.round_tax);
}

}  // namespace
}  // namespace vemo::gst
