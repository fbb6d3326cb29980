// The totals of a sale return: the single-tax opening and recalculation
// (inclusive gross, discount cascade, cesses raised to the rupee, round-off)
// and the multi-tax rates, surcharge dates and opening net, as tables of cases.
#include <gtest/gtest.h>

#include "vat/salereturns/retinfo.h"
#include "vat/salereturns/return_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using table::value;

struct retinfo_test : ::testing::Test {
  return_books books{"vat_retinfo"};
  std::unique_ptr<table::session> s = books.session();

  void sale_type(const table::changes& c) {
    table::changes row = {{"sl_code", value("RT")}};
    row.insert(row.end(), c.begin(), c.end());
    books.rows(*s, "invsetup", {row});
  }
  static vat_return on(const char* when = "20240610") {
    vat_return r = vat_ret("S", 0, "0", "0", "B", "RT");
    r.sale.header["IM_DATE"] = value(*date::parse_ymd(when));
    return r;
  }
};

TEST_F(retinfo_test, single_tax_opening_and_recalculation) {
  sale_type({{"incl_tax", value("Y")}, {"tax_rt", d("5")}, {"sur_per", d("10")}});
  vat_return r = on();
  retinfo_opening o =
      open_retinfo1(*s, r, ret_lines(*s, {{"0010", "1", "211"}, {"0011", "0", "9"}}));
  EXPECT_EQ(o.record.grsamt, d("200.00"));  // 211 / 1.055
  EXPECT_EQ(o.record.tax, d("5"));
  EXPECT_EQ(o.record.schg, d("10"));
  EXPECT_EQ(o.record.taxamt, d("10"));
  EXPECT_EQ(o.record.schgamt, d("1"));
  int kept = 0;
  s->select("tmpbill").scan([&](table::area&) { ++kept; });
  EXPECT_EQ(kept, 1) << "the line of quantity 0 goes";

  // Discounts of 10% and 5% on 1000 cascade to 100 and 45; a rate of 0 keeps a typed amount.
  retinfo_record c;
  c.grsamt = c.ttamt = d("1000");
  c.disc1 = d("10"), c.disc2 = d("5");
  retinfo1_discount_left(o.settings, 1, c);
  retinfo1_discount_left(o.settings, 2, c);
  EXPECT_EQ(c.disc1amt, d("100"));
  EXPECT_EQ(c.disc2amt, d("45"));
  c.disc3amt = d("7");
  retinfo1_discount_left(o.settings, 3, c);
  EXPECT_EQ(c.disc3amt, d("7"));
}

TEST_F(retinfo_test, cesses_round_up_to_the_rupee_and_the_net_follows_round_inv) {
  books.set_printset(*s, {{"excise", value("Y")}});
  sale_type({{"round_inv", value("N")}});
  invinfo_settings set = invinfo_settings_of(*s, "RT");
  struct cess_case {
    const char* excise;
    const char* edurt;
    const char* edu;
  };
  for (const auto& k : {cess_case{"124", "2", "3"}, cess_case{"100", "2", "2"}}) {
    retinfo_record r;
    r.grsamt = r.ttamt = d(k.excise) * d("10");
    r.exrt = d("10"), r.edurt = d(k.edurt);
    invcalcr(set, r);
    EXPECT_EQ(r.examt, d(k.excise));
    EXPECT_EQ(r.eduamt, d(k.edu)) << k.excise;  // 2.48 is 3, 2.00 stays 2
  }
  for (const char* yn : {"Y", "N"}) {
    set.calc.round_inv = std::string(yn) == "Y";
    retinfo_record r;
    r.grsamt = r.ttamt = d("234.56");
    invcalcr(set, r);
    EXPECT_EQ(r.netamt, d(set.calc.round_inv ? "235" : "234.56")) << yn;
    EXPECT_EQ(r.roff, d(set.calc.round_inv ? "0.44" : "0")) << yn;
  }
}

TEST_F(retinfo_test, multi_tax_rates_surcharge_dates_and_the_opening_net) {
  sale_type({{"sur_per", d("5")}, {"round_inv", value("N")}});
  struct day_case {
    const char* when;
    const char* schgamt;  // 5% of the tax that bears surcharge
  };
  for (const auto& k : {day_case{"20110419", "1.25"}, day_case{"20110420", "1.45"}}) {
    SCOPED_TRACE(k.when);
    vat_return r = on(k.when);
    retinfo_opening o = open_retinfo2(*s, r,
                                      ret_lines(*s, {{"0010", "1", "100", "4"},
                                                     {"0011", "2", "200", "12.5"},
                                                     {"0010", "1", "50", "5"},
                                                     {"0011", "1", "-50", "5"}}));
    ASSERT_EQ(o.record.taxcalc.size(), 2u) << "a rate summing to 0 has no row";
    EXPECT_EQ(o.record.taxcalc[0].tax, d("4"));
    EXPECT_EQ(o.record.taxcalc[1].taxamt, d("25"));
    EXPECT_EQ(o.record.grsamt, d("300"));
    EXPECT_EQ(o.record.taxamt, d("29"));
    EXPECT_EQ(o.record.schgamt, d(k.schgamt));
    // round_inv "N": the opening keeps the paise as every later change does.
    EXPECT_EQ(o.record.netamt, d("329") + d(k.schgamt));
    EXPECT_EQ(o.record.roff, d("0"));
    s->close("tmpbill");
  }
  vat_return r = on();
  retinfo_opening o = open_retinfo2(*s, r, ret_lines(*s, {{"0010", "1", "100", "4"}}));
  o.record.schg = d("10");
  retinfo2_schg_left(o.settings, o.record);
  EXPECT_EQ(o.record.schgamt, d("0.4"));
  EXPECT_EQ(o.record.netamt, d("104.4"));
}

}  // namespace
}  // namespace vemo::vat
