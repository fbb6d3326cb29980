// The multi-tax calculation without a window: the rate rows and totals of the
// opening as a table of cases (discounts, inclusive rates, the surcharge base
// by date and company TIN, a rate of 0, no taxable line), what leaving the
// surcharge and discount fields does, and the net's rounding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/open.h"
#include "multi_books.h"
#include "vat/bills/invinfo2.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::changes;
using table::value;

// sale|tax|taxamt of every rate row.
std::vector<std::string> rows_of(const invinfo2_record& r) {
  // Amounts are compared as text with two decimals, so 5 % of 100 reads "100.00|5.00|5.00". A bill
  // without a taxable line gives an empty list.
  std::vector<std::string> out;
  for (const rate_row& t : r.taxcalc)
    out.push_back(t.sale.str(2) + "|" + t.tax.str(2) + "|" + t.taxamt.str(2));
  return out;
}

// The session is declared after the books it comes from and is therefore destroyed before them;
// keep that order.
struct invinfo2_test : ::testing::Test {
  multi_books books{"vat_invinfo2"};
  std::unique_ptr<table::session> s = books.session();

  // Changes the row of the sale type MT through an alias of its own and closes just that alias. It
  // has to be called before the opening, which reads the settings.
  void sale_type(const changes& c) {
    auto& a = s->use("invsetup", "edit_invsetup");
    EXPECT_TRUE(a.locate([](const table::area& x) { return x.text("sl_code") == "MT"; }));
    a.replace(c);
    s->close("edit_invsetup");
  }
  // Writes the lines and runs the opening on them. The default TIN begins with 06 and so stays
  // clear of the rule for 03.
  invinfo2_opening open(vat_bill& b, const std::vector<multi_line>& ls, const char* tin = "06") {
    table::area& t = multi_lines(*s, ls);
    return open_invinfo2(*s, tin, b, t);
  }
};

// Each case states the sale type, the lines and the bill, then the rows and totals expected. The
// net is the sum of the sales, the taxes and the surcharge.
TEST_F(invinfo2_test, the_rate_rows_and_totals_of_the_opening) {
  struct opening_case {
    const char* name;
    // The columns to change; an empty set leaves the type as the books hold it.
    changes type;  // of MT
    std::vector<multi_line> lines;
    // Adjusts the bill before the opening; null leaves it as made.
    std::function<void(vat_bill&)> bill;
    const char* tin;
    std::vector<std::string> rows;  // sale|tax|taxamt
    const char* disc;               // dis1amt
    // The tax that bears the surcharge, not the surcharge itself: taxes of 5.00 and 25.00 give
    // 30.00 even when no surcharge rate is set.
    const char* schg_base;
    const char* net;
  };
  const auto dated = [](int y, int m, int dd) {
    // Captures by value, because the returned function is called long after the parameters are
    // gone.
    return [=](vat_bill& b) { b.sale.header["IM_DATE"] = value(date(y, m, dd)); };
  };
  // In the inclusive case 12.5 % with a tenth on top is 13.75 %, and 113.75 / 1.1375 is 100.00. On
  // 19/04/2011 only the 12.50 bears the surcharge: 200 + 17.50 + 1.25 = 218.75. A day later the
  // base is 17.50, and 200 + 17.50 + 1.75 = 219.25.
  const std::vector<opening_case> cases = {
      {"5 % and 12.5 %, taxes to rupees",
       {{"round_tax", value("Y")}},
       {{"0010", "1", "0", "100.00", "5"}, {"0011", "2", "0", "200.00", "12.5"}},
       nullptr,
       "06",
       {"100.00|5.00|5.00", "200.00|12.50|25.00"},
       "0.00",
       "30.00",
       "330.00"},
      {"a lump 10.00 comes off the first row's sale, not its tax",
       {{"round_tax", value("Y")}},
       {{"0010", "1", "0", "100.00", "5"}, {"0011", "2", "0", "200.00", "12.5"}},
       [](vat_bill& b) { b.sale.header["IM_DIS1AMT"] = d("10"); },
       "06",
       {"90.00|5.00|5.00", "200.00|12.50|25.00"},
       "10.00",
       "30.00",
       "320.00"},
      {"10 % of 105.00 is 11, half away from zero",
       {},
       {{"0010", "1", "0", "105.00", "5"}},
       [](vat_bill& b) { b.sale.header["IM_DISC1"] = d("10"); },
       "06",
       {"94.00|5.00|4.70"},
       "11.00",
       "4.70",
       "98.70"},
      {"inclusive with a 10 % surcharge: 113.75 at 12.5 % is 100.00",
       {{"incl_tax", value("Y")}, {"sur_per", d("10")}, {"tax_rt", d("12.5")}},
       {{"0011", "1", "0", "113.75", "12.5"}},
       nullptr,
       "06",
       {"100.00|12.50|12.50"},
       "0.00",
       "12.50",
       "113.75"},
      {"a TIN of 03: a 5 % line of 105.00 is 100.00 and bears no surcharge",
       {{"incl_tax", value("Y")}, {"sur_per", d("10")}, {"tax_rt", d("5")}},
       {{"0010", "1", "0", "105.00", "5"}},
       nullptr,
       "03ABC",
       {"100.00|5.00|5.00"},
       "0.00",
       "0.00",
       "105.00"},
      {"19/04/2011: a 5 % row bears no surcharge anywhere",
       {{"sur_per", d("10")}},
       {{"0010", "1", "0", "100.00", "5"}, {"0011", "1", "0", "100.00", "12.5"}},
       dated(2011, 4, 19),
       "06",
       {"100.00|5.00|5.00", "100.00|12.50|12.50"},
       "0.00",
       "12.50",
       "218.75"},
      {"20/04/2011: it does, outside a TIN of 03",
       {{"sur_per", d("10")}},
       {{"0010", "1", "0", "100.00", "5"}, {"0011", "1", "0", "100.00", "12.5"}},
       dated(2011, 4, 20),
       "06",
       {"100.00|5.00|5.00", "100.00|12.50|12.50"},
       "0.00",
       "17.50",
       "219.25"},
      {"20/04/2011 with a TIN of 03: not",
       {{"sur_per", d("10")}},
       {{"0010", "1", "0", "100.00", "5"}, {"0011", "1", "0", "100.00", "12.5"}},
       dated(2011, 4, 20),
       "03X",
       {"100.00|5.00|5.00", "100.00|12.50|12.50"},
       "0.00",
       "12.50",
       "218.75"},
      {"a rate whose lines add up to 0 has no row",
       {},
       {{"0010", "1", "0", "50.00", "5"},
        {"0010", "-1", "0", "-50.00", "5"},
        {"0011", "1", "0", "80.00", "12.5"}},
       nullptr,
       "06",
       {"80.00|12.50|10.00"},
       "0.00",
       "10.00",
       "90.00"},
      {"no line of a quantity: the net keeps the gross less the discount",
       {},
       {{"0010", "0", "2", "60.00", "5"}},
       [](vat_bill& b) { b.sale.header["IM_DIS1AMT"] = d("10"); },
       "06",
       {},
       "10.00",
       "0.00",
       "50.00"},
  };
  for (const opening_case& c : cases) {
    SCOPED_TRACE(c.name);
    // New books for each case, so that a sale type changed by one case does not carry over to the
    // next.
    multi_books bk{"vat_invinfo2_case"};
    auto cs = bk.session();
    {
      auto& a = cs->use("invsetup", "edit_invsetup");
      EXPECT_TRUE(a.locate([](const table::area& x) { return x.text("sl_code") == "MT"; }));
      a.replace(c.type);
      cs->close("edit_invsetup");
    }
    vat_bill b = multi_sale("V", 1);
    // The header is set before the opening, which takes the date and the discounts from it.
    if (c.bill) c.bill(b);
    table::area& t = multi_lines(*cs, c.lines);
    invinfo2_opening o = open_invinfo2(*cs, c.tin, b, t);
    EXPECT_EQ(rows_of(o.record), c.rows);
    EXPECT_EQ(o.record.disc1amt, d(c.disc));
    EXPECT_EQ(o.record.schg_base, d(c.schg_base));
    EXPECT_EQ(o.record.netamt, d(c.net));
    // Starts at zero, so the check also holds for the case without rows, where the taxable amount
    // must be 0.
    decimal sale;
    for (const rate_row& r : o.record.taxcalc) sale += r.sale;
    EXPECT_EQ(o.record.txbamt, sale);
    // Leaving a charge keeps the net as the opening made it.
    invinfo2_record again = o.record;
    invcalc1(o.settings, again);
    EXPECT_EQ(again.netamt, o.record.netamt);
  }
}

TEST_F(invinfo2_test, the_net_rounds_to_rupees_with_round_inv) {
  invinfo_settings set;
  struct net_case {
    bool round_inv;
    const char* sum;
    const char* net;
    const char* roff;
  };
  for (const net_case& c :
       {net_case{true, "234.50", "235.00", "0.50"}, net_case{true, "234.49", "234.00", "-0.49"},
        net_case{false, "234.49", "234.49", "0.00"}}) {
    SCOPED_TRACE(c.sum);
    set.calc.round_inv = c.round_inv;
    invinfo2_record r;
    // The 30 taken off here returns as 10 + 5 + 5 + 4 + 6, so the parts add up to the sum of the
    // case. For 234.50 the net is 235.00 and the rounding 0.50; for 234.49 it is 234.00 and -0.49.
    r.txbamt = d(c.sum) - d("30"), r.taxamt = d("10"), r.packamt = d("5"), r.schgamt = d("5");
    r.postamt = d("4"), r.focamt = d("6");
    r.grsamt = d("999");  // neither the gross nor the discount enters the net
    r.disc1amt = d("99");
    invcalc1(set, r);
    EXPECT_EQ(r.netamt, d(c.net));
    EXPECT_EQ(r.roff, d(c.roff));
  }
}

TEST_F(invinfo2_test, leaving_the_surcharge_and_the_discount) {
  sale_type({{"sur_per", d("5")}});
  // A stored bill with the same number as the one edited below, whose packing and transporter the
  // opening has to bring back.
  books.rows(*s, "billmst",
             {{{"im_vr", value("V")},
               {"im_num", value(3)},
               {"im_packing", d("20")},
               {"im_tpt", value("ROADWAYS")}}});
  auto& bm = data::use_indexed(*s, "billmst", "billmst");
  // Leaves the table standing on the bill just added.
  bm.go_bottom();
  vat_bill b = multi_sale("V", 3);
  // Marks the bill as an existing one being changed; the packing of 20 found after the opening
  // comes from the stored row.
  b.sale.addmod = 2;
  const std::vector<multi_line> ls = {{"0010", "1", "0", "100.00", "5"},
                                      {"0011", "1", "0", "200.00", "12.5"}};
  invinfo2_opening o = open(b, ls);
  EXPECT_EQ(o.record.packamt, d("20"));
  EXPECT_EQ(o.record.schgamt, d("1.50"));  // 5 % of 5.00 + 25.00

  // "S.Chg%" 0 clears the surcharge; 5 again leaves it at 0.
  o.record.schg = decimal();
  invinfo2_schg_left(o.settings, o.record);
  EXPECT_EQ(o.record.schgamt, decimal());
  // 300 of sales, 30 of tax and 20 of packing, with no surcharge left.
  EXPECT_EQ(o.record.netamt, d("350.00"));
  o.record.schg = d("5");
  invinfo2_schg_left(o.settings, o.record);
  EXPECT_EQ(o.record.schgamt, decimal());

  // A rate of 0 recomputes nothing; the amount left then is a lump.
  o.record.packamt = d("99");
  o.record.disc1 = decimal();
  table::area& t = s->select("tmpbill");
  // The flag tells which box was left: true for the rate, false for the amount. The result says
  // whether the opening ran again.
  EXPECT_FALSE(invinfo2_discount_left(*s, "06", b, t, true, o));
  EXPECT_EQ(o.record.packamt, d("99"));
  o.record.disc1amt = d("30");
  EXPECT_TRUE(invinfo2_discount_left(*s, "06", b, t, false, o));
  // The lump of 30 comes off the first row's sale alone, and both taxes stay as they were on 100
  // and 200.
  EXPECT_EQ(rows_of(o.record), (std::vector<std::string>{"70.00|5.00|5.00", "200.00|12.50|25.00"}));
  // The opening ran again: packing, surcharge rate and transport are back.
  EXPECT_EQ(o.record.packamt, d("20"));
  EXPECT_EQ(o.record.schg, d("5"));
  EXPECT_EQ(o.record.schgamt, d("1.50"));
  EXPECT_EQ(base::alltrim(o.record.tpt), "ROADWAYS");
  // 270 of sales, 30 of tax, 20 of packing and 1.50 of surcharge.
  EXPECT_EQ(o.record.netamt, d("321.50"));

  // A rate of 10 % takes its amount from the gross, then the lines' own discounts.
  o.record.disc1 = d("10");
  EXPECT_TRUE(invinfo2_discount_left(*s, "06", b, t, true, o));
  // The rate is written into the bill's header as well, so the bill carries it and not just the
  // record.
  EXPECT_EQ(b.sale.header["IM_DISC1"].number(), d("10"));
  EXPECT_EQ(o.record.disc1amt, d("30"));
  // 10 % of the gross of 300 is 30, but here each line bears its own share, 10 and 20, and the
  // taxes fall with the sales, unlike after the lump above.
  EXPECT_EQ(rows_of(o.record), (std::vector<std::string>{"90.00|5.00|4.50", "180.00|12.50|22.50"}));
}

// The same bill is opened twice. With no transporter on the party's account the one on its latest
// bill is used; once the account names one, that goes first.
TEST_F(invinfo2_test, a_new_bill_takes_the_party_transporter_or_its_latest_bill) {
  books.rows(*s, "billmst",
             {{{"im_vr", value("V")},
               {"im_num", value(4)},
               {"im_ccode", value("0100")},
               {"im_tpt", value("LATEST")}}});
  vat_bill b = multi_sale("V", 5);
  // Trimmed because character columns come back padded with blanks.
  EXPECT_EQ(base::alltrim(open(b, {{"0010", "1", "0", "100.00", "5"}}).record.tpt), "LATEST");
  auto& a = s->use("actmst", "edit_act");
  EXPECT_TRUE(a.locate([](const table::area& x) { return x.text("am_code") == "0100"; }));
  a.replace("am_tran", value("USUAL"));
  // The account is changed through a separate alias, which is closed before the second opening
  // reads it.
  s->close("edit_act");
  EXPECT_EQ(base::alltrim(open(b, {{"0010", "1", "0", "100.00", "5"}}).record.tpt), "USUAL");
}

}  // namespace
}  // namespace vemo::vat
