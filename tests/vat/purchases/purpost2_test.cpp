// The VAT purchase posting row by row: the purchase voucher's legs by type, the
// commission voucher, the stock rows and item totals, modify and delete, and the
// refusals that write nothing.
#include "vat/purchases/purpost2.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/failure.h"
#include "vat/purchases/vat_purchase_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

// The live legs as "account side amount", in table order, with the voucher number.
std::vector<std::string> legs(table::session& s) {
  // Table order matters to the cases. The number is parsed and printed as an integer, so that the
  // way the column is formatted does not get into the expected text.
  std::vector<std::string> out;
  for (auto& r : live_rows(s, "vou_trn"))
    out.push_back(std::to_string(decimal::parse(r["VOU_NO"]).to_ll()) + " " + r["VOU_ACODE"] + " " +
                  r["VOU_DC"] + " " + r["VOU_AMT"]);
  return out;
}

// Legs are grouped by voucher number alone, with debits as plus and credits as minus. Where two
// dates share a number, their legs are summed together.
void expect_balanced(table::session& s) {
  std::map<std::string, decimal> by_no;
  for (auto& r : live_rows(s, "vou_trn"))
    by_no[r["VOU_NO"]] += decimal(r["VOU_DC"] == "D" ? 1 : -1) * decimal::parse(r["VOU_AMT"]);
  for (const auto& [no, diff] : by_no) EXPECT_TRUE(diff.is_zero()) << "voucher " << no;
}

std::string item(table::session& s, const char* code, const char* col) {
  for (auto& r : live_rows(s, "items"))
    if (r["ITEM_CODE"] == code) return r[col];
  return "?";
}

TEST(vat_purpost2, a_pst_purchase_posts_purchase_and_vat_per_rate) {
  vat_purchase_books b("vat_pur_pst");
  auto s = b.session();
  purchase_save p = vat_purchase(*s, {{"0010", "10", "100", "4"}, {"0011", "2", "50", "12.5"}});
  // Freight is added after the helper has worked the totals out, so recalc has to run again before
  // the posting; otherwise the net amount would lack the 15.
  p.totals.frtamt = 15;
  recalc(p.totals);
  purpost2(*s, b.ctx, p);
  // The first purchase in the books takes serial 1, which the posting hands back in the save
  // itself.
  EXPECT_EQ(p.pno, 1);
  // 1000 at 4 % (40) and 100 at 12.5 % (12.50); surcharge 10 % of 52.50.
  EXPECT_EQ(legs(*s),
            (std::vector<std::string>{"1 0100 C 1173.00", "1 0200 D 1000.00", "1 0201 D 40.00",
                                      "1 0210 D 100.00", "1 0211 D 12.50", "1 0300 D 5.25",
                                      "1 0301 D 15.00", "1 0304 D 0.25"}));
  expect_balanced(*s);
  auto vt = live_rows(*s, "vou_trn");
  // The note follows the bill number on the party's leg only; the purchase leg has the bill number
  // alone.
  EXPECT_EQ(vt[0]["VOU_DESC"], "B.NO. 77 NOTE");
  EXPECT_EQ(vt[1]["VOU_DESC"], "B.NO. 77");
  EXPECT_EQ(vt[0]["VOU_TCT"], "T");
  EXPECT_EQ(vt[0]["VOU_BNO"], "77");
  // Two numbers travel on a leg: VOU_BNO is the supplier's invoice number, 77, and VOU_PNO is our
  // own serial. Modify and delete find a purchase by the serial.
  EXPECT_EQ(vt[0]["VOU_PNO"], "1.00");
  EXPECT_EQ(vt[0]["VOU_TYPE"], "PV");
  EXPECT_EQ(vt[0]["VOU_ABC"], "P");
  auto pm = live_rows(*s, "purmst");
  ASSERT_EQ(pm.size(), 1u);
  EXPECT_EQ(pm[0]["IM_OK"], "Y");
  EXPECT_EQ(pm[0]["IM_NET_AMT"], "1173.00");
  EXPECT_EQ(pm[0]["SCHG_AMT"], "5.25");
  EXPECT_EQ(pm[0]["IM_TAXAMT"], "52.50");
  EXPECT_EQ(live_rows(*s, "purdata").size(), 2u);
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 1u);
  auto mr = live_rows(*s, "mr_trn");
  ASSERT_EQ(mr.size(), 2u);
  // The stock row pads the invoice number with zeros to ten characters, which is also what limits
  // its length.
  EXPECT_EQ(mr[0]["MRT_REF"], "0000000077");
  EXPECT_EQ(mr[0]["MRT_IO"], "I");
  EXPECT_EQ(mr[0]["MRT_NART"], "B.NO. 77 TO SUPPLIER CO");
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "10.00");
  EXPECT_EQ(item(*s, "0010", "ITEM_CLS"), "110.00");
  // The item remembers the rate of the purchase, apart from its quantities.
  EXPECT_EQ(item(*s, "0010", "ITEM_RATE4"), "100.00");
}

TEST(vat_purpost2, a_cash_purchase_credits_the_cash_account) {
  vat_purchase_books b("vat_pur_cash");
  auto s = b.session();
  purchase_save p = vat_purchase(*s, {{"0010", "1", "100", "0"}}, 5, "PSF");
  // The party stays 0100 and only the payment mode changes. The credit therefore moves to the cash
  // account 0001, while VOU_SUPP still names the supplier.
  p.header["IM_BC"] = value("C");
  purpost2(*s, b.ctx, p);
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"1 0001 C 100.00", "1 0220 D 100.00"}));
  auto vt = live_rows(*s, "vou_trn");
  EXPECT_EQ(vt[0]["VOU_TCT"], "C");
  EXPECT_EQ(vt[0]["VOU_SUPP"], "0100");
  EXPECT_EQ(vt[1]["VOU_DESC"], "CM NO. 5");
}

// Each type gets the same two lines, whose amounts with tax are 114.50 and 104.00. TPD and PSE
// post one leg per rate, the lower rate first although it was entered second; PIS puts both into
// one leg of 218.50. The net rounds from 218.50 to 219, which leaves 0.50 for the round-off
// account.
TEST(vat_purpost2, each_type_posts_its_purchase_legs) {
  struct type_case {
    const char* type;
    std::vector<std::string> legs;
  } cases[] = {
      {"TPD", {"1 0100 C 219.00", "1 0220 D 104.00", "1 0220 D 114.50", "1 0304 D 0.50"}},
      {"PIS", {"1 0100 C 219.00", "1 0230 D 218.50", "1 0304 D 0.50"}},
      {"PSE", {"1 0100 C 219.00", "1 0240 D 104.00", "1 0240 D 114.50", "1 0304 D 0.50"}},
  };
  for (const type_case& c : cases) {
    vat_purchase_books b(std::string("vat_pur_type_") + c.type);
    auto s = b.session();
    purchase_save p =
        vat_purchase(*s, {{"0010", "1", "100", "14.5"}, {"0011", "1", "100", "4"}}, 77, c.type);
    // The tax is inside the rates: 114.50 and 104.00.
    EXPECT_EQ(p.totals.grsamt, decimal::parse("218.50")) << c.type;
    purpost2(*s, b.ctx, p);
    EXPECT_EQ(legs(*s), c.legs) << c.type;
    expect_balanced(*s);
  }
}

TEST(vat_purpost2, the_tax_paid_account_of_the_setup_takes_a_tpd_purchase) {
  vat_purchase_books b("vat_pur_tpd");
  auto s = b.session();
  // With this field set, 0240 takes the purchase instead of the 0220 that the TPD case above posts
  // to.
  b.set_row(*s, "pursetup", {{"taxpaidcd", value("0240")}});
  purchase_save p = vat_purchase(*s, {{"0010", "1", "100", "14.5"}}, 77, "TPD");
  // The tax is already in the rate of 114.50, so a tax total as well would count it twice.
  EXPECT_TRUE(p.totals.taxamt.is_zero());
  purpost2(*s, b.ctx, p);
  EXPECT_EQ(legs(*s),
            (std::vector<std::string>{"1 0100 C 115.00", "1 0240 D 114.50", "1 0304 D 0.50"}));
}

TEST(vat_purpost2, modify_keeps_the_number_on_the_same_date_and_the_serial_always) {
  vat_purchase_books b("vat_pur_modify");
  auto s = b.session();
  purchase_save p = vat_purchase(*s, {{"0010", "10", "100", "4"}});
  purpost2(*s, b.ctx, p);
  // A second purchase takes voucher 2, so the modify below must keep its hands off a neighbour and
  // cannot simply draw the next number.
  purchase_save other = vat_purchase(*s, {{"0011", "1", "100", "4"}}, 78);
  purpost2(*s, b.ctx, other);
  ASSERT_EQ(other.pno, 2);

  // The new lines name the same item twice, 4 and 2, so the item must end at 6, with the first 10
  // taken back.
  purchase_save m = vat_purchase(*s, {{"0010", "4", "100", "4"}, {"0010", "2", "100", "4"}});
  m.addmod = 2;
  m.pno = 1;
  purpost2(*s, b.ctx, m);
  EXPECT_EQ(m.pno, 1);
  auto vt = live_rows(*s, "vou_trn");
  ASSERT_FALSE(vt.empty());
  // The old legs of purchase 1 are gone and its new ones stand after the other voucher, so voucher
  // 2 now comes first in table order.
  EXPECT_EQ(legs(*s).front(), "2 0100 C 104.00");  // the other purchase's voucher, untouched
  const auto l = legs(*s);
  // 600 with 24 of tax and 2.40 of surcharge is 626.40, rounded to 626. A count of one shows that
  // the leg was not posted twice.
  EXPECT_EQ(std::count(l.begin(), l.end(), "1 0100 C 626.00"), 1);
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "6.00");
  // Two lines of the modified purchase and one of the other make three; a line left over from
  // before the change would make four.
  EXPECT_EQ(live_rows(*s, "purdata").size(), 3u);
  EXPECT_EQ(live_rows(*s, "mr_trn").size(), 3u);
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 2u);

  purchase_save later =
      vat_purchase(*s, {{"0010", "4", "100", "4"}}, 77, "PST", base::date(2024, 6, 8));
  // The date changes this time, and the purchase is still found by its serial, which does not
  // depend on the date.
  later.addmod = 2;
  later.pno = 1;
  purpost2(*s, b.ctx, later);
  auto pm = live_rows(*s, "purmst");
  ASSERT_EQ(pm.size(), 2u);
  std::vector<std::string> dates;
  // The serial picks out the legs of this purchase, since the voucher number alone does not say
  // whose they are.
  for (auto& r : live_rows(*s, "vou_trn"))
    if (r["VOU_PNO"] == "1.00")
      dates.push_back(r["VOU_DATE"] + " " + std::to_string(decimal::parse(r["VOU_NO"]).to_ll()));
  EXPECT_EQ(dates.front(), "08/06/2024 1");
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "4.00");
  expect_balanced(*s);
}

TEST(vat_purpost2, a_second_line_of_one_item_adds_again_and_the_last_rate_stays) {
  vat_purchase_books b("vat_pur_twice");
  auto s = b.session();
  purchase_save p = vat_purchase(*s, {{"0010", "3", "100", "4"}, {"0010", "2", "90", "4"}});
  purpost2(*s, b.ctx, p);
  // Quantities add up, 3 and 2 to 5, while the rate is overwritten by each line, so 90 from the
  // last one remains.
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "5.00");
  EXPECT_EQ(item(*s, "0010", "ITEM_RATE4"), "90.00");
}

TEST(vat_purpost2, a_commission_voucher_is_deleted_with_its_purchase) {
  vat_purchase_books b("vat_pur_comm");
  auto s = b.session();
  // The commission voucher depends on this setting as well as on an agent with a rate in the
  // purchase.
  b.set_row(*s, "printset", {{"kostel", value("Y")}});
  purchase_save p = vat_purchase(*s, {{"0010", "10", "100", "4"}});
  p.info.agcode = "0007";
  // The commission is per unit of quantity, not a percentage: 10 at 1.50 is 15.00.
  p.info.agtcom = decimal::parse("1.5");
  purpost2(*s, b.ctx, p);
  auto l = legs(*s);
  // The purchase comes to exactly 1044, so it needs no round-off leg and has four legs; the
  // commission voucher adds the last two under its own number.
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[4], "2 0306 D 15.00");
  EXPECT_EQ(l[5], "2 0400 C 15.00");
  auto vt = live_rows(*s, "vou_trn");
  EXPECT_EQ(vt[4]["VOU_DESC"], "B.NO. 77 RAM ITEM QTY. 10.000 @ 1.50");
  EXPECT_EQ(vt[5]["VOU_DESC"],
            "B.NO. 77 SUPPLIER CO (ITEM QTY. 10.000Rate 100.00 Amt 1000.00) @ 1.50");
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 2u);
  expect_balanced(*s);

  purchase_save d;
  d.addmod = 3;
  // The serial identifies the purchase to delete, and no lines or agent are passed, so the second
  // voucher has to be found from what was stored.
  d.pno = 1;
  d.header = {{"IM_VR", value("P")}};
  purpost2(*s, b.ctx, d);
  EXPECT_TRUE(live_rows(*s, "vou_trn").empty());
  EXPECT_TRUE(live_rows(*s, "vou_mst").empty());
  EXPECT_TRUE(live_rows(*s, "purmst").empty());
  EXPECT_TRUE(live_rows(*s, "purdata").empty());
  EXPECT_TRUE(live_rows(*s, "mr_trn").empty());
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "0.00");
}

TEST(vat_purpost2, the_commission_voucher_takes_the_highest_number_when_the_next_is_taken) {
  vat_purchase_books b("vat_pur_comm_no");
  auto s = b.session();
  b.set_row(*s, "printset", {{"kostel", value("Y")}});
  purchase_save p = vat_purchase(*s, {{"0010", "10", "100", "4"}});
  // The setting is on, but without an agent this posts a single voucher, so number 2 is free for
  // the next purchase.
  purpost2(*s, b.ctx, p);  // voucher 1, no agent
  purchase_save q = vat_purchase(*s, {{"0011", "1", "100", "4"}}, 78);
  purpost2(*s, b.ctx, q);  // voucher 2
  purchase_save m = vat_purchase(*s, {{"0010", "10", "100", "4"}});
  m.addmod = 2;
  m.pno = 1;
  // The agent is added only by the modify, when the number following voucher 1 already belongs to
  // another purchase.
  m.info.agcode = "0007";
  m.info.agtcom = 1;
  purpost2(*s, b.ctx, m);  // keeps 1; 2 is taken, so 3
  std::set<std::string> numbers;
  for (auto& r : live_rows(*s, "vou_trn"))
    if (r["VOU_PNO"] == "1.00") numbers.insert(std::to_string(decimal::parse(r["VOU_NO"]).to_ll()));
  EXPECT_EQ(numbers, (std::set<std::string>{"1", "3"}));
}

TEST(vat_purpost2, refusals_write_nothing) {
  struct refusal_case {
    const char* name;
    std::function<void(vat_purchase_books&, table::session&, purchase_save&)> change;
    const char* message;
  } cases[] = {
      {"net amount 0", [](auto&, auto&, purchase_save& p) { p.totals.netamt = 0; }, net_zero},
      {"the same invoice from the same supplier",
       [](vat_purchase_books& b, table::session& s, purchase_save& p) {
         purchase_save first = vat_purchase(s, {{"0011", "1", "100", "4"}});
         purpost2(s, b.ctx, first);
         // Both purchases come from the helper with the same invoice number and supplier; the item
         // differs, to show that the lines play no part in the match.
         p = vat_purchase(s, {{"0010", "1", "100", "4"}});
       },
       bill_entered},
      {"no VAT row for the rate",
       [](auto&, table::session& s, purchase_save& p) {
         p = vat_purchase(s, {{"0010", "1", "100", "5"}});
       },
       no_purchase_ac},
      {"no VAT account for the rate",
       [](vat_purchase_books& b, table::session& s, purchase_save& p) {
         b.rows(s, "vatsetup", {});
         auto& vs = s.use("vatsetup", "vs");
         vs.go(1);
         // The row for the rate stays, and only its VAT account is blanked, so the refusal differs
         // from the case of a missing row.
         vs.replace({{"vat_code", value("")}});
         s.close("vs");
         p = vat_purchase(s, {{"0010", "1", "100", "4"}});
       },
       no_vat_ac},
      {"an empty account of the purchase setup",
       [](vat_purchase_books& b, table::session& s, purchase_save&) {
         b.set_row(s, "pursetup", {{"purschac", value("")}});
       },
       "surcharge A/c"},
      {"an agent without a posting account",
       [](vat_purchase_books& b, table::session& s, purchase_save& p) {
         // Commission has to be switched on, or the agent's missing account would not matter.
         b.set_row(s, "printset", {{"kostel", value("Y")}});
         p.info.agcode = "0008";
         p.info.agtcom = 1;
       },
       agent_without_account},
      {"an invoice number of 11 digits",
       [](auto&, auto&, purchase_save& p) {
         // Eleven digits are one more than the ten characters that the stock row's reference
         // holds.
         p.header["IM_NUM"] = value(decimal::parse("12345678901"));
       },
       number_too_long},
      {"a typed tax that unbalances the voucher",
       [](auto&, table::session& s, purchase_save& p) {
         p = vat_purchase(s, {{"0010", "1", "100", "0"}}, 77, "PSE");
         // The tax raises the party's leg to 110, while the purchase leg stays at 100.
         p.totals.taxamt = 10;
         recalc(p.totals);
       },
       "does not balance"},
      {"a type without its VAT row",
       [](auto&, table::session& s, purchase_save& p) {
         // PCS is a type that may be typed, yet the setup has no row for it, so knowing the type
         // is not enough to post it.
         p = vat_purchase(s, {{"0010", "1", "100", "0"}}, 77, "PCS");
       },
       no_purchase_ac},
  };
  for (const refusal_case& c : cases) {
    vat_purchase_books b(std::string("vat_pur_refuse"));
    auto s = b.session();
    purchase_save p = vat_purchase(*s, {{"0010", "10", "100", "4"}});
    c.change(b, *s, p);
    // The counts are taken after the change, because the case of the repeated invoice saves a
    // purchase of its own first.
    const auto before = live_rows(*s, "purmst").size();
    const auto legs_before = legs(*s);
    try {
      purpost2(*s, b.ctx, p);
      ADD_FAILURE() << c.name << ": saved";
    } catch (const base::failure& e) {
      // The message is searched for as a part, since some refusals have more text around it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
    EXPECT_EQ(live_rows(*s, "purmst").size(), before) << c.name;
    // Comparing the legs themselves, not just their number, also catches an existing voucher that
    // was altered.
    EXPECT_EQ(legs(*s), legs_before) << c.name;
  }
}

TEST(vat_purpost2, the_same_number_from_another_supplier_is_accepted) {
  vat_purchase_books b("vat_pur_other");
  auto s = b.session();
  purchase_save p = vat_purchase(*s, {{"0010", "1", "100", "4"}});
  purpost2(*s, b.ctx, p);
  purchase_save q =
      vat_purchase(*s, {{"0010", "1", "100", "4"}}, 77, "PST", base::date(2024, 6, 7), "0101");
  purpost2(*s, b.ctx, q);
  EXPECT_EQ(q.pno, 2);
  EXPECT_EQ(live_rows(*s, "purmst").size(), 2u);
}

}  // namespace
}  // namespace vemo::vat::purchases
