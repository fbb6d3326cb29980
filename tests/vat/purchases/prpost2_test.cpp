// The debit note posting row by row: the legs of each type as a table of cases,
// every voucher balanced, the header, lines, stock rows and item totals, modify and
// delete, the numbers, and the refusals that write nothing.
#include "vat/purchases/prpost2.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "vat/purchases/vat_return_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

// The live legs as "account side amount", in table order.
std::vector<std::string> legs(table::session& s) {
  // The order is part of what the cases compare, so a posting that writes the right legs in
  // another sequence fails too.
  std::vector<std::string> out;
  for (auto& r : live_rows(s, "vou_trn"))
    out.push_back(r["VOU_ACODE"] + " " + r["VOU_DC"] + " " + r["VOU_AMT"]);
  return out;
}

// Debits count as plus and credits as minus, so a balanced voucher sums to exactly zero in
// decimals. The date is part of the key, which keeps equal numbers on different days apart. With
// no legs at all there is nothing to compare and the check passes.
void expect_balanced(table::session& s) {
  std::map<std::string, decimal> by_no;
  for (auto& r : live_rows(s, "vou_trn"))
    by_no[r["VOU_DATE"] + r["VOU_NO"]] +=
        decimal(r["VOU_DC"] == "D" ? 1 : -1) * decimal::parse(r["VOU_AMT"]);
  for (const auto& [no, diff] : by_no) EXPECT_TRUE(diff.is_zero()) << "voucher " << no;
}

// A missing item gives "?", which no expected figure equals, so the comparison fails and shows
// why.
std::string item(table::session& s, const char* code, const char* col) {
  for (auto& r : live_rows(s, "items"))
    if (r["ITEM_CODE"] == code) return r[col];
  return "?";
}

std::string balance(table::session& s, const char* code) {
  for (auto& r : live_rows(s, "actmst"))
    if (r["AM_CODE"] == code) return r["AM_CLBAL"];
  return "?";
}

// A return reverses a purchase: the party is debited, and the purchase, VAT, surcharge and freight
// accounts are credited. The first case is 10 at 100, so 1000 plus 4 % tax of 40 plus 10 %
// surcharge of 4 makes 1044. In the TPD case the tax of 62.50 is rounded to 63 and goes into the
// purchase leg, 563, with a surcharge of 6.
TEST(vat_prpost2, legs_of_each_type) {
  struct leg_case {
    const char* name;
    std::vector<vat_back> lines;
    const char* type;
    const char* bc;
    std::function<void(return_save&)> adjust;
    std::vector<std::string> legs;
  } cases[] = {
      {"PST: party, purchase and VAT of the rate, surcharge",
       {{"0010", "10", "100", "4"}},
       "PST",
       "B",
       {},
       {"0100 D 1044.00", "0200 C 1000.00", "0201 C 40.00", "0300 C 4.00"}},
      {"PST at 0 % posts to the PSF account without a VAT leg",
       {{"0010", "10", "100", "4"}, {"0011", "2", "50", "0"}},
       "PST",
       "B",
       {},
       {"0100 D 1144.00", "0220 C 100.00", "0200 C 1000.00", "0201 C 40.00", "0300 C 4.00"}},
      {"TPD: one tax-paid leg with the whole-rupee tax, the surcharge in rupees",
       {{"0011", "10", "50", "12.5"}},
       "TPD",
       "B",
       {},
       {"0100 D 569.00", "0250 C 563.00", "0300 C 6.00"}},
      {"PIS: the POT row of the form, no surcharge",
       {{"0010", "10", "100", "2"}},
       "PIS",
       "B",
       [](return_save& r) {
         // The tax is set by hand, and recalc must follow so that the net amount takes it in: 1000
         // plus 20 is the 1020 on both legs.
         r.totals.taxamt = 20;
         recalc(r.totals);
       },
       {"0100 D 1020.00", "0230 C 1020.00"}},
      {"round-off -0.40, discount 25 and freight 30",
       {{"0010", "1", "100.40", "0"}},
       "PST",
       "B",
       [](return_save& r) {
         // 100.40 less 25 plus 30 is 105.40, which rounds to 105. The 0.40 dropped is debited
         // along with the discount, so both sides come to 130.40.
         r.totals.discnet = 25;
         r.totals.frtamt = 30;
         recalc(r.totals);
       },
       {"0100 D 105.00", "0220 C 100.40", "0305 D 25.00", "0301 C 30.00", "0304 D 0.40"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh books for each case keep the voucher table down to the one voucher being compared.
    vat_return_books b("vat_pr_legs");
    auto s = b.session();
    return_save r = vat_return(*s, c.lines, 5, c.type, base::date(2024, 6, 7), "0100", c.bc);
    // An empty function means that the totals stay as the helper worked them out; calling it would
    // throw.
    if (c.adjust) c.adjust(r);
    prpost2(*s, b.ctx, r);
    EXPECT_EQ(legs(*s), c.legs);
    expect_balanced(*s);
    for (auto& l : live_rows(*s, "vou_trn")) {
      EXPECT_EQ(l["VOU_TYPE"], "PR");
      EXPECT_EQ(l["VOU_ABC"], "D");
      EXPECT_EQ(l["VOU_BNO"], "5");
      EXPECT_EQ(l["VOU_SUPP"], "0100");
      EXPECT_EQ(l["VOU_TCT"], "T");
      // The tags and the description are the same on each leg, whichever account it posts to.
      EXPECT_EQ(l["VOU_DESC"], "DR.NO. 5");
    }
  }
}

TEST(vat_prpost2, a_pst_return_writes_header_lines_stock_and_item_totals) {
  vat_return_books b("vat_pr_rows");
  auto s = b.session();
  return_save r = vat_return(*s, {{"0010", "10", "100", "4"}, {"0011", "0", "50", "4"}});
  prpost2(*s, b.ctx, r);
  auto pr = live_rows(*s, "prmst");
  ASSERT_EQ(pr.size(), 1u);
  EXPECT_EQ(pr[0]["IM_VR"], "D");
  EXPECT_EQ(pr[0]["IM_NUM"], "5.00");
  EXPECT_EQ(pr[0]["IM_OK"], "Y");
  EXPECT_EQ(pr[0]["IM_NET_AMT"], "1044.00");
  EXPECT_EQ(pr[0]["IM_TAXAMT"], "40.00");
  EXPECT_EQ(pr[0]["SCHG_AMT"], "4.00");
  EXPECT_EQ(pr[0]["IM_NOTE"], "NOTE");
  auto pd = live_rows(*s, "prdata");
  ASSERT_EQ(pd.size(), 1u);  // the line of quantity 0 is not stored
  EXPECT_EQ(pd[0]["ID_CCODE"], "0100");
  EXPECT_EQ(pd[0]["ID_VR"], "D");
  EXPECT_EQ(pd[0]["ID_AMT"], "1000.00");
  auto mr = live_rows(*s, "mr_trn");
  ASSERT_EQ(mr.size(), 1u);
  EXPECT_EQ(mr[0]["MRT_TYPE"], "PR");
  EXPECT_EQ(mr[0]["MRT_IO"], "O");
  // The note number is padded with zeros to ten characters here, while the header holds it as the
  // number 5.00.
  EXPECT_EQ(mr[0]["MRT_REF"], "0000000005");
  EXPECT_EQ(mr[0]["MRT_NART"], "DR.NO. 5 TO SUPPLIER CO");
  EXPECT_EQ(mr[0]["MRT_AMT"], "1000.00");
  // Goods go back: what was bought falls.
  EXPECT_EQ(item(*s, "0010", "ITEM_SALE"), "0.00");
  // A return is booked as a negative purchase, not as a sale, so ITEM_SALE stays at zero. The
  // closing stock falls from 100 to 90.
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "-10.00");
  EXPECT_EQ(item(*s, "0010", "ITEM_CLS"), "90.00");
  // Balances are signed: a debit balance is positive and a credit balance negative.
  EXPECT_EQ(balance(*s, "0100"), "1044.00");
  EXPECT_EQ(balance(*s, "0200"), "-1000.00");
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 1u);
}

TEST(vat_prpost2, a_cash_return_debits_cash_with_cash_legs) {
  vat_return_books b("vat_pr_cash");
  auto s = b.session();
  // The cash account 0001 is passed as the party itself, so it shows up both as the debited
  // account and as the supplier on the legs.
  return_save r = vat_return(*s, {{"0010", "10", "100", "4"}}, 5, "PST", base::date(2024, 6, 7),
                             "0001", "C");
  prpost2(*s, b.ctx, r);
  auto vt = live_rows(*s, "vou_trn");
  ASSERT_FALSE(vt.empty());
  EXPECT_EQ(vt[0]["VOU_ACODE"], "0001");
  for (auto& l : vt) {
    EXPECT_EQ(l["VOU_TCT"], "C");
    EXPECT_EQ(l["VOU_SUPP"], "0001");
  }
  expect_balanced(*s);
}

TEST(vat_prpost2, modify_to_another_party_and_delete) {
  vat_return_books b("vat_pr_modify");
  auto s = b.session();
  return_save r = vat_return(*s, {{"0010", "10", "100", "4"}});
  prpost2(*s, b.ctx, r);
  // Quantity, date and party all change at once, so the save has to take the old return out of
  // party 0100 and item 0010 before it posts the new one.
  return_save m = vat_return(*s, {{"0010", "4", "100", "4"}}, 5, "PST", base::date(2024, 6, 8),
                             "0101");
  m.addmod = 2;
  prpost2(*s, b.ctx, m);
  // The tax on 400 is 16, and the surcharge of 1.60 goes to the whole rupee, 2, which makes 418
  // for the party.
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"0101 D 418.00", "0200 C 400.00", "0201 C 16.00",
                                                "0300 C 2.00"}));
  expect_balanced(*s);
  // The first party must come back to zero; otherwise it would keep the 1044 of a return that now
  // belongs to 0101.
  EXPECT_EQ(balance(*s, "0100"), "0.00");
  EXPECT_EQ(balance(*s, "0101"), "418.00");
  EXPECT_EQ(live_rows(*s, "prmst").size(), 1u);
  EXPECT_EQ(live_rows(*s, "prdata").size(), 1u);
  EXPECT_EQ(live_rows(*s, "prdata")[0]["ID_CCODE"], "0101");
  EXPECT_EQ(live_rows(*s, "mr_trn").size(), 1u);
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 1u);
  // The stock is 100 less 4. Had the first 10 not been put back, it would be 86.
  EXPECT_EQ(item(*s, "0010", "ITEM_CLS"), "96.00");

  // A delete is given the kind and the number alone, so the lines, accounts and amounts to be
  // undone have to come from the stored rows.
  return_save d;
  d.addmod = 3;
  d.header = {{"IM_VR", value("D")}, {"IM_NUM", value(decimal(5))}};
  prpost2(*s, b.ctx, d);
  for (const char* t : {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst"})
    EXPECT_TRUE(live_rows(*s, t).empty()) << t;
  EXPECT_EQ(balance(*s, "0101"), "0.00");
  EXPECT_EQ(balance(*s, "0200"), "0.00");
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "0.00");
  EXPECT_EQ(item(*s, "0010", "ITEM_CLS"), "100.00");
}

TEST(vat_prpost2, a_company_without_stock_moves_only_the_item_counters) {
  vat_return_books b("vat_pr_nostock");
  // The switch stops the stock ledger rows, but the counters kept on the item itself still move by
  // the 10 sent back.
  b.ctx.company.org_stk = "N";
  auto s = b.session();
  return_save r = vat_return(*s, {{"0010", "10", "100", "4"}});
  prpost2(*s, b.ctx, r);
  EXPECT_TRUE(live_rows(*s, "mr_trn").empty());
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "-10.00");
  EXPECT_EQ(item(*s, "0010", "ITEM_CLS"), "90.00");
}

TEST(vat_prpost2, numbers_count_every_kind_and_a_proposal_is_drawn_again) {
  vat_return_books b("vat_pr_numbers");
  auto s = b.session();
  EXPECT_EQ(next_return_number(data::open(*s, "prmst")), 1);
  // The row with kind C is there to show that one series serves all kinds: the highest number is
  // its 9, not the 7 of the debit note, so the next is 10.
  data::open(*s, "prmst").append({{"im_vr", value("C")}, {"im_num", value(decimal(9))}});
  data::open(*s, "prmst").append(
      {{"im_vr", value("D")}, {"im_num", value(decimal(7))}, {"im_sltype", value("PST")}});
  EXPECT_EQ(next_return_number(data::open(*s, "prmst")), 10);
  // A proposal already taken is drawn again; a typed number taken is refused.
  return_save p = vat_return(*s, {{"0010", "1", "100", "4"}}, 7);
  p.proposed = true;
  prpost2(*s, b.ctx, p);
  // The number drawn is written back into the caller's header, so the caller learns that 7 became
  // 10.
  EXPECT_EQ(p.header["IM_NUM"].number().to_ll(), 10);
  return_save t = vat_return(*s, {{"0010", "1", "100", "4"}}, 10);
  EXPECT_THROW(
      {
        try {
          prpost2(*s, b.ctx, t);
        } catch (const base::failure& f) {
          EXPECT_EQ(std::string(f.what()), return_number_taken);
          // EXPECT_THROW checks the type but drops the exception, so the text is compared here
          // first and the failure is thrown on.
          throw;
        }
      },
      base::failure);
}

TEST(vat_prpost2, refusals_write_nothing) {
  struct refusal {
    const char* name;
    std::function<void(table::session&, return_save&)> spoil;
    const char* says;
  } cases[] = {
      {"net amount 0",
       [](table::session&, return_save& r) { r.totals.netamt = 0; },
       "Net Amount is 0"},
      {"PIS without a POT row of the form",
       [](table::session&, return_save& r) {
         r.header["IM_SLTYPE"] = value("PIS");
         r.header["IM_FORM"] = value("F");
         // The surcharge goes too, because a PIS return carries none; what is left to refuse is
         // the missing account for form F.
         r.totals.schgamt = 0;
         recalc(r.totals);
       },
       "Purchase A/c Not Found in VAT Setup"},
      {"an empty surcharge account",
       [](table::session& s, return_save&) {
         data::open(s, "pursetup").replace("purschac", value(""));
       },
       "surcharge A/c"},
      {"a voucher that does not balance",
       [](table::session&, return_save& r) { r.totals.rates[0].sale = 999; },
       "does not balance"},
      {"a date in the PV lock",
       [](table::session& s, return_save&) {
         table::structure l;
         l.add("type", 'C', 2);
         l.add("lsdate", 'D', 8);
         l.add("ledate", 'D', 8);
         // The lock covers the whole of June 2024, and the return is dated inside it.
         s.create_cursor("lock", l).append({{"type", value("PV")},
                                            {"lsdate", value(base::date(2024, 6, 1))},
                                            {"ledate", value(base::date(2024, 6, 30))}});
       },
       "Lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vat_return_books b("vat_pr_refuse");
    auto s = b.session();
    return_save r = vat_return(*s, {{"0010", "10", "100", "4"}});
    c.spoil(*s, r);
    try {
      prpost2(*s, b.ctx, r);
      ADD_FAILURE() << "saved";
    } catch (const base::failure& f) {
      EXPECT_NE(std::string(f.what()).find(c.says), std::string::npos) << f.what();
    }
    // The books start without any of these rows, so empty tables afterwards mean that the refusal
    // came before a write or that the writes were undone.
    for (const char* t : {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst"})
      EXPECT_TRUE(live_rows(*s, t).empty()) << t;
  }
}

}  // namespace
}  // namespace vemo::vat::purchases
