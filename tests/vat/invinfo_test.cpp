// The single-tax calculation form's rules without a window: the opening as a
// table of cases (lines kept and dropped, the discount cascade, the rate
// defaults, rounding, the inclusive back-calculation, the tax-on share, excise
// times, transport fallbacks, the credit limit) and what leaving a field does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "vat/bills/invinfo.h"
#include "vat_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::changes;
using table::value;

// The base books with item 0020 barred from the bill discount, so a case with both 0010 and 0020
// has a discountable and an undiscountable part. The items are edited under an alias of their own
// and closed again before any case opens its tables.
struct calc_books : vat_books {
  explicit calc_books(const std::string& prefix) : vat_books(prefix) {
    auto s = session();
    auto& items = s->use("items", "edit_items");
    EXPECT_TRUE(items.locate([](const table::area& a) { return a.text("item_code") == "0020"; }));
    items.replace("item_disyn", value("N"));  // soap takes no bill discount
    s->close("edit_items");
  }
};

// One row of the opening table. Empty changes leave the master row as the books made it, a null
// bill function leaves the sale as built, and stored may be left out when the books need no
// earlier bill.
struct opening_case {
  const char* name;
  std::vector<vat_line> lines;
  changes sale_type;  // of VT
  changes printset;
  changes party;  // of 0100
  std::function<void(vat_bill&)> bill;
  std::function<void(const invinfo_opening&, table::area& tmpbill)> check;
  std::vector<changes> stored = {};  // billmst rows; a modify stands on the last
};

// Builds fresh books for one case, opens the calculation on them and runs the case's check. The
// order counts: masters, settings and stored bills are written first, because the opening takes
// its defaults from them.
invinfo_opening open_case(const opening_case& c) {
  calc_books b{"vat_invinfo"};
  auto s = b.session();
  // Changes one master row found by its key. A key that isn't there fails the test instead of
  // passing with the change unmade.
  auto edit = [&](const char* t, const char* key_col, const char* key, const changes& ch) {
    if (ch.empty()) return;
    auto& a = s->use(t, std::string("edit_") + t);
    EXPECT_TRUE(a.locate([&](const table::area& x) { return x.text(key_col) == key; }));
    a.replace(ch);
    s->close(std::string("edit_") + t);
  };
  edit("invsetup", "sl_code", "VT", c.sale_type);
  edit("actmst", "am_code", "0100", c.party);
  if (!c.printset.empty()) b.set_printset(*s, c.printset);
  if (!c.stored.empty()) b.rows(*s, "billmst", c.stored);
  auto& bm = data::use_indexed(*s, "billmst", "billmst");
  bm.go_bottom();
  data::open(*s, "items");
  data::open(*s, "actmst");
  data::open(*s, "invsetup");
  // The sale starts with taxable and net amounts of 0, so the totals a check sees were worked out
  // by the opening. Number 9 is also that of the stored bills which the modify cases use.
  vat_bill bill = vat_sale("V", 9, "0", "0");
  // An old sale type of VT stands for an unchanged one; the case about a changed sale type puts VP
  // here.
  bill.oldsltype = "VT";
  if (c.bill) c.bill(bill);
  table::area& t = vat_lines(*s, c.lines);
  invinfo_opening o = open_invinfo(*s, bill, t, decimal::parse("14.35"));
  // The check has to run here, while the session that holds the line table is still alive. The
  // loop below ignores the returned opening.
  c.check(o, t);
  return o;
}

TEST(invinfo_opening, the_cases_of_the_opening) {
  const std::vector<vat_line> one = {{"0010", "1", "0", "100.00"}};
  const std::vector<opening_case> cases = {
      {"a free-only line stays, a line of nothing goes",
       {{"0010", "0", "5", "40.00"}, {"0011", "0", "0", "9.00"}, {"0020", "2", "0", "60.00"}},
       {}, {}, {}, nullptr,
       [](const invinfo_opening& o, table::area& t) {
         // 40.00 of the free-only line plus 60.00 make 100; the 9.00 of the line without any
         // quantity is gone. The total quantity is 2, since the 5 free pieces don't count.
         EXPECT_EQ(o.record.grsamt, decimal(100));
         EXPECT_EQ(o.ttqty, decimal(2));
         size_t n = 0;
         t.scan([&](table::area&) { ++n; });
         EXPECT_EQ(n, 2u);
       }},
      {"900 with 200 undiscountable at 10 % and 5 %: 70 and 32",
       {{"0010", "1", "0", "700.00"}, {"0020", "1", "0", "200.00"}}, {}, {},
       {{"am_disc2", decimal(10)}},
       [](vat_bill&) {},
       [](const invinfo_opening& o, table::area&) {
         // The party's discount goes into Disc1%; Disc2% is typed later.
         EXPECT_EQ(o.record.disc1, decimal(10));
         // 10 % of the 700.00 that takes a discount; the 200.00 of item 0020 stays out of the
         // base.
         EXPECT_EQ(o.record.disc1amt, decimal(70));
         invinfo_record r = o.record;
         r.disc2 = decimal(5);
         field_left(o.settings, calc_field::disc2, r);
         // Discount 2 works on what discount 1 leaves: 5 % of 700 - 70 = 630 is 31.50, rounded to
         // 32. The taxable amount is then 900 - 70 - 32 = 798.
         EXPECT_EQ(r.disc2amt, decimal(32));
         EXPECT_EQ(r.txbamt, decimal(798));
         // Disc1% changed after Disc2%: discount 2 stands until Disc2% is left again.
         r.disc1 = decimal(20);
         field_left(o.settings, calc_field::disc1, r);
         // 20 % of 700 is 140. Discount 2 keeps the 32 worked out on the old base until its own
         // field is left, when it becomes 5 % of 560 = 28.
         EXPECT_EQ(r.disc1amt, decimal(140));
         EXPECT_EQ(r.disc2amt, decimal(32));
         field_left(o.settings, calc_field::disc2, r);
         EXPECT_EQ(r.disc2amt, decimal(28));
       }},
      {"a lump discount with Disc% 0 stays and enters the totals",
       one, {}, {}, {},
       [](vat_bill& b) { b.sale.addmod = 2; },
       [](const invinfo_opening& o, table::area&) {
         // The stored 15 has no percentage behind it. Recomputing it from Disc% 0 would wipe it
         // out and bring the totals back to 100.
         EXPECT_EQ(o.record.disc1amt, decimal(15));
         EXPECT_EQ(o.record.txbamt, decimal(85));
         EXPECT_EQ(o.record.netamt, decimal(85));
       },
       {{{"im_vr", value("V")}, {"im_num", value(9)}, {"im_dis1amt", decimal(15)}}}},
      {"a stored surcharge of 0 takes the sale type's; a stored tax of 0 stays",
       one, {{"tax_rt", decimal(5)}, {"sur_per", decimal(10)}}, {}, {},
       [](vat_bill& b) { b.sale.addmod = 2; },
       [](const invinfo_opening& o, table::area&) {
         // The stored row names neither rate, so both read as 0. The tax stays 0 although the sale
         // type has 5 %, while the surcharge takes the sale type's 10 %.
         EXPECT_EQ(o.record.tax, decimal());
         EXPECT_EQ(o.record.schg, decimal(10));
       },
       {{{"im_vr", value("V")}, {"im_num", value(9)}}}},
      {"a changed sale type gives a stored tax of 0 its rate, never a stored 4",
       one, {{"tax_rt", decimal(5)}, {"sur_per", decimal(10)}}, {}, {},
       [](vat_bill& b) {
         b.sale.addmod = 2;
         // An old type other than the bill's VT makes this a change of sale type.
         b.oldsltype = "VP";
       },
       [](const invinfo_opening& o, table::area&) {
         // The stored 4 % wins over the 5 % of the sale type: 4.00 on 100.00, and the surcharge is
         // 10 % of that tax, 0.40.
         EXPECT_EQ(o.record.tax, decimal(4));
         EXPECT_EQ(o.record.taxamt, decimal::parse("4.00"));
         EXPECT_EQ(o.record.schgamt, decimal::parse("0.40"));
       },
       {{{"im_vr", value("V")}, {"im_num", value(9)}, {"im_tax", decimal(4)}}}},
      {"round_tax: tax and surcharge in whole rupees",
       {{"0010", "1", "0", "123.00"}},
       {{"tax_rt", decimal::parse("12.5")}, {"sur_per", decimal(10)}, {"round_tax", value("Y")}},
       {}, {}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         // The surcharge is reckoned on the tax already rounded, 10 % of 15 = 1.5, and a half goes
         // up. The net is 123 + 15 + 2 = 140.
         EXPECT_EQ(o.record.taxamt, decimal(15));  // 15.375
         EXPECT_EQ(o.record.schgamt, decimal(2));  // 1.5
         EXPECT_EQ(o.record.netamt, decimal(140));
       }},
      {"round_inv: 234.49 shows 234",
       {{"0010", "1", "0", "234.49"}}, {{"round_inv", value("Y")}}, {}, {}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         EXPECT_EQ(o.record.netamt, decimal(234));
         // The round-off is the shown net less the exact one, 234 - 234.49, so it is negative when
         // rounding down.
         EXPECT_EQ(o.record.roff, decimal::parse("-0.49"));
       }},
      {"round_inv: 234.50 shows 235",
       {{"0010", "1", "0", "234.50"}}, {{"round_inv", value("Y")}}, {}, {}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         // The other side of the boundary: exactly half a rupee goes up, and the round-off turns
         // positive.
         EXPECT_EQ(o.record.netamt, decimal(235));
         EXPECT_EQ(o.record.roff, decimal::parse("0.50"));
       }},
      {"inclusive 113.75 at 12.5 % with 10 % surcharge: 100.00",
       {{"0010", "1", "0", "113.75"}},
       {{"incl_tax", value("Y")}, {"tax_rt", decimal::parse("12.5")}, {"sur_per", decimal(10)}},
       {}, {}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         // The surcharge is on the tax, so 12.5 % and 10 % of it make 13.75 %, and 113.75 / 1.1375
         // = 100. Adding 12.50 and 1.25 again must give back the price the line was sold at.
         EXPECT_EQ(o.record.grsamt, decimal(100));
         EXPECT_EQ(o.record.netamt, decimal::parse("113.75"));
       }},
      {"Tax On% 70 of 500.00 at 5 %: 17.50",
       {{"0010", "1", "0", "500.00"}}, {{"tax_rt", decimal(5)}}, {{"tax_abat", value("Y")}}, {},
       [](vat_bill& b) { b.sale.addmod = 2; },
       [](const invinfo_opening& o, table::area&) {
         // The tax_abat setting switches the tax-on share on. The tax falls on 70 % of 500.00,
         // which is 350.00, and 5 % of that is 17.50.
         EXPECT_TRUE(o.shape.tax_on);
         EXPECT_EQ(o.record.taxamt, decimal::parse("17.50"));
       },
       {{{"im_vr", value("V")}, {"im_num", value(9)}, {"im_tax", decimal(5)},
         {"vat_on", decimal(70)}}}},
      {"excise at 14:35: the times and dates of a new bill",
       one, {{"ex_rt", decimal(10)}, {"cs_rt", decimal(2)}}, {{"excise", value("Y")}}, {},
       nullptr,
       [](const invinfo_opening& o, table::area&) {
         EXPECT_EQ(o.shape.ex_caption, "Excise%");
         EXPECT_TRUE(o.shape.excise_times);
         EXPECT_EQ(o.record.ptime, decimal::parse("14.35"));
         EXPECT_EQ(o.record.rtime, decimal::parse("14.35"));
         // The date is followed by five blanks, and the comparison includes them.
         EXPECT_EQ(o.record.preptime, "10/06/2024     ");
         EXPECT_EQ(o.record.remtime, "10/06/2024     ");
         // Excise is 10 % of 100.00; the cess is 2 % of the excise and not of the goods, 0.20.
         // Both enter the taxable amount: 100 + 10 + 0.20.
         EXPECT_EQ(o.record.examt, decimal(10));
         EXPECT_EQ(o.record.eduamt, decimal::parse("0.20"));
         EXPECT_EQ(o.record.txbamt, decimal::parse("110.20"));
       }},
      {"the additional charge at opening, kept by the recalculation",
       one, {{"ex_rt", decimal(10)}}, {{"addl_tax", value("Y")}}, {}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         // The same excise rate gives the same 10.00; addl_tax changes the caption it is shown
         // under.
         EXPECT_EQ(o.shape.ex_caption, "Addl.Chg");
         EXPECT_EQ(o.record.examt, decimal(10));
         invinfo_record r = o.record;
         // A typed 12 differs from what the rate gives. Leaving the amount field must total with
         // 12, giving 112, and not go back to 10.
         r.examt = decimal(12);
         field_left(o.settings, calc_field::amount, r);
         EXPECT_EQ(r.txbamt, decimal(112));
       }},
      {"a party without a transporter takes its latest bill's, by kind and number",
       one, {}, {}, {{"am_town", value(" DELHI ")}}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         // Bill V 3 is the one to take: R 8 has a higher number but is of another kind, and V 4
         // belongs to party 0200. The place of booking comes from that bill too, ahead of the
         // party's town.
         EXPECT_EQ(o.record.tpt, "SURFACE");
         EXPECT_EQ(o.record.bookto, "AGRA");
       },
       {{{"im_vr", value("V")}, {"im_num", value(3)}, {"im_ccode", value("0100")},
         {"im_tpt", value("SURFACE")}, {"im_dspatch", value("AGRA")}},
        {{"im_vr", value("R")}, {"im_num", value(8)}, {"im_ccode", value("0100")},
         {"im_tpt", value("ROAD")}},
        {{"im_vr", value("V")}, {"im_num", value(4)}, {"im_ccode", value("0200")},
         {"im_tpt", value("OTHER")}}}},
      {"no bill either: no transport, and the party's town",
       one, {}, {}, {{"am_town", value(" DELHI ")}}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         // With no earlier bill the town fills the place of booking, trimmed of the blanks around
         // it.
         EXPECT_EQ(o.record.tpt, "");
         EXPECT_EQ(o.record.bookto, "DELHI");
       }},
      {"the party's usual transporter comes first",
       one, {}, {}, {{"am_tran", value("EXPRESS")}}, nullptr,
       [](const invinfo_opening& o, table::area&) { EXPECT_EQ(o.record.tpt, "EXPRESS"); }},
      {"credit limit 500, balance 450, net 60",
       {{"0010", "1", "0", "60.00"}}, {}, {},
       {{"am_crlimit", decimal(500)}, {"am_clbal", decimal(450)}}, nullptr,
       [](const invinfo_opening& o, table::area&) {
         // An assert, because the next check reads through the optional. 450 + 60 = 510 is over
         // 500; in the next case 440 + 60 = 500 just reaches the limit and gives no message.
         ASSERT_TRUE(o.shape.credit_message);
         EXPECT_EQ(*o.shape.credit_message,
                   "Credit Limit Over of Rs. 500.00  As Current Lgr.Bal 510.00 Including This Bill");
       }},
      {"credit limit 500, balance 440, net 60: within",
       {{"0010", "1", "0", "60.00"}}, {}, {},
       {{"am_crlimit", decimal(500)}, {"am_clbal", decimal(440)}}, nullptr,
       [](const invinfo_opening& o, table::area&) { EXPECT_FALSE(o.shape.credit_message); }},
  };
  // Every case gets books of its own, so no stored bill or changed master reaches the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_case(c);
  }
}

TEST(invinfo_hundi, y_takes_the_next_number_and_the_partys_last_banks) {
  calc_books b{"vat_hundi"};
  auto s = b.session();
  data::use_indexed(*s, "billmst", "billmst");
  invinfo_record r;
  r.hndyn = "X";
  // An answer other than Y or N is refused, as the X shows.
  EXPECT_FALSE(hundi_left(*s, "0100", r));
  r.hndyn = "Y";
  ASSERT_TRUE(hundi_left(*s, "0100", r));
  EXPECT_EQ(r.hndnum, decimal(1));  // no bill carries a hundi number yet
  // The tables are closed before rows are added and opened again afterwards, so the next lookup
  // starts from the new rows.
  s->close_all();
  // The party's latest bill, 5, has no hundi and no bank. The answers must therefore come from
  // bill 3: its number 7 plus one, and its bank SBI.
  b.rows(*s, "billmst",
         {{{"im_vr", value("V")}, {"im_num", value(3)}, {"im_ccode", value("0100")},
           {"im_hundi", value(7)}, {"im_bank1", value("SBI")}},
          {{"im_vr", value("V")}, {"im_num", value(5)}, {"im_ccode", value("0100")}}});
  data::use_indexed(*s, "billmst", "billmst");
  // Clearing the record drops the number 1 proposed above, so the 8 can come from nowhere but the
  // books.
  r = {};
  r.hndyn = "Y";
  ASSERT_TRUE(hundi_left(*s, "0100", r));
  EXPECT_EQ(r.hndnum, decimal(8));
  EXPECT_EQ(r.bank1, "SBI");
  // 7 is stored on a bill; 8 has just been proposed and counts as free until a bill is saved with
  // it.
  EXPECT_TRUE(hundi_taken(*s, decimal(7)));
  EXPECT_FALSE(hundi_taken(*s, decimal(8)));
  // N takes back what Y filled in: number and bank are empty again.
  r.hndyn = "N";
  ASSERT_TRUE(hundi_left(*s, "0100", r));
  EXPECT_EQ(r.hndnum, decimal());
  EXPECT_EQ(r.bank1, "");
}

}  // namespace
}  // namespace vemo::vat
