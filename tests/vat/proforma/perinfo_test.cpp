// The proforma totals: the opening over the lines and the stored values, and
// the recalculation, as a table of cases.
#include <gtest/gtest.h>

#include "per_books.h"
#include "vat/proforma/perinfo.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;

// One case of the totals test: the sale type, the line amounts and the stored header values go
// into open_perinfo, and want holds the nine amounts the opened record must show. The order of
// want must match the got array in the test, since the two are compared by position.
struct totals_case {
  const char* name;
  const char* sltype;
  std::vector<const char*> amounts;  // line amounts (quantity 1; "0" lines have quantity 0)
  table::row stored;
  // gross, d1, d2, d3, taxable, tax, surcharge, round-off, net
  std::vector<const char*> want;
};

// Runs each case through open_perinfo on a new proforma cursor. In the first case 800 less 40
// leaves 760, whose 2 % is expected as 15 and not 15.20; less the 5 typed, 740 is taxable. Tax
// 92.50, surcharge 9.25 and packing 50 bring it to 891.75, so the round-off is 0.25 and the net
// 892.
TEST(perinfo, totals_by_case) {
  per_books b("per_totals");
  {
    auto s = b.session();
    b.rows(*s, "invsetup",
           {{{"sl_code", value("VR")}, {"tax_rt", pd("4")}, {"round_inv", value("Y")}},
            {{"sl_code", value("VRT")},
             {"tax_rt", pd("4")},
             {"round_inv", value("Y")},
             {"round_tax", value("Y")}},
            {{"sl_code", value("VS")},
             {"tax_rt", pd("12.5")},
             {"sur_per", pd("10")},
             {"incl_tax", value("Y")}}});
  }
  // The tax rate of 12.5 stored here wins over the 4 of the sale types VR and VRT: 12.5 % of 740
  // is 92.50, and VRT makes it 93.
  const table::row typed = {{"IM_DISC1", value(pd("5"))},   {"IM_DISC2", value(pd("2"))},
                            {"IM_DIS3AMT", value(pd("5"))}, {"IM_TAX", value(pd("12.5"))},
                            {"SCHG_PER", value(pd("10"))},  {"IM_PACKING", value(pd("50"))}};
  // The inclusive cases work back from the line total: 560 / 1.12 is 500, and with a 10 %
  // surcharge on the tax 560 / 1.1375 is 492.31, to which 61.54 and 6.15 add back to 560.
  const std::vector<totals_case> cases = {
      {"discounts, tax, surcharge, packing",
       "VR",
       {"500", "300", "0"},
       typed,
       {"800", "40", "15", "5", "740", "92.5", "9.25", "0.25", "892"}},
      {"the same with the tax in whole rupees",
       "VRT",
       {"800"},
       typed,
       {"800", "40", "15", "5", "740", "93", "9", "0", "892"}},
      {"inclusive at 12", "VI", {"560"}, {}, {"500", "0", "0", "0", "500", "60", "0", "0", "560"}},
      {"inclusive at 12.5 and 10",
       "VS",
       {"560"},
       {},
       {"492.31", "0", "0", "0", "492.31", "61.54", "6.15", "0", "560"}},
      {"a type at 0: no header tax whatever the lines",
       "V0",
       {"100"},
       {},
       {"100", "0", "0", "0", "100", "0", "0", "0", "100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = b.session();
    table::area& tmp = gst::create_vat_cursor(*s, gst::vat_layout::proforma, 2);
    // Every line carries a line tax of 7, so the V0 case shows that line taxes do not leak into
    // the header tax.
    for (const char* a : c.amounts)
      tmp.append({{"id_qty", value(pd(a).is_zero() ? decimal() : decimal(1))},
                  {"id_amt", value(pd(a))},
                  {"id_taxamt", value(pd("7"))}});
    const perinfo_opening o = open_perinfo(*s, c.sltype, c.stored, tmp);
    const perinfo_record& r = o.record;
    const decimal got[] = {r.grsamt, r.disc1amt, r.disc2amt, r.disc3amt, r.txbamt,
                           r.taxamt, r.schgamt,  r.roff,     r.netamt};
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(got[i], pd(c.want[i])) << i;
    // The lines of quantity 0 are gone.
    EXPECT_EQ(tmp.reccount(), c.amounts.size() - (c.amounts.size() == 3 ? 1 : 0));
  }
}

TEST(perinfo, leaving_a_field_recomputes_and_a_zero_rate_keeps_the_typed_amount) {
  per_books b("per_left");
  auto s = b.session();
  table::area& tmp = gst::create_vat_cursor(*s, gst::vat_layout::proforma, 2);
  tmp.append({{"id_qty", value(decimal(1))}, {"id_amt", value(pd("1000"))}});
  perinfo_opening o = open_perinfo(*s, "VT", {}, tmp);
  // A reference into the opening, so each step below works on the amounts the step before it left.
  perinfo_record& r = o.record;
  EXPECT_EQ(r.tax, pd("5"));
  EXPECT_EQ(r.netamt, pd("1050"));
  r.disc1amt = pd("30");  // typed, rate 0
  perinfo_left(o.settings, per_field::disc1, r);
  EXPECT_EQ(r.netamt, pd("1050"));  // nothing until a recalculation
  // Leaving the amount field is what recalculates: 1000 less the typed 30 is 970, and 5 % tax of
  // 48.50 gives 1018.50.
  perinfo_left(o.settings, per_field::amount, r);
  EXPECT_EQ(r.netamt, pd("1018.50"));
  // A rate other than 0 replaces the typed amount: 10 % of 1000 is 100, and 900 plus 45 tax is
  // 945.
  r.disc1 = pd("10");
  perinfo_left(o.settings, per_field::disc1, r);
  EXPECT_EQ(r.disc1amt, pd("100"));
  EXPECT_EQ(r.netamt, pd("945"));
  // The duties stay 0 while the excise block is off.
  r.exrt = pd("10");
  r.examt = pd("50");
  perinfo_left(o.settings, per_field::exrt, r);
  EXPECT_EQ(r.examt, decimal());
  EXPECT_FALSE(o.excise_block);
}

TEST(perinfo, the_excise_block_takes_the_sale_types_rates_to_two_decimals) {
  per_books b("per_excise");
  b.printset({{"excise", value("Y")}});
  auto s = b.session();
  b.rows(*s, "invsetup",
         {{{"sl_code", value("VX")},
           {"tax_rt", pd("12.5")},
           {"ex_rt", pd("8.24")},
           {"cs_rt", pd("2")},
           {"sh_rt", pd("1")},
           {"round_tax", value("Y")}}});
  table::area& tmp = gst::create_vat_cursor(*s, gst::vat_layout::proforma, 2);
  // The duties build on each other: 8.24 % of 333.33 is 27.47, and 2 % and 1 % of that are 0.55
  // and 0.27. With them the taxable amount is 361.62. Its 12.5 % is 45.20, which round_tax brings
  // to 45 while the duties keep their paise.
  tmp.append({{"id_qty", value(decimal(1))}, {"id_amt", value(pd("333.33"))}});
  const perinfo_opening o = open_perinfo(*s, "VX", {}, tmp);
  EXPECT_TRUE(o.excise_block);
  EXPECT_EQ(o.record.examt, pd("27.47"));
  EXPECT_EQ(o.record.eduamt, pd("0.55"));
  EXPECT_EQ(o.record.shamt, pd("0.27"));
  EXPECT_EQ(o.record.txbamt, pd("361.62"));
  EXPECT_EQ(o.record.taxamt, pd("45"));
}

}  // namespace
}  // namespace vemo::vat
